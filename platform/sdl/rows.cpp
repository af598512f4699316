// The rows of the back buffer that changed since the last picture shown,
// found by comparing with a copy of it: a still picture has none, and in
// play only the few bands where something moved are scaled and pushed.

#include <cstring>

#include "platform/sdl/display.h"

namespace {

// Bands closer than this are joined: one blit of a few unchanged rows
// costs less than another blit and rectangle.
constexpr int kJoinGap = 4;

}  // namespace

namespace sdl {

std::vector<Rows> TakeChangedRows(Shown& shown, const std::uint32_t* pixels) {
  std::vector<Rows> bands;
  const std::size_t row_bytes = std::size_t(shown.width) * sizeof(pixels[0]);
  for (int y = 0; y < shown.height; ++y) {
    std::uint32_t* kept = shown.pixels.data() + std::size_t(y) * shown.width;
    const std::uint32_t* now = pixels + std::size_t(y) * shown.width;
    if (std::memcmp(kept, now, row_bytes) == 0) continue;
    std::memcpy(kept, now, row_bytes);
    if (!bands.empty() &&
        bands.back().first + bands.back().count + kJoinGap >= y)
      bands.back().count = y + 1 - bands.back().first;
    else
      bands.push_back({y, 1});
  }
  return bands;
}

}  // namespace sdl
