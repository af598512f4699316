// A window destroyed from outside the game (xdotool windowclose, a tool
// of the desktop): the X server answers the game's next request on it
// with BadWindow, which Xlib's own handler writes as six lines of its
// protocol before it ends the program with status 1. This handler says
// it in one line and ends the game as a close request does; other X
// errors keep Xlib's handling. libX11 is SDL's own, found by name.
#include <X11/Xlib.h>

#include <cstdio>
#include <cstring>

#include "platform/core/input.h"
#include "platform/sdl/internal.h"

namespace {

using ErrorHandler = int (*)(Display*, XErrorEvent*);
using SetErrorHandler = ErrorHandler (*)(ErrorHandler);

ErrorHandler xlib_handler = nullptr;
bool window_gone = false;

int OnXError(Display* display, XErrorEvent* error) {
  if (error->error_code != BadWindow && error->error_code != BadDrawable)
    return xlib_handler ? xlib_handler(display, error) : 0;
  if (!window_gone) {
    window_gone = true;
    std::fputs("zelmaris: the game's window was destroyed from outside\n",
               stderr);
    std::fflush(stderr);
  }
  core::PostEvent({core::Event::Kind::kClose});
  return 0;
}

}  // namespace

namespace sdl {

void WatchXErrors() {
  const char* driver = SDL_GetCurrentVideoDriver();
  if (xlib_handler || !driver || std::strcmp(driver, "x11") != 0) return;
  void* library = SDL_LoadObject("libX11.so.6");
  SetErrorHandler set = nullptr;
  if (library && FindFunction(library, "XSetErrorHandler", set))
    xlib_handler = set(OnXError);
}

bool WindowGone() { return window_gone; }

}  // namespace sdl
