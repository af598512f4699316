// A frame's collision mask: one bit per pixel that is not black, kept as
// rows of 64-bit words so that two masks are compared a word at a time.
#pragma once

#include <cstdint>
#include <vector>

namespace core {

class Mask {
 public:
  Mask() = default;
  // pixels: width x height, 0x00RRGGBB; black pixels are left out.
  Mask(const std::uint32_t* pixels, int width, int height);

  // Whether mask a with its top-left corner at (ax, ay) and mask b at
  // (bx, by) have a set pixel at the same position. Used by ImagesCollide.
  friend bool Overlap(const Mask& a, std::int64_t ax, std::int64_t ay,
                      const Mask& b, std::int64_t bx, std::int64_t by);

 private:
  // The 64 bits of a row from bit `pos` on; bits outside the row are 0.
  std::uint64_t Bits(int row, std::int64_t pos) const;
  std::uint64_t Word(int row, std::int64_t index) const;

  int width_ = 0;
  int height_ = 0;
  int words_ = 0;  // words per row
  std::vector<std::uint64_t> bits_;
};

}  // namespace core
