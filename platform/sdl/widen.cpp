// Scaling a band of the picture by whole steps on the CPU, the way a
// blocky picture is cheapest to scale: each game pixel of a row written
// as `scale` screen pixels once, that screen row then copied down
// `scale - 1` times. SDL's general stretch works pixel by pixel on every
// screen row instead, at several times the cost.

#include <cstring>

#include "platform/sdl/display.h"

namespace {

// The surface takes the picture's pixels as they are: 32-bit words with
// red, green and blue where the back buffer has them (an alpha channel,
// if any, set opaque).
bool SamePixels(const SDL_PixelFormat* format) {
  return format->BytesPerPixel == 4 && format->Rmask == 0x00ff0000 &&
         format->Gmask == 0x0000ff00 && format->Bmask == 0x000000ff;
}

bool LiesWithin(const SDL_Rect& placed, const SDL_Surface* screen) {
  return placed.x >= 0 && placed.y >= 0 && placed.x + placed.w <= screen->w &&
         placed.y + placed.h <= screen->h;
}

// One row of the band, columns [left, right), widened at `to`.
void WidenRow(const std::uint32_t* from, int count, int scale,
              std::uint32_t opaque, Uint32* to) {
  for (int x = 0; x < count; ++x) {
    const Uint32 pixel = from[x] | opaque;
    for (int step = 0; step < scale; ++step) *to++ = pixel;
  }
}

}  // namespace

namespace sdl {

bool WidenBand(const core::Shown& shown, const core::Band& band,
               SDL_Surface* screen, const SDL_Rect& placed, int scale) {
  if (!SamePixels(screen->format) || !LiesWithin(placed, screen)) return false;
  if (SDL_MUSTLOCK(screen) && SDL_LockSurface(screen) != 0) return false;
  const int count = band.right - band.left;
  const std::size_t bytes = std::size_t(count) * scale * 4;
  auto* base = static_cast<Uint8*>(screen->pixels) +
               std::size_t(placed.x + band.left * scale) * 4;
  for (int y = band.top; y < band.bottom; ++y) {
    Uint8* first = base + std::size_t(placed.y + y * scale) * screen->pitch;
    WidenRow(shown.pixels.data() + std::size_t(y) * shown.width + band.left,
             count, scale, screen->format->Amask,
             reinterpret_cast<Uint32*>(first));
    for (int step = 1; step < scale; ++step)
      std::memcpy(first + std::size_t(step) * screen->pitch, first, bytes);
  }
  if (SDL_MUSTLOCK(screen)) SDL_UnlockSurface(screen);
  return true;
}

}  // namespace sdl
