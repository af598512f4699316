// The committed sounds: plain 16-bit mono files that never clip and carry
// no DC offset, as long as the moments they go with, the shot falling and
// the warp-in rising in pitch, and a low pulsing swarm drone that loops
// without a click.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "tests/assets/loaders.h"

namespace assets_test {
namespace {

using Samples = std::vector<std::int16_t>;

constexpr double kRate = 22050;

// Sign changes between samples from..to: twice the pitch of a plain tone.
int Crossings(const Samples& samples, std::size_t from, std::size_t to) {
  int count = 0;
  for (std::size_t n = from + 1; n < to; ++n)
    count += (samples[n - 1] < 0) != (samples[n] < 0);
  return count;
}

// The largest jump between neighbouring samples.
int LargestStep(const Samples& samples) {
  int largest = 0;
  for (std::size_t n = 1; n < samples.size(); ++n)
    largest = std::max(largest, std::abs(samples[n] - samples[n - 1]));
  return largest;
}

// Root-mean-square loudness of each window of `size` samples.
std::vector<double> Loudness(const Samples& samples, std::size_t size) {
  std::vector<double> windows;
  for (std::size_t at = 0; at + size <= samples.size(); at += size) {
    double sum = 0;
    for (std::size_t n = at; n < at + size; ++n)
      sum += static_cast<double>(samples[n]) * samples[n];
    windows.push_back(std::sqrt(sum / size));
  }
  return windows;
}

struct Sound {
  const char* file;
  double shortest, longest;  // seconds
  bool loops;
};

const Sound kSounds[] = {
    {"wav/playerfire.wav", 0.1, 0.2, false},
    {"wav/appear.wav", 0.7, 0.9, false},  // the warp-in lasts 825 ms
    {"wav/invaders.wav", 0.25, 4.0, true},
};

TEST(Sounds, ArePlainPcmFilesThatNeverClip) {
  for (const Sound& sound : kSounds) {
    SCOPED_TRACE(sound.file);
    const Samples samples = LoadWav(sound.file);
    ASSERT_FALSE(samples.empty());
    EXPECT_EQ(ReadBytes(sound.file).size(), 44 + 2 * samples.size())
        << "not a plain RIFF file of one format and one data chunk";
    int peak = 0;
    double sum = 0;
    for (std::int16_t sample : samples) {
      peak = std::max(peak, std::abs(int{sample}));
      sum += sample;
    }
    EXPECT_LT(peak, 32000) << "at full scale it clips";
    EXPECT_GT(peak, 6000) << "too quiet to hear over the others";
    EXPECT_LT(std::abs(sum / samples.size()), 100) << "DC offset";
    const double seconds = samples.size() / kRate;
    EXPECT_GE(seconds, sound.shortest);
    EXPECT_LE(seconds, sound.longest);
  }
}

TEST(Sounds, OneShotsStartAndEndSilent) {
  for (const Sound& sound : kSounds) {
    if (sound.loops) continue;
    SCOPED_TRACE(sound.file);
    const Samples samples = LoadWav(sound.file);
    ASSERT_FALSE(samples.empty());
    EXPECT_LE(std::abs(samples.front()), 64) << "clicks as it starts";
    EXPECT_LE(std::abs(samples.back()), 64) << "clicks as it stops";
  }
}

TEST(Sounds, ShotFallsAndWarpInRises) {
  const Samples shot = LoadWav("wav/playerfire.wav");
  const Samples warp = LoadWav("wav/appear.wav");
  ASSERT_FALSE(shot.empty() || warp.empty());
  const std::size_t third = shot.size() / 3, warp_third = warp.size() / 3;
  EXPECT_GT(Crossings(shot, 0, third),
            1.5 * Crossings(shot, 2 * third, shot.size()));
  EXPECT_GT(Crossings(warp, 2 * warp_third, warp.size()),
            1.5 * Crossings(warp, 0, warp_third));
}

TEST(Sounds, SwarmIsALowPulsingDrone) {
  const Samples swarm = LoadWav("wav/invaders.wav");
  ASSERT_FALSE(swarm.empty());
  const double seconds = swarm.size() / kRate;
  EXPECT_LT(Crossings(swarm, 0, swarm.size()) / seconds, 2 * 150)
      << "a drone is low: its pitch below 150 Hz";
  const std::vector<double> loudness = Loudness(swarm, 441);  // 20 ms each
  ASSERT_FALSE(loudness.empty());
  const auto [quiet, loud] =
      std::minmax_element(loudness.begin(), loudness.end());
  EXPECT_GT(*loud, 2 * *quiet) << "the drone should pulse";
}

TEST(Sounds, SwarmLoopsWithoutAClick) {
  const Samples swarm = LoadWav("wav/invaders.wav");
  ASSERT_GE(swarm.size(), 2u);
  // It starts at zero and ends one ordinary step short of it: wrapping
  // around is no bigger a step than any the sound takes inside.
  EXPECT_EQ(swarm.front(), 0);
  EXPECT_LE(std::abs(swarm.back() - swarm.front()), LargestStep(swarm));
}

}  // namespace
}  // namespace assets_test
