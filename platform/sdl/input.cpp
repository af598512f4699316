// The event side of the device: keys go to the core as PC scan codes,
// the arrow keys and the pads (gamepad.cpp) holding the game's keys too,
// and window events set the two flags that the blocking calls obey (a
// close request, the input focus).

#include "platform/core/core.h"
#include "platform/device.h"
#include "platform/sdl/game_keys.h"
#include "platform/sdl/gamepad.h"
#include "platform/sdl/internal.h"
#include "platform/sdl/scancodes.h"

namespace {

bool close_requested = false;
// A window starts out focused: without a window manager no focus event
// may ever come, and the game must not hold for one.
bool focused = true;
bool pads_started = false;  // by the first pump

// The keyboard key that an arrow key steers as, besides its own code.
SDL_Scancode SteersAs(SDL_Scancode key) {
  if (key == SDL_SCANCODE_LEFT) return SDL_SCANCODE_A;
  if (key == SDL_SCANCODE_RIGHT) return SDL_SCANCODE_S;
  return SDL_SCANCODE_UNKNOWN;
}

void HandleKey(const SDL_KeyboardEvent& key) {
  // The core counts presses; a held key's repeats are not presses.
  if (key.repeat != 0 || sdl::TakeToggleKey(key)) return;
  const SDL_Scancode code = key.keysym.scancode;
  const bool down = key.type == SDL_KEYDOWN;
  const sdl::Control control{sdl::kKeyboard, static_cast<int>(code)};
  sdl::HoldGameKey(control, sdl::PcScanCode(code), down);
  sdl::HoldGameKey(control, sdl::PcScanCode(SteersAs(code)), down);
}

void HandleWindow(const SDL_WindowEvent& window) {
  switch (window.event) {
    case SDL_WINDOWEVENT_CLOSE:
      close_requested = true;
      break;
    case SDL_WINDOWEVENT_FOCUS_LOST:
    case SDL_WINDOWEVENT_FOCUS_GAINED:
      focused = window.event == SDL_WINDOWEVENT_FOCUS_GAINED;
      core::FocusChanged(focused);
      break;
    case SDL_WINDOWEVENT_SIZE_CHANGED:
    case SDL_WINDOWEVENT_EXPOSED:
      sdl::NoteWindowChanged();
      break;
  }
}

void Handle(const SDL_Event& event) {
  switch (event.type) {
    case SDL_QUIT:
      close_requested = true;
      break;
    case SDL_WINDOWEVENT:
      HandleWindow(event.window);
      break;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      HandleKey(event.key);
      break;
    default:
      sdl::HandlePadEvent(event);
  }
}

}  // namespace

namespace device {

// One pump, then the queue drained in batches: SDL_PollEvent would pump
// again for every event.
void PumpInput() {
  if (!pads_started) {
    sdl::OpenPads();
    pads_started = true;
  }
  SDL_PumpEvents();
  SDL_Event events[32];
  int count;
  while ((count = SDL_PeepEvents(events, 32, SDL_GETEVENT, SDL_FIRSTEVENT,
                                 SDL_LASTEVENT)) > 0) {
    for (int i = 0; i < count; ++i) Handle(events[i]);
  }
}

}  // namespace device

namespace sdl {

void EndIfClosed() {
  if (!close_requested) return;
  core::WindowClosed();
  device::Exit(0);
}

// SDL_WaitEvent sleeps until the next event; it fails (returns 0) only
// when there is no event queue, and then there is nothing to wait for.
// The pads are not read meanwhile: SDL would wake every millisecond to
// read them, for presses that it drops while the window lacks the focus.
void HoldWhileUnfocused() {
  if (focused || close_requested) return;
  sdl::ReadPads(false);
  SDL_Event event;
  while (!focused && !close_requested && SDL_WaitEvent(&event) != 0) {
    Handle(event);
  }
  sdl::ReadPads(true);
}

}  // namespace sdl
