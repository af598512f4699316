// Rnd and ToInt: the generator's sequence worked out independently of the
// core, its first values by hand, and the rounding of floats to ints.
#include <gtest/gtest.h>

#include <cfloat>
#include <climits>
#include <cmath>
#include <map>

#include "platform/core/core.h"
#include "platform/platform.h"

namespace {

// Read before any test draws: the state every program starts with.
const std::int32_t kStartState = core::RandomState();

// The generator by its definition, in wide integers and doubles.
struct Reference {
  std::int64_t state = 4660;
  // Takes the low 16 bits of the new state as a fraction k / 65535, so k = 0 gives `from` exactly
  // and k = 65535 gives `to`. The state stays below 2^31, and its product with 48271 fits easily
  // in 64 bits.
  double Next(double from, double to) {
    state = state * 48271 % 2147483647;
    return from + (to - from) * double(state & 0xFFFF) / 65535.0;
  }
};

TEST(Rnd, StartsFromTheFixedState) { EXPECT_EQ(kStartState, 4660); }

TEST(Rnd, FirstValuesWorkedOutByHand) {
  // 4660 * 48271 = 224942860 = 0x0D685B0C, so k = 0x5B0C = 23308.
  struct Case {
    // Each follows from the fraction 23308 / 65535 = 0.355657: for 1 to 800, 1 + 799 * 0.355657 =
    // 285.17.
    float from, to, first;
  } cases[] = {{0, 1, 0.35565728f}, {1, 800, 285.17017f}, {-4, 4, -1.1547417f}};
  for (const Case& c : cases) {
    core::SetRandomState(4660);
    EXPECT_FLOAT_EQ(Rnd(c.from, c.to), c.first) << c.from << ".." << c.to;
    // The range has no part in the state, so every row ends on the same one.
    EXPECT_EQ(core::RandomState(), 224942860);
  }
  // The second state, 224942860 * 48271 mod (2^31 - 1), is 539475828.
  core::SetRandomState(4660);
  // Drawn only to move the state on by one step.
  Rnd(0, 1);
  EXPECT_FLOAT_EQ(Rnd(1, 800), 598.55227f);
  EXPECT_EQ(core::RandomState(), 539475828);
}

TEST(Rnd, FollowsTheGeneratorsDefinitionOverALongRun) {
  const float ranges[][2] = {{0, 1}, {1, 800}, {-4, 4}, {-0.5f, 0.5f}};
  core::SetRandomState(4660);
  Reference reference;
  for (int i = 0; i < 3000; ++i) {
    const float* r = ranges[i % 4];
    double expected = reference.Next(r[0], r[1]);
    float got = Rnd(r[0], r[1]);
    // The allowance grows with the value, as float rounding does; the + 1 keeps it from vanishing
    // near zero. The state below must match exactly.
    ASSERT_NEAR(got, expected, 1e-6 * (std::fabs(expected) + 1))
        << "draw " << i;
    ASSERT_EQ(core::RandomState(), reference.state) << "draw " << i;
  }
}

TEST(Rnd, StaysWithinItsRangeAndReachesBothEnds) {
  core::SetRandomState(4660);
  // Each starts at the opposite end, so only real draws can move it.
  float low = 1, high = 0;
  for (int i = 0; i < 400000; ++i) {
    float v = Rnd(0, 1);
    ASSERT_GE(v, 0.0f);
    ASSERT_LE(v, 1.0f);
    low = std::min(low, v);
    high = std::max(high, v);
  }
  EXPECT_EQ(low, 0.0f);
  EXPECT_EQ(high, 1.0f);
}

TEST(Rnd, RoundedEndValuesComeHalfAsOftenAsInnerOnes) {
  core::SetRandomState(4660);
  std::map<int, int> counts;
  const int draws = 160000;
  for (int i = 0; i < draws; ++i) ++counts[ToInt(Rnd(-4, 4))];
  ASSERT_EQ(counts.size(), 9u);
  for (auto [value, count] : counts) {
    // An end value gathers half a unit, -4 to -3.5, out of a range of 8, so 1/16 of the draws or
    // 10000; an inner one gathers a whole unit, 20000.
    double expected = draws / (value == -4 || value == 4 ? 16.0 : 8.0);
    EXPECT_NEAR(count, expected, expected * 0.05) << "value " << value;
  }
}

// The neighbours of 2.5 catch rounding done by adding a half. Values beyond an int stop at its
// limits, and NaN becomes 0.
TEST(ToInt, RoundsToNearestWithHalvesToEven) {
  struct Case {
    float value;
    int expected;
  } cases[] = {
      {2.5f, 2},        {3.5f, 4},         {-0.5f, 0},
      {0.5f, 0},        {1.5f, 2},         {-1.5f, -2},
      {-2.5f, -2},      {2.4999998f, 2},   {2.5000002f, 3},
      {-2.6f, -3},      {0.0f, 0},         {-0.0f, 0},
      {159.5f, 160},    {160.5f, 160},     {8388607.5f, 8388608},
      {1e10f, INT_MAX}, {-1e10f, INT_MIN}, {NAN, 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ToInt(c.value), c.expected) << "ToInt(" << c.value << ")";
  }
}

}  // namespace
