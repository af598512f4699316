// The game's sounds as recipes: a few voices on one swept pitch, shaped by
// an envelope, rendered to 16-bit mono samples and written as WAV files.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace mkassets {

constexpr int kSampleRate = 22050;

enum class Wave { kSine, kTriangle, kSquare, kNoise };

// One oscillator at `ratio` times the recipe's pitch. Noise holds a new
// random value at each of its cycles.
struct Voice {
  Wave wave;
  double ratio;
  double level;
};

struct Recipe {
  const char* file;  // under wav/
  double seconds;
  double start_hz, end_hz;  // the pitch, swept exponentially
  std::vector<Voice> voices;
  double attack = 0, release = 0;  // seconds of fade-in and of fade-out
  double release_curve = 1;        // 1 fades linearly, 2 falls away faster
  double vibrato_hz = 0, vibrato_depth = 0;  // depth: fraction of the pitch
  double pulse_hz = 0, pulse_depth = 0;      // loudness throb, depth 0 to 1
  // A loop holds start_hz and rounds every rate to whole cycles of its
  // length, so that it repeats without a step.
  bool loop = false;
  double peak = 0.5;  // loudest sample, as a fraction of full scale
};

// The shot, the warp-in and the swarm drone, in that order.
const std::vector<Recipe>& Recipes();

// Renders a recipe at kSampleRate. The same recipe gives the same samples
// on every run. A loop starts at zero and wraps around without a step.
std::vector<std::int16_t> Synthesize(const Recipe& recipe);

// Writes the samples as a mono 16-bit PCM RIFF WAVE file at kSampleRate.
bool SaveWav(const std::vector<std::int16_t>& samples, const std::string& path,
             std::string* error);

}  // namespace mkassets
