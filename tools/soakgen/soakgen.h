// Random play for soak runs: a seeded generator of input scripts that
// hold and tap the game's keys the way a player might, over a stretch of
// virtual time. Called by the zelmaris-soakgen program and by its tests.
#pragma once

#include <cstdint>
#include <string>

namespace soakgen {

struct Plan {
  std::uint64_t seed = 1;
  std::int64_t length_ms = 3'600'000;  // the script covers [0, length_ms]
};

// The script for `plan`, in the replay tool's input format: the same
// plan always gives the same text. Escape is always pressed together
// with Space, so a run never ends on the title screen and lasts the
// whole length; about half the scripts end with a close request.
std::string MakeScript(const Plan& plan);

}  // namespace soakgen
