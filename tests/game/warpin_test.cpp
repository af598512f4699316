// The warp-in effect: 36 particles in 33 frames, meeting at the centre.
#include <cmath>

#include "tests/game/frames.h"
#include "tests/game/game_fixture.h"

namespace {

class WarpinTest : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    startcapture();
  }
  static std::size_t particlesatflip;
  static void countparticles(std::string& s) {
    capture(s);
    particlesatflip = std::max(particlesatflip, Count<rec::particle>());
  }
};
std::size_t WarpinTest::particlesatflip = 0;

// The generator's first 72 values, as every run's first warp-in draws
// them: the last frame shows every particle at exactly (160, 100).
TEST_F(WarpinTest, AllMeetAtTheCentreInTheLastFrame) {
  headless::SetStateWriter(countparticles);
  core::SetRandomState(4660);
  Color(255, 0, 0);
  zoomplayerin();
  EXPECT_EQ(flipped().size(), 33u);
  EXPECT_EQ(particlesatflip, 36u);
  EXPECT_EQ(Count<rec::particle>(), 0u);
  ReferenceRandom ref(4660);
  for (int n = 0; n < 72; n++) ref.next(1, 2);
  EXPECT_EQ(core::RandomState(), ref.state);
  Box last = boxof(flipped().back(), kWhite, 32, 199);
  EXPECT_EQ(last.left, 160);
  EXPECT_EQ(last.right, 163);
  EXPECT_EQ(last.top, 100);
  EXPECT_EQ(last.bottom, 103);
}

// Below the panel every frame holds only black and white: the particles
// are white whatever colour was set before.
TEST_F(WarpinTest, ParticlesAreWhiteAndFlyIn) {
  Color(0, 255, 0);
  zoomplayerin();
  ASSERT_EQ(flipped().size(), 33u);
  for (std::size_t f = 0; f < 33; f++) {
    const Picture& p = flipped()[f];
    for (int i = 32 * 320; i < 320 * 200; i++)
      ASSERT_TRUE(p[i] == kWhite || p[i] == kBlack) << f;
    // From halfway on, every particle is on the screen.
    if (f >= 16) {
      EXPECT_FALSE(boxof(p, kWhite, 32, 199).empty()) << f;
    }
  }
  // The first frame shows them off the screen or at its very edges.
  Box first = boxof(flipped()[0], kWhite, 32, 199, 8, 311);
  EXPECT_TRUE(first.empty());
}

// Every start value Rnd can give, from every corner: 32 steps of a
// thirty-second of the distance, added in single precision, land on the
// target's pixel, so the last frame stacks them all there.
TEST(WarpinArithmetic, EveryStartLandsOnTheCentre) {
  struct Range {
    float from, to, sign, offset, target;
  };
  const Range ranges[] = {{1, 160, -1, 0, 160},  {1, 160, 1, 320, 160},
                          {1, 40, 1, 320, 160},  {1, 100, -1, 0, 100},
                          {1, 100, 1, 200, 100}, {1, 120, -1, 0, 100}};
  for (const Range& r : ranges) {
    for (int k = 0; k <= 65535; k++) {
      float start =
          r.sign * (r.from + (r.to - r.from) * k / 65535.0f) + r.offset;
      float step = std::fabs(r.target - start) / 32;
      if (start > r.target) step = -step;
      float at = start;
      for (int n = 0; n < 32; n++) at = at + step;
      ASSERT_NEAR(at, r.target, 0.001f) << r.from << ".." << r.to << " " << k;
      ASSERT_EQ(ToInt(at), r.target);
    }
  }
}

}  // namespace
