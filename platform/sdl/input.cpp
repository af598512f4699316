// The event side of the device: SDL's events become the core's (keys by
// PC scan code, the pads' by gamepad.cpp, the focus, a close request),
// and the window's own changes go to the display.

#include "platform/core/input.h"

#include "platform/core/core.h"
#include "platform/device.h"
#include "platform/sdl/gamepad.h"
#include "platform/sdl/internal.h"
#include "platform/sdl/scancodes.h"

namespace {

bool pads_started = false;  // by the first pump

using Kind = core::Event::Kind;

// The game asks for keys several times a pass, microseconds apart, and
// each pump asks the window system, in system calls that find nothing
// new. With no pad to read (a pad's state comes only with a pump), a
// pump within this long of the last reads SDL's queue alone: a pass
// begins after a wait far longer, and its first look pumps.
constexpr std::int64_t kPumpIntervalUs = 1000;
std::int64_t last_pump_us = -kPumpIntervalUs;

void Pump() {
  const std::int64_t now = device::Now();
  if (now - last_pump_us < kPumpIntervalUs && SDL_NumJoysticks() == 0) return;
  last_pump_us = now;
  SDL_PumpEvents();
}

// A held key's repeats are no presses.
void HandleKey(const SDL_KeyboardEvent& key) {
  if (key.repeat != 0) return;
  const int code = sdl::PcScanCode(key.keysym.scancode);
  if (code != 0)
    core::PostEvent({Kind::kKey, core::kKeyboard, code, key.type == SDL_KEYDOWN,
                     (key.keysym.mod & KMOD_ALT) != 0});
}

void HandleWindow(const SDL_WindowEvent& window) {
  switch (window.event) {
    case SDL_WINDOWEVENT_CLOSE:
      core::PostEvent({Kind::kClose});
      break;
    case SDL_WINDOWEVENT_FOCUS_LOST:
    case SDL_WINDOWEVENT_FOCUS_GAINED:
      core::PostEvent({Kind::kFocus, core::kKeyboard, 0,
                       window.event == SDL_WINDOWEVENT_FOCUS_GAINED});
      break;
    case SDL_WINDOWEVENT_RESIZED:
      sdl::NoteResized(window.data1, window.data2);
      sdl::NoteWindowChanged();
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
      core::PostEvent({Kind::kClose});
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
  Pump();
  SDL_Event events[32];
  int count;
  while ((count = SDL_PeepEvents(events, 32, SDL_GETEVENT, SDL_FIRSTEVENT,
                                 SDL_LASTEVENT)) > 0) {
    for (int i = 0; i < count; ++i) Handle(events[i]);
  }
}

// SDL_WaitEvent sleeps until the next event; it fails (returns 0) only
// when there is no event queue, and then there is nothing to wait for.
// The pads are not read meanwhile: SDL would wake every millisecond to
// read them, for presses that it drops while the window lacks the focus.
void AwaitInput() {
  sdl::ReadPads(false);
  SDL_Event event;
  if (SDL_WaitEvent(&event) != 0) Handle(event);
  sdl::ReadPads(true);
}

// A signal's status takes the place of 0 (device::Exit).
void EndForClose() { Exit(0); }

}  // namespace device
