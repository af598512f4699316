// The window as the desktop shows it beside others: its class, which
// docks and task bars match with the desktop entry (StartupWMClass), and
// its icon, the program's own (options.h).

#include <SDL.h>

#include <algorithm>
#include <vector>

#include "platform/sdl/display.h"
#include "platform/sdl/options.h"

namespace {

// Window managers scale an icon smoothly: one of this size, with each
// pixel of the picture a block, keeps its edges at the sizes they show.
constexpr int kIconSize = 64;

}  // namespace

namespace sdl {

void NameWindows() {
  const char* name = display_options.window_class;
  if (!name) return;
  SDL_setenv("SDL_VIDEO_X11_WMCLASS", name, 0);
  SDL_setenv("SDL_VIDEO_WAYLAND_WMCLASS", name, 0);
}

void DressWindow(SDL_Window* window) {
  const Icon& icon = display_options.icon;
  if (!window || !icon.rgba || icon.width <= 0 || icon.height <= 0) return;
  const int block = std::max(1, kIconSize / std::max(icon.width, icon.height));
  const int width = icon.width * block;
  const int height = icon.height * block;
  std::vector<unsigned char> pixels(std::size_t(width) * height * 4);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x)
      std::copy_n(
          icon.rgba + (std::size_t(y / block) * icon.width + x / block) * 4, 4,
          &pixels[(std::size_t(y) * width + x) * 4]);
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(
      pixels.data(), width, height, 32, width * 4, SDL_PIXELFORMAT_RGBA32);
  if (!surface) return;
  SDL_SetWindowIcon(window, surface);
  SDL_FreeSurface(surface);
}

}  // namespace sdl
