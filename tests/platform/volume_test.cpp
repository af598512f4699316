// The mix's headroom on the fake device: the levels sounds start at
// leave room below full scale for every sound that plays with them, with
// the game's own samples; a sound's peak read from its WAV file.
#include "platform/core/volume.h"

#include <gtest/gtest.h>

#include "platform/core/load.h"
#include "platform/platform.h"
#include "tests/platform/fake_device.h"
#include "tests/platform/fixtures.h"

namespace {

using Volume = fixtures::CoreTest;

TEST_F(Volume, APeakIsTheLoudestSampleOfTheFile) {
  EXPECT_FLOAT_EQ(core::WavPeak(fixtures::WavBytes()), 0.25f);
  EXPECT_FLOAT_EQ(core::WavPeak("not a wav"), 1.0f);
  std::string bytes, reason;
  ASSERT_TRUE(core::ReadFile("wav/playerfire.wav", bytes, reason)) << reason;
  EXPECT_NEAR(core::WavPeak(bytes), 19660 / 32768.0, 1e-4);
}

// The swarm's loop, then shots as fast as they come (a tick apart, each
// 150 ms long): at every start, what plays adds up to no more than full
// scale at its peaks, and the first shots are not left out.
TEST_F(Volume, OverlappingSoundsNeverAddUpPastFullScale) {
  const int swarm = LoadSound("wav/invaders.wav");
  const int shot = LoadSound("wav/playerfire.wav");
  ASSERT_NE(swarm, 0);
  ASSERT_NE(shot, 0);
  std::string bytes, reason;
  core::ReadFile("wav/invaders.wav", bytes, reason);
  const float swarm_peak = core::WavPeak(bytes);
  core::ReadFile("wav/playerfire.wav", bytes, reason);
  const float shot_peak = core::WavPeak(bytes);
  fake::Device& device = fake::TheDevice();
  // What earlier tests left playing takes no room from this one: their
  // shots end, their loops are stopped.
  device.now = 1'000'000'000;
  for (int channel = 1; channel < 100'000; ++channel) StopChannel(channel);
  device.levels.clear();
  LoopSound(swarm);
  PlaySound(swarm);
  for (int n = 0; n < 12; ++n) {
    PlaySound(shot);
    device.now += 16000;
  }
  const std::vector<float>& levels = device.levels;
  ASSERT_EQ(levels.size(), 13u);
  EXPECT_FLOAT_EQ(levels[0], core::kSoundLevel) << "a sound alone";
  for (int n = 1; n <= 2; ++n) EXPECT_GT(levels[n], 0.2f) << "shot " << n;
  // Each shot lasts 150 ms: ten of them, the one starting and the nine
  // before it, may sound at once.
  for (std::size_t n = 1; n < levels.size(); ++n) {
    float sum = levels[0] * swarm_peak;
    for (std::size_t m = n >= 10 ? n - 9 : 1; m <= n; ++m)
      sum += levels[m] * shot_peak;
    EXPECT_LE(sum, core::kFullScale + 1e-6f) << "shot " << n;
  }
}

}  // namespace
