// Scripts and runs of zelmaris-replay for the fault tests of this folder:
// in a folder of one's choosing, the way a player runs the game from
// wherever its assets are (RunReplayIn, tests/game/replay_run.h).
#pragma once

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "tests/game/replay_run.h"

// A script from (time, event) pairs given in any order.
inline std::string Script(std::vector<std::pair<int, std::string>> events) {
  std::stable_sort(
      events.begin(), events.end(),
      [](const auto& a, const auto& b) { return a.first < b.first; });
  std::string text;
  for (const auto& [ms, what] : events)
    text += std::to_string(ms) + " " + what + "\n";
  return text;
}

// Runs `script` from standard input in `dir`.
inline Outcome Play(const std::string& script, const std::string& options = "",
                    const std::string& dir = ZELMARIS_SOURCE_DIR) {
  return RunReplayIn(dir, options + " -", script);
}
