// Runs zelmaris-replay on a script and reads its trace back: the whole
// game, start-up on, on the virtual clock. Used by the flow tests and the
// fault tests.
#pragma once

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "tools/trace/fields.h"

struct TraceLine {
  std::string text;

  bool picture() const { return text.rfind("{\"picture\":", 0) == 0; }
  bool sound() const { return text.rfind("{\"sound\":", 0) == 0; }
  bool end() const { return text.rfind("{\"end\":", 0) == 0; }
  bool has(const std::string& s) const {
    return text.find(s) != std::string::npos;
  }
  // The integer field `name` of the record's top level; -999999 when it
  // has none.
  long long num(const std::string& name) const {
    return trace::Int(text, name).value_or(-999999);
  }
  std::string str(const std::string& name) const {
    std::size_t at = text.find("\"" + name + "\":\"");
    if (at == std::string::npos) return "";
    at += name.size() + 4;
    return text.substr(at, text.find('"', at) - at);
  }
};

// What a run of the replay tool left: the exit status, the trace and the
// lines on standard error.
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

// Runs `shell` (a command line for sh) in `dir` with `input` on its
// standard input; its output and errors are kept as a replay's are. The
// status is -1 for a run that a signal ended.
inline Outcome RunShellIn(const std::string& dir, const std::string& shell,
                          const std::string& input = "") {
  static int runs = 0;
  const std::string base = ::testing::TempDir() + "zelmaris-replay-" +
                           std::to_string(getpid()) + "-" +
                           std::to_string(++runs);
  std::ofstream(base + ".in", std::ios::binary) << input;
  // The shell's own word on a killed run is not the run's.
  const std::string command = "{ cd '" + dir + "' && (" + shell + ") < '" +
                              base + ".in' > '" + base + ".out' 2> '" + base +
                              ".err'; } 2> /dev/null";
  const int rc = std::system(command.c_str());
  Outcome o;
  o.status = WIFEXITED(rc) ? WEXITSTATUS(rc) : -1;
  for (std::string& line : ReadLines(base + ".out"))
    o.trace.push_back({std::move(line)});
  o.errors = ReadLines(base + ".err");
  for (const char* ext : {".in", ".out", ".err"})
    std::remove((base + ext).c_str());
  return o;
}

// Runs the replay tool in `dir` with `arguments` (the script among them,
// or "-" and `input` on standard input).
inline Outcome RunReplayIn(const std::string& dir, const std::string& arguments,
                           const std::string& input = "") {
  return RunShellIn(dir, std::string(ZELMARIS_REPLAY) + " " + arguments, input);
}

// The trace of `script` run with `options` in the working directory; the
// exit status in *status.
inline std::vector<TraceLine> replay(const std::string& script,
                                     const std::string& options = "",
                                     int* status = nullptr) {
  Outcome o = RunReplayIn(".", options + " -", script);
  if (status) *status = o.status;
  return o.trace;
}

inline std::vector<TraceLine> pictures(const std::vector<TraceLine>& all) {
  std::vector<TraceLine> p;
  for (const TraceLine& l : all)
    if (l.picture()) p.push_back(l);
  return p;
}
