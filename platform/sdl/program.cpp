// The program's end: the error box and the orderly shutdown of SDL.

#include <cstdlib>

#include "platform/core/core.h"
#include "platform/device.h"
#include "platform/sdl/internal.h"

namespace device {

// Shown over the game's window where there is one; a box that cannot be
// shown (no desktop) is no further error, the message is on stderr already.
void ErrorBox(const std::string& message) {
  sdl::BoxUp();
  SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, "Error!", message.c_str(),
                           sdl::Window());
}

// A signal's status takes the place of any other. A window destroyed
// from outside takes no more requests: SDL's own shutdown would send some,
// after it has given back Xlib's handler of their errors.
void Exit(int status) {
  status = core::Leaving(status);
  if (sdl::EndStatus() != 0) status = sdl::EndStatus();
  sdl::CloseSound();
  if (!sdl::WindowGone()) {
    sdl::CloseDisplay();
    SDL_Quit();
  }
  std::exit(status);
}

}  // namespace device
