// The display: one window for the whole run, shown with the first
// picture; Present puts on screen only what changed since the last
// picture, and paces to the display's refresh.

#include "platform/sdl/display.h"

#include <cstring>
#include <iostream>
#include <string>

#include "platform/device.h"
#include "platform/sdl/internal.h"
#include "platform/sdl/timing_log.h"

namespace {

SDL_Window* window = nullptr;
std::string caption;  // the window's, but for a pause's mark
constexpr const char* kPausedMark = " (paused)";
bool visible = false;
core::Shown shown;

// Pacing: one refresh period and the deadline of the next picture.
std::int64_t period_us = 1000000 / 60;
std::int64_t deadline_us = 0;

// The display's refresh period; 60 Hz where it reports none.
std::int64_t RefreshPeriod(int display) {
  SDL_DisplayMode mode;
  if (SDL_GetDesktopDisplayMode(display, &mode) != 0 || mode.refresh_rate <= 0)
    return 1000000 / 60;
  return 1000000 / mode.refresh_rate;
}

// The one wait of a picture: where presenting waited for the refresh,
// none; else a sleep to the deadline, which advances by whole periods so
// that the rate does not drift. A picture more than a period late (a
// stall, a pause) sets the beat anew. The game's timer, whose period is
// shorter, then finds its tick already due.
void PaceToRefresh(bool presenting_waited) {
  const std::int64_t now = device::Now();
  deadline_us += period_us;
  if (presenting_waited || deadline_us + period_us < now)
    deadline_us = now;
  else
    device::WaitUntil(deadline_us);
}

// Shows the window with its first picture that is not all black (the
// title screen's, not the black one before it: the screen looks the same,
// and the title comes sooner), after that what changed; the mixer opens
// once that first picture is out. True when presenting waited for the
// refresh.
bool Show(const std::uint32_t* pixels) {
  const std::vector<core::Band> changed = core::TakeChanges(shown, pixels);
  if (!visible && changed.empty()) return false;
  const bool all = sdl::TakeRelayout() || !visible;
  if (!visible) {
    SDL_ShowWindow(window);
    visible = true;
  }
  if (changed.empty() && !all) return false;
  const bool waited = sdl::ShowBands(window, shown, changed, all);
  sdl::StartSound();
  return waited;
}

// On X11 the window's own surface is the X server's image of the window
// (SDL's own framebuffer), not a texture of a second renderer. The other
// drivers (Wayland, the KMS console) have no framebuffer of their own:
// SDL makes their surface from a renderer, which the hint must leave it
// free to do.
void ChooseSurface() {
  const char* driver = SDL_GetCurrentVideoDriver();
  if (driver && std::strcmp(driver, "x11") == 0)
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
}

bool Refuse() {
  std::cerr << "SDL: " << SDL_GetError() << std::endl;
  sdl::CloseDisplay();
  return false;
}

}  // namespace

namespace device {

bool Open(const std::string& title, int width, int height) {
  sdl::CloseDisplay();
  // No SDL_INIT_TIMER: the device keeps its own clock, and SDL's timer
  // subsystem would start a thread that never runs a timer.
  sdl::NameWindows();
  if (SDL_Init(SDL_INIT_EVENTS) != 0 || !sdl::StartVideo()) return Refuse();
  // Blocky pixels: nearest-neighbour scaling, set before the texture.
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "0");
  ChooseSurface();
  const sdl::Desktop desktop = sdl::AskDesktop();
  caption = title;
  window = sdl::MakeWindow(title.c_str(), desktop, width, height,
                           desktop.gpu_rendering);
  shown = {width, height,
           std::vector<std::uint32_t>(std::size_t(width) * height, 0)};
  if (!window || !sdl::OpenRenderer(window, shown, desktop.gpu_rendering))
    return Refuse();
  visible = false;
  period_us = RefreshPeriod(0);
  SDL_ShowCursor(SDL_DISABLE);
  // The game reads keys only; no text input, no mouse motion to queue.
  SDL_StopTextInput();
  SDL_EventState(SDL_MOUSEMOTION, SDL_IGNORE);
  return true;
}

void SetTitle(const std::string& title) {
  caption = title;
  if (window) SDL_SetWindowTitle(window, title.c_str());
}

void ShowPaused(bool paused) {
  if (window)
    SDL_SetWindowTitle(window,
                       (paused ? caption + kPausedMark : caption).c_str());
}

void Present(const std::uint32_t* pixels, int width, int height, bool vwait) {
  if (!window) return;
  bool waited = false;
  if (pixels && width == shown.width && height == shown.height)
    waited = Show(pixels);
  sdl::timing::Log(sdl::timing::Event::kShown);
  if (vwait) PaceToRefresh(waited);
}

}  // namespace device

namespace sdl {

void CloseDisplay() {
  CloseRenderer();
  DestroyWindow();
  window = nullptr;
  visible = false;
}

}  // namespace sdl
