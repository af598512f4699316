// The changed rows of the back buffer, found by comparing with a copy of
// the picture shown, and in each the first and last changed column.

#include "platform/core/changes.h"

#include <algorithm>
#include <cstring>

namespace {

// Rows closer than this share a band: pushing a few unchanged rows costs
// less than another push of its own.
constexpr int kJoinGap = 4;

// The changed columns [left, right) of a row known to differ.
void ChangedColumns(const std::uint32_t* kept, const std::uint32_t* now,
                    int width, int& left, int& right) {
  left = 0;
  while (kept[left] == now[left]) ++left;
  right = width;
  while (kept[right - 1] == now[right - 1]) --right;
}

// Adds changed row y, columns [left, right), to the last band or a new one.
void AddRow(std::vector<core::Band>& bands, int y, int left, int right) {
  if (!bands.empty() && bands.back().bottom + kJoinGap >= y) {
    core::Band& band = bands.back();
    band.bottom = y + 1;
    band.left = std::min(band.left, left);
    band.right = std::max(band.right, right);
    return;
  }
  bands.push_back({y, y + 1, left, right});
}

}  // namespace

namespace core {

std::vector<Band> TakeChanges(Shown& shown, const std::uint32_t* pixels) {
  const std::size_t count = std::size_t(shown.width) * shown.height;
  if (shown.pixels.size() != count) {
    shown.pixels.assign(pixels, pixels + count);
    return {Band{0, shown.height, 0, shown.width}};
  }
  std::vector<Band> bands;
  const std::size_t row_bytes = std::size_t(shown.width) * sizeof(pixels[0]);
  for (int y = 0; y < shown.height; ++y) {
    std::uint32_t* kept = shown.pixels.data() + std::size_t(y) * shown.width;
    const std::uint32_t* now = pixels + std::size_t(y) * shown.width;
    if (std::memcmp(kept, now, row_bytes) == 0) continue;
    int left = 0, right = 0;
    ChangedColumns(kept, now, shown.width, left, right);
    std::memcpy(kept + left, now + left, std::size_t(right - left) * 4);
    AddRow(bands, y, left, right);
  }
  return bands;
}

}  // namespace core
