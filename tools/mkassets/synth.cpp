// Rendering a sound recipe to samples: oscillators on a swept pitch, an
// envelope, then centring and scaling to the recipe's peak.
#include <algorithm>
#include <cmath>
#include <numbers>

#include "tools/mkassets/sound.h"

namespace mkassets {
namespace {

constexpr double kTwoPi = 2 * std::numbers::pi;

// A loop repeats without a step only when every rate in it runs whole
// cycles over its length.
double Rate(const Recipe& recipe, double hz) {
  if (!recipe.loop) return hz;
  const double length =
      std::lround(recipe.seconds * kSampleRate) / double{kSampleRate};
  return std::round(hz * length) / length;
}

// xorshift32 from a fixed seed: the noise is the same on every run.
class Noise {
 public:
  double Next() {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return state_ / 2147483648.0 - 1.0;
  }

 private:
  std::uint32_t state_ = 0x5eed1234u;
};

struct Oscillator {
  Voice voice;
  double hz;         // at the start pitch
  double phase = 0;  // in cycles, 0 to 1
  double held = 0;   // noise: the value of the current cycle
};

double Shape(Wave wave, double phase) {
  switch (wave) {
    case Wave::kSine:
      return std::sin(kTwoPi * phase);
    case Wave::kTriangle:
      if (phase < 0.25) return 4 * phase;
      return phase < 0.75 ? 2 - 4 * phase : 4 * phase - 4;
    case Wave::kSquare:
      return phase < 0.5 ? 1 : -1;
    case Wave::kNoise:
      break;
  }
  return 0;
}

// Gives the oscillator's sample, then moves it on by one sample at
// `scale` times its start rate.
double Step(Oscillator* osc, double scale, Noise* noise) {
  const bool is_noise = osc->voice.wave == Wave::kNoise;
  const double value =
      is_noise ? osc->held : Shape(osc->voice.wave, osc->phase);
  osc->phase += osc->hz * scale / kSampleRate;
  if (osc->phase >= 1) {
    osc->phase -= std::floor(osc->phase);
    if (is_noise) osc->held = noise->Next();
  }
  return osc->voice.level * value;
}

// The pitch at time t as a multiple of the start pitch. A loop keeps its
// start pitch, so that it can repeat.
double Sweep(const Recipe& recipe, double t) {
  double scale = recipe.loop ? 1
                             : std::pow(recipe.end_hz / recipe.start_hz,
                                        t / recipe.seconds);
  const double vibrato = Rate(recipe, recipe.vibrato_hz);
  scale *= 1 + recipe.vibrato_depth * std::sin(kTwoPi * vibrato * t);
  return scale;
}

// Loudness of sample n of count: the fades of a one-shot sound reach zero
// at its first and last samples; the throb rises and falls in both kinds.
double Gain(const Recipe& recipe, int n, int count) {
  const double t = n / double{kSampleRate};
  const double c =
      0.5 + 0.5 * std::cos(kTwoPi * Rate(recipe, recipe.pulse_hz) * t);
  double gain = 1 - recipe.pulse_depth * (1 - c * c);
  if (recipe.loop) return gain;
  const double at = recipe.seconds * n / (count - 1);
  if (recipe.attack > 0) gain *= std::min(1.0, at / recipe.attack);
  const double left = recipe.seconds - at;
  if (left < recipe.release)
    gain *= std::pow(left / recipe.release, recipe.release_curve);
  return gain;
}

// Shifts a one-shot's wave so that the faded sound has no DC offset.
void Centre(std::vector<double>* wave, const std::vector<double>& gain) {
  double weighted = 0, total = 0;
  for (std::size_t n = 0; n < wave->size(); ++n) {
    weighted += gain[n] * (*wave)[n];
    total += gain[n];
  }
  for (double& value : *wave) value -= weighted / total;
}

std::vector<std::int16_t> ToSamples(const std::vector<double>& wave,
                                    const std::vector<double>& gain,
                                    double peak) {
  double loudest = 0;
  for (std::size_t n = 0; n < wave.size(); ++n)
    loudest = std::max(loudest, std::abs(gain[n] * wave[n]));
  const double scale = loudest > 0 ? peak * 32767 / loudest : 0;
  std::vector<std::int16_t> samples;
  for (std::size_t n = 0; n < wave.size(); ++n)
    samples.push_back(
        static_cast<std::int16_t>(std::lround(gain[n] * wave[n] * scale)));
  return samples;
}

}  // namespace

std::vector<std::int16_t> Synthesize(const Recipe& recipe) {
  const int count = std::lround(recipe.seconds * kSampleRate);
  std::vector<Oscillator> oscillators;
  for (const Voice& voice : recipe.voices)
    oscillators.push_back({voice, Rate(recipe, recipe.start_hz * voice.ratio)});
  Noise noise;
  std::vector<double> wave(count), gain(count);
  for (int n = 0; n < count; ++n) {
    const double scale = Sweep(recipe, n / double{kSampleRate});
    for (Oscillator& osc : oscillators) wave[n] += Step(&osc, scale, &noise);
    gain[n] = Gain(recipe, n, count);
  }
  if (!recipe.loop) Centre(&wave, gain);
  return ToSamples(wave, gain, recipe.peak);
}

}  // namespace mkassets
