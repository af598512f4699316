// Runs zelmaris-replay in a folder of one's choosing, the way a player
// runs the game from wherever its assets are, and keeps all it wrote: the
// exit status, the trace and the lines on standard error. Used by the
// fault tests of this folder.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "tests/game/replay_run.h"

struct Outcome {
  int status = -1;
  std::vector<TraceLine> trace;     // every line of standard output
  std::vector<std::string> errors;  // every line of standard error
};

inline std::vector<std::string> ReadLines(const std::string& file) {
  std::vector<std::string> lines;
  std::ifstream in(file, std::ios::binary);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// Runs the replay tool in `dir` with `arguments` (the script among them,
// or "-" and `input` on standard input).
inline Outcome RunReplayIn(const std::string& dir, const std::string& arguments,
                           const std::string& input = "") {
  static int runs = 0;
  std::string base = ::testing::TempDir() + "zelmaris-faults-" +
                     std::to_string(getpid()) + "-" + std::to_string(++runs);
  std::ofstream(base + ".in", std::ios::binary) << input;
  std::string command = "cd '" + dir + "' && " + ZELMARIS_REPLAY + " " +
                        arguments + " < '" + base + ".in' > '" + base +
                        ".out' 2> '" + base + ".err'";
  int rc = std::system(command.c_str());
  Outcome o;
  o.status = WIFEXITED(rc) ? WEXITSTATUS(rc) : -1;
  for (std::string& line : ReadLines(base + ".out"))
    o.trace.push_back({std::move(line)});
  o.errors = ReadLines(base + ".err");
  for (const char* ext : {".in", ".out", ".err"})
    std::remove((base + ext).c_str());
  return o;
}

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
