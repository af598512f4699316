// Collision masks and their word-at-a-time overlap test.
#include "platform/core/mask.h"

#include <algorithm>

namespace core {

namespace {

// Packs a picture's non-black pixels into 64-bit words and tests two such masks for a shared
// pixel. Overlap walks the words of the left mask and, through Bits, reads the other's row shifted
// into line with them. That read can start left of the row, so the division here rounds down: -1
// gives -1, not 0.
std::int64_t FloorDiv64(std::int64_t v) {
  return v >= 0 ? v / 64 : -((63 - v) / 64);
}

}  // namespace

Mask::Mask(const std::uint32_t* pixels, int width, int height)
    : width_(width), height_(height), words_((width + 63) / 64) {
  bits_.assign(static_cast<std::size_t>(words_) * height, 0);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      if ((pixels[y * width + x] & 0xFFFFFF) == 0) continue;
      bits_[y * words_ + x / 64] |= std::uint64_t{1} << (x % 64);
    }
  }
}

std::uint64_t Mask::Word(int row, std::int64_t index) const {
  if (index < 0 || index >= words_) return 0;
  return bits_[row * words_ + index];
}

std::uint64_t Mask::Bits(int row, std::int64_t pos) const {
  std::int64_t index = FloorDiv64(pos);
  int shift = static_cast<int>(pos - index * 64);
  // Always 0 to 63, as index was rounded down: pos -6 gives index -1 and shift 58.
  std::uint64_t low = Word(row, index);
  // Shifting a 64-bit word by 64 below would be undefined.
  if (shift == 0) return low;
  return low >> shift | Word(row, index + 1) << (64 - shift);
}

bool Overlap(const Mask& a, std::int64_t ax, std::int64_t ay, const Mask& b,
             std::int64_t bx, std::int64_t by) {
  // Swapping keeps d at 0 or more.
  if (bx < ax) return Overlap(b, bx, by, a, ax, ay);
  // b now starts at column d of a: a's bit c + d meets b's bit c.
  std::int64_t right = std::min(ax + a.width_, bx + b.width_);
  std::int64_t top = std::max(ay, by);
  std::int64_t bottom = std::min(ay + a.height_, by + b.height_);
  if (bx >= right || top >= bottom) return false;
  std::int64_t d = bx - ax;
  // With d = 70 and right - ax = 100, only word 1 is compared.
  std::int64_t first = d / 64, last = (right - 1 - ax) / 64;
  for (std::int64_t y = top; y < bottom; ++y) {
    int row_a = static_cast<int>(y - ay), row_b = static_cast<int>(y - by);
    for (std::int64_t w = first; w <= last; ++w) {
      if (a.Word(row_a, w) & b.Bits(row_b, w * 64 - d)) return true;
    }
  }
  return false;
}

}  // namespace core
