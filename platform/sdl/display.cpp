// The display: a full-screen window whose renderer scales the back buffer
// by whole steps, letterboxed in black, and the pacing of Present to the
// display's refresh.

#include <cstring>

#include "platform/device.h"
#include "platform/sdl/internal.h"
#include "platform/sdl/timing_log.h"

namespace {

constexpr unsigned kGlRenderer = 0x1F01;  // glGetString's GL_RENDERER

SDL_Window* window = nullptr;
SDL_Renderer* renderer = nullptr;
SDL_Texture* texture = nullptr;
bool settled = false;  // full screen and the final renderer (Settle)
int texture_width = 0;
int texture_height = 0;

// Pacing: one refresh period, the deadline of the next picture, and when
// the last picture was done.
std::int64_t period_us = 1000000 / 60;
std::int64_t deadline_us = 0;
std::int64_t last_picture_us = 0;

// The display's refresh period; 60 Hz where it reports none.
std::int64_t RefreshPeriod(int display) {
  SDL_DisplayMode mode;
  if (SDL_GetDesktopDisplayMode(display, &mode) != 0 || mode.refresh_rate <= 0)
    return 1000000 / 60;
  return 1000000 / mode.refresh_rate;
}

// True when the renderer's GL draws on the CPU (Mesa's llvmpipe, softpipe
// or swrast, as under Xvfb): it spends several times the CPU of SDL's own
// software renderer on the one scaled copy a picture needs.
bool DrawsOnTheCpu(SDL_Renderer* made) {
  SDL_RendererInfo info;
  if (SDL_GetRendererInfo(made, &info) != 0 ||
      std::strncmp(info.name, "opengl", 6) != 0)
    return false;
  using GetString = const unsigned char* (*)(unsigned);
  const auto get_string =
      reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
  const unsigned char* name = get_string ? get_string(kGlRenderer) : nullptr;
  if (!name) return false;
  const std::string gl(reinterpret_cast<const char*>(name));
  for (const char* cpu : {"llvmpipe", "softpipe", "Software Rasterizer"})
    if (gl.find(cpu) != std::string::npos) return true;
  return false;
}

// Accelerated with vsync where there is such a renderer, else software.
SDL_Renderer* MakeRenderer(bool accelerated) {
  if (accelerated) {
    SDL_Renderer* made = SDL_CreateRenderer(
        window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (made && !DrawsOnTheCpu(made)) return made;
    if (made) SDL_DestroyRenderer(made);
  }
  return SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
}

void DropRendering() {
  if (texture) SDL_DestroyTexture(texture);
  if (renderer) SDL_DestroyRenderer(renderer);
  texture = nullptr;
  renderer = nullptr;
}

// The renderer, its texture and its scaling; false when any is missing.
bool MakeRendering(int width, int height, bool accelerated) {
  renderer = MakeRenderer(accelerated);
  if (!renderer) return false;
  texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGB888,
                              SDL_TEXTUREACCESS_STREAMING, width, height);
  if (!texture) return false;
  texture_width = width;
  texture_height = height;
  SDL_RenderSetLogicalSize(renderer, width, height);
  SDL_RenderSetIntegerScale(renderer, SDL_TRUE);
  SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
  return true;
}

// Whether the scaled picture leaves bars around it. Where it covers the
// whole window the copy overwrites every pixel, and clearing first would
// only cost time.
bool Letterboxed() {
  int output_width, output_height;
  if (SDL_GetRendererOutputSize(renderer, &output_width, &output_height) != 0)
    return true;
  float scale_x, scale_y;
  SDL_RenderGetScale(renderer, &scale_x, &scale_y);
  return texture_width * scale_x < output_width ||
         texture_height * scale_y < output_height;
}

// Where presenting came back well within a refresh period, it did not wait
// for the display, so a sleep to the deadline does; the deadline advances
// by whole periods so that the rate does not drift. A picture that came
// late (a slow frame, a stall, a presenting that waited) sets the beat anew.
void PaceToRefresh() {
  const std::int64_t now = device::Now();
  const bool presenting_waited = now - last_picture_us >= period_us * 3 / 4;
  deadline_us += period_us;
  if (presenting_waited || deadline_us + period_us < now)
    deadline_us = now;
  else
    device::WaitUntil(deadline_us);
  last_picture_us = device::Now();
}

// Settles the display once the first picture is shown, so that the
// window opens quickly: full screen (SDL waits up to 100 ms for a window
// manager to answer, longer where there is none; the window covers the
// screen already), and an accelerated renderer in place of the software
// one it opened with (making one costs tens of milliseconds, and is
// dropped again where its GL draws on the CPU).
void Settle() {
  if (settled) return;
  settled = true;
  SDL_SetWindowFullscreen(window, SDL_WINDOW_FULLSCREEN_DESKTOP);
  const int width = texture_width, height = texture_height;
  DropRendering();
  if (!MakeRendering(width, height, true)) DropRendering();
}

}  // namespace

namespace device {

bool Open(const std::string& title, int width, int height) {
  sdl::CloseDisplay();
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_TIMER | SDL_INIT_EVENTS) != 0)
    return false;
  SDL_DisplayMode desktop;
  if (SDL_GetDesktopDisplayMode(0, &desktop) != 0) return false;
  // Blocky pixels: nearest-neighbour scaling, set before the texture.
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "0");
  // A software renderer draws straight into the window system's image of
  // the window, not through a second renderer.
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  // Placed and sized by hand so that it covers the screen also where no
  // window manager does it. Full screen comes after the first picture (see
  // Settle).
  window = SDL_CreateWindow(title.c_str(), 0, 0, desktop.w, desktop.h,
                            SDL_WINDOW_BORDERLESS);
  settled = false;
  if (!window || !MakeRendering(width, height, false)) {
    sdl::CloseDisplay();
    return false;
  }
  period_us = RefreshPeriod(0);
  SDL_ShowCursor(SDL_DISABLE);
  // The game reads keys only; no text input, no mouse motion to queue.
  SDL_StopTextInput();
  SDL_EventState(SDL_MOUSEMOTION, SDL_IGNORE);
  return true;
}

void SetTitle(const std::string& title) {
  if (window) SDL_SetWindowTitle(window, title.c_str());
}

void Present(const std::uint32_t* pixels, int width, int height, bool vwait) {
  PumpInput();
  sdl::EndIfClosed();
  sdl::HoldWhileUnfocused();
  sdl::EndIfClosed();
  if (!renderer) return;
  if (pixels && width == texture_width && height == texture_height)
    SDL_UpdateTexture(texture, nullptr, pixels, width * 4);
  if (Letterboxed()) SDL_RenderClear(renderer);
  SDL_RenderCopy(renderer, texture, nullptr, nullptr);
  SDL_RenderPresent(renderer);
  sdl::timing::Log(sdl::timing::Event::kShown);
  Settle();
  if (vwait) PaceToRefresh();
}

}  // namespace device

namespace sdl {

SDL_Window* Window() { return window; }

void CloseDisplay() {
  DropRendering();
  if (window) SDL_DestroyWindow(window);
  window = nullptr;
  texture_width = texture_height = 0;
}

}  // namespace sdl
