// The picture hash: 64-bit FNV-1a over the colour bytes of a picture,
// shared by the trace and by demos.
#include <array>

#include "platform/core/core.h"

namespace {

constexpr std::uint64_t kFnvBasis = 14695981039346656037ull;
constexpr std::uint64_t kFnvPrime = 1099511628211ull;
// A black pixel is three zero bytes, which leave FNV-1a's xor as it was:
// a run of n black pixels multiplies the hash by prime^(3n). Pictures are
// mostly black, so whole runs are hashed with one multiplication.
constexpr std::size_t kLongestRun = 512;
using RunPowers = std::array<std::uint64_t, kLongestRun + 1>;

constexpr RunPowers MakeRunPowers() {
  RunPowers powers{};
  powers[0] = 1;
  for (std::size_t n = 1; n <= kLongestRun; ++n)
    powers[n] = powers[n - 1] * kFnvPrime * kFnvPrime * kFnvPrime;
  return powers;
}
constexpr RunPowers kRunPowers = MakeRunPowers();

std::uint64_t HashColour(std::uint64_t hash, std::uint32_t pixel) {
  hash = (hash ^ ((pixel >> 16) & 0xff)) * kFnvPrime;
  hash = (hash ^ ((pixel >> 8) & 0xff)) * kFnvPrime;
  return (hash ^ (pixel & 0xff)) * kFnvPrime;
}

bool IsBlack(std::uint32_t pixel) { return (pixel & 0xffffff) == 0; }

// The end of the black run that starts at `start`, at most at `limit`:
// eight pixels a step while they are all black, then one at a time.
std::size_t BlackRunEnd(const std::uint32_t* pixels, std::size_t start,
                        std::size_t limit) {
  std::size_t end = start;
  while (end + 8 <= limit) {
    std::uint32_t lit = 0;
    for (int k = 0; k < 8; ++k) lit |= pixels[end + k];
    if (!IsBlack(lit)) break;
    end += 8;
  }
  while (end < limit && IsBlack(pixels[end])) ++end;
  return end;
}

}  // namespace

std::uint64_t core::PictureHash(const std::uint32_t* pixels,
                                std::size_t count) {
  std::uint64_t hash = kFnvBasis;
  std::size_t i = 0;
  while (i < count) {
    if (!IsBlack(pixels[i])) {
      hash = HashColour(hash, pixels[i++]);
      continue;
    }
    std::size_t end = BlackRunEnd(pixels, i, std::min(count, i + kLongestRun));
    hash *= kRunPowers[end - i];
    i = end;
  }
  return hash;
}
