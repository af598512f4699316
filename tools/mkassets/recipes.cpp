// The recipes of the three sounds.
#include "tools/mkassets/sound.h"

namespace mkassets {

const std::vector<Recipe>& Recipes() {
  static const std::vector<Recipe> recipes = {
      // The shot: a buzzy chirp diving two octaves in 0.15 s, with a hiss.
      {.file = "playerfire.wav",
       .seconds = 0.15,
       .start_hz = 1500,
       .end_hz = 260,
       .voices = {{Wave::kSquare, 1, 1},
                  {Wave::kTriangle, 0.5, 0.6},
                  {Wave::kNoise, 6, 0.15}},
       .attack = 0.003,
       .release = 0.147,
       .release_curve = 2,
       .peak = 0.6},
      // The warp-in: three octaves up in 0.8 s, trembling fast, with a
      // fifth and a slightly sharp octave above it for the shimmer.
      {.file = "appear.wav",
       .seconds = 0.8,
       .start_hz = 200,
       .end_hz = 1600,
       .voices = {{Wave::kSine, 1, 1},
                  {Wave::kTriangle, 1.5, 0.35},
                  {Wave::kSine, 2.01, 0.3}},
       .attack = 0.06,
       .release = 0.3,
       .vibrato_hz = 11,
       .vibrato_depth = 0.03,
       .pulse_hz = 24,
       .pulse_depth = 0.6,
       .peak = 0.5},
      // The swarm: a low hum beating against a near twin once a second,
      // throbbing four times a second, one second long for looping.
      {.file = "invaders.wav",
       .seconds = 1.0,
       .start_hz = 55,
       .end_hz = 55,
       .voices = {{Wave::kSine, 1, 1},
                  {Wave::kSine, 1.02, 0.8},
                  {Wave::kTriangle, 2, 0.35},
                  {Wave::kSine, 3, 0.15}},
       .pulse_hz = 4,
       .pulse_depth = 0.7,
       .loop = true,
       .peak = 0.45},
  };
  return recipes;
}

}  // namespace mkassets
