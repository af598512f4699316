// The warp-in effect: 36 particles in 33 frames, meeting at the centre.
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

// The generator state before the one whose low 16 bits are k: the next
// Rnd then draws k. States step by multiplying with 48271, so stepping
// back multiplies with its inverse modulo 2^31 - 1, 48271^(2^31 - 3).
std::int32_t statebefore(std::int64_t k, std::int64_t high) {
  constexpr std::int64_t kModulus = 2147483647;
  std::int64_t inverse = 1, base = 48271;
  for (std::int64_t e = kModulus - 2; e > 0;
       e >>= 1, base = base * base % kModulus)
    if (e & 1) inverse = inverse * base % kModulus;
  return static_cast<std::int32_t>((high << 16 | k) * inverse % kModulus);
}

class WarpinLanding : public GameTest {
 protected:
  static int flips;
  static Box last;  // the particles' box in the 33rd picture
  static void watch(std::string&) {
    if (++flips == 33)
      last = boxof(Picture(core::Pixels(), core::Pixels() + 320 * 200), kWhite,
                   32, 199);
  }
};
int WarpinLanding::flips = 0;
Box WarpinLanding::last;

// zoomplayerin from many generator states, its first draw taking values
// across the whole range Rnd gives, both ends included, and the other 71
// whatever follows: every time, the last picture stacks all 36
// particles on the centre's 4 x 4 pixels, so they land in 32 steps from
// wherever they start.
TEST_F(WarpinLanding, EveryRunStacksTheParticlesOnTheCentre) {
  startheadless(watch);
  for (std::int64_t n = 0; n <= 585; n++) {
    const std::int64_t k = n * 65535 / 585;
    SCOPED_TRACE(k);
    core::SetRandomState(statebefore(k, 1 + k % 30000));
    flips = 0;
    last = Box{};
    zoomplayerin();
    ASSERT_EQ(flips, 33);
    EXPECT_EQ(last.left, 160);
    EXPECT_EQ(last.right, 163);
    EXPECT_EQ(last.top, 100);
    ASSERT_EQ(last.bottom, 103);
  }
}

}  // namespace
