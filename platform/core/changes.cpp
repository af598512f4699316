// The changed parts of the back buffer, found by comparing with a copy of
// the picture shown: each changed row split into runs of changed columns,
// and the runs of rows close together that overlap joined into one
// rectangle, so that a moving sprite makes one rectangle of about its
// size, and sprites side by side make one each.

#include "platform/core/changes.h"

#include <algorithm>
#include <cstring>

namespace {

// Rows closer than this join a rectangle above them, and columns closer
// than this join a run: putting a few unchanged pixels costs less than
// another rectangle.
constexpr int kJoinGap = 4;
constexpr int kColumnGap = 8;

struct Run {
  int left, right;
};

// Whether the kBlock pixels at a and b are the same: a test that the
// compiler makes of a few vector instructions.
constexpr int kBlock = 8;
inline bool SameBlock(const std::uint32_t* a, const std::uint32_t* b) {
  std::uint32_t differ = 0;
  for (int i = 0; i < kBlock; ++i) differ |= a[i] ^ b[i];
  return differ == 0;
}

// The runs of changed columns of a row, those less than kColumnGap apart
// joined. Unchanged blocks of pixels, most of a row, are passed over
// whole.
void ChangedRuns(const std::uint32_t* kept, const std::uint32_t* now, int width,
                 std::vector<Run>& runs) {
  runs.clear();
  for (int x = 0; x < width; ++x) {
    if (x % kBlock == 0 && x + kBlock <= width &&
        SameBlock(kept + x, now + x)) {
      x += kBlock - 1;
      continue;
    }
    if (kept[x] == now[x]) continue;
    if (!runs.empty() && runs.back().right + kColumnGap > x)
      runs.back().right = x + 1;
    else
      runs.push_back({x, x + 1});
  }
}

bool Touches(const core::Band& band, const Run& run, int y) {
  return band.bottom + kJoinGap >= y && run.left < band.right + kColumnGap &&
         band.left < run.right + kColumnGap;
}

// Adds a run of row y to the first rectangle still open above it that
// it touches, or to a new one. Rectangles are open while their last row
// is close enough above; `open` is the index of the first that may be.
void AddRun(std::vector<core::Band>& bands, std::size_t& open, int y,
            const Run& run) {
  while (open < bands.size() && bands[open].bottom + kJoinGap < y) ++open;
  for (std::size_t i = open; i < bands.size(); ++i) {
    core::Band& band = bands[i];
    if (!Touches(band, run, y)) continue;
    band.bottom = y + 1;
    band.left = std::min(band.left, run.left);
    band.right = std::max(band.right, run.right);
    return;
  }
  bands.push_back({y, y + 1, run.left, run.right});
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
  std::vector<Run> runs;
  std::size_t open = 0;
  const std::size_t row_bytes = std::size_t(shown.width) * sizeof(pixels[0]);
  for (int y = 0; y < shown.height; ++y) {
    std::uint32_t* kept = shown.pixels.data() + std::size_t(y) * shown.width;
    const std::uint32_t* now = pixels + std::size_t(y) * shown.width;
    if (std::memcmp(kept, now, row_bytes) == 0) continue;
    ChangedRuns(kept, now, shown.width, runs);
    std::memcpy(kept, now, row_bytes);
    for (const Run& run : runs) AddRun(bands, open, y, run);
  }
  return bands;
}

}  // namespace core
