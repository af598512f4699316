// Putting what changed on screen, one of two ways chosen at opening: an
// accelerated renderer where GL draws on a graphics card, else SDL's
// software path, which scales only the changed bands into the window's
// own surface and pushes only them (the letterbox bars are cleared once,
// at each new layout).

#include <cstring>
#include <string>

#include "platform/sdl/display.h"

namespace {

constexpr unsigned kGlRenderer = 0x1F01;  // glGetString's GL_RENDERER

SDL_Renderer* renderer = nullptr;
SDL_Texture* texture = nullptr;
bool renderer_waits = false;     // its present waits for the refresh
SDL_Surface* source = nullptr;   // the picture shown, as SDL sees it
SDL_Rect placed = {0, 0, 0, 0};  // where the picture lies in the window
int scale = 1;

// True when the renderer's GL draws on the CPU (Mesa's llvmpipe, softpipe
// or swrast): it spends several times the CPU of the software path.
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

void CloseAccelerated() {
  if (texture) SDL_DestroyTexture(texture);
  if (renderer) SDL_DestroyRenderer(renderer);
  texture = nullptr;
  renderer = nullptr;
  renderer_waits = false;
}

// The accelerated renderer with its texture, or none; one whose GL draws
// on the CPU only when `cpu_too`.
void OpenAccelerated(SDL_Window* window, int width, int height, bool cpu_too) {
  renderer = SDL_CreateRenderer(
      window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
  if (renderer && (cpu_too || !DrawsOnTheCpu(renderer)))
    texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGB888,
                                SDL_TEXTUREACCESS_STREAMING, width, height);
  if (!texture) {
    CloseAccelerated();
    return;
  }
  SDL_RendererInfo info;
  renderer_waits = SDL_GetRendererInfo(renderer, &info) == 0 &&
                   (info.flags & SDL_RENDERER_PRESENTVSYNC);
  SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
}

// A new layout for an output of that size: the picture's scale and
// place.
void LayOut(int out_width, int out_height) {
  scale = sdl::PictureScale(out_width, out_height);
  placed.w = source->w * scale;
  placed.h = source->h * scale;
  placed.x = (out_width - placed.w) / 2;
  placed.y = (out_height - placed.h) / 2;
}

bool ShowRendered(const core::Shown& shown,
                  const std::vector<core::Band>& bands, bool all) {
  int out_width = 0, out_height = 0;
  if (all && SDL_GetRendererOutputSize(renderer, &out_width, &out_height) == 0)
    LayOut(out_width, out_height);
  for (const core::Band& band : bands) {
    const SDL_Rect area = {band.left, band.top, band.right - band.left,
                           band.bottom - band.top};
    SDL_UpdateTexture(
        texture, &area,
        shown.pixels.data() + std::size_t(band.top) * shown.width + band.left,
        shown.width * 4);
  }
  SDL_RenderClear(renderer);
  SDL_RenderCopy(renderer, texture, nullptr, &placed);
  SDL_RenderPresent(renderer);
  return renderer_waits;
}

// The black bars around the picture, which the picture leaves alone.
void ClearBars(SDL_Surface* screen) {
  const int below = placed.y + placed.h, right = placed.x + placed.w;
  const SDL_Rect bars[] = {{0, 0, screen->w, placed.y},
                           {0, below, screen->w, screen->h - below},
                           {0, placed.y, placed.x, placed.h},
                           {right, placed.y, screen->w - right, placed.h}};
  SDL_FillRects(screen, bars, 4, 0);
}

// Where a band lies on the screen, scaled.
SDL_Rect OnScreen(const core::Band& band) {
  return {placed.x + band.left * scale, placed.y + band.top * scale,
          (band.right - band.left) * scale, (band.bottom - band.top) * scale};
}

// SDL's own scaling, for a surface the widening cannot fill.
bool BlitBand(const core::Band& band, SDL_Surface* screen, SDL_Rect& to) {
  SDL_Rect from = {band.left, band.top, band.right - band.left,
                   band.bottom - band.top};
  return SDL_BlitScaled(source, &from, screen, &to) == 0 && to.w > 0;
}

void ShowOnSurface(SDL_Window* window, const core::Shown& shown,
                   const std::vector<core::Band>& bands, bool all) {
  SDL_Surface* screen = SDL_GetWindowSurface(window);
  if (!screen) return;
  if (all) {
    LayOut(screen->w, screen->h);
    ClearBars(screen);
  }
  std::vector<SDL_Rect> pushed;
  for (const core::Band& band : bands) {
    SDL_Rect to = OnScreen(band);
    if (sdl::WidenBand(shown, band, screen, placed, scale) ||
        BlitBand(band, screen, to))
      pushed.push_back(to);
  }
  if (all)
    SDL_UpdateWindowSurface(window);
  else if (!pushed.empty())
    SDL_UpdateWindowSurfaceRects(window, pushed.data(), int(pushed.size()));
}

}  // namespace

namespace sdl {

bool OpenRenderer(SDL_Window* window, core::Shown& shown, bool accelerated) {
  source = SDL_CreateRGBSurfaceWithFormatFrom(shown.pixels.data(), shown.width,
                                              shown.height, 32, shown.width * 4,
                                              SDL_PIXELFORMAT_RGB888);
  if (!source) return false;
  if (accelerated) OpenAccelerated(window, shown.width, shown.height, false);
  SDL_ClearError();
  if (renderer || SDL_GetWindowSurface(window)) return true;
  // No window surface: a renderer, even one drawing on the CPU, is the
  // one way left. Without it nothing could ever be seen.
  const std::string surface = SDL_GetError();
  OpenAccelerated(window, shown.width, shown.height, true);
  if (renderer) return true;
  const std::string why = std::string("the ") + SDL_GetCurrentVideoDriver() +
                          " driver gives the window no surface" +
                          (surface.empty() ? "" : " (" + surface + ")") +
                          " and no renderer (" + SDL_GetError() + ")";
  SDL_SetError("%s", why.c_str());
  return false;
}

bool ShowBands(SDL_Window* window, const core::Shown& shown,
               const std::vector<core::Band>& bands, bool all) {
  const std::vector<core::Band> whole = {
      core::Band{0, shown.height, 0, shown.width}};
  const std::vector<core::Band>& drawn = all ? whole : bands;
  if (renderer) return ShowRendered(shown, drawn, all);
  ShowOnSurface(window, shown, drawn, all);
  return false;
}

void CloseRenderer() {
  CloseAccelerated();
  if (source) SDL_FreeSurface(source);
  source = nullptr;
}

}  // namespace sdl
