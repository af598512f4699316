// Random numbers: the minimal-standard generator (multiplier 48271,
// modulus 2^31 - 1) from a fixed start, so every run draws the same
// sequence, and the game's rounding of floats to ints.
#include <climits>
#include <cmath>
#include <cstdint>

#include "platform/core/core.h"
#include "platform/platform.h"

namespace {

constexpr std::int64_t kMultiplier = 48271;
constexpr std::int64_t kModulus = 2147483647;

constinit std::int32_t state = 4660;

}  // namespace

std::int32_t core::RandomState() { return state; }
void core::SetRandomState(std::int32_t value) { state = value; }

float Rnd(float from, float to) {
  state = static_cast<std::int32_t>(state * kMultiplier % kModulus);
  const float k = static_cast<float>(state & 0xFFFF);
  // Single precision at every step, left to right:
  // from + ((to - from) * k) / 65535.
  const float scaled = Single(Single(to - from) * k);
  return Single(from + Single(scaled / 65535.0f));
}

int ToInt(float value) {
  float rounded = std::nearbyint(value);  // the default mode: ties to even
  if (std::isnan(rounded)) return 0;
  if (rounded <= static_cast<float>(INT_MIN)) return INT_MIN;
  if (rounded >= static_cast<float>(INT_MAX)) return INT_MAX;
  return static_cast<int>(rounded);
}
