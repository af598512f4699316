// Runs zelmaris-replay on a script and reads its trace back: the whole
// game, start-up on, on the virtual clock.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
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

// The trace of `script` run with `options`; the exit status in *status.
inline std::vector<TraceLine> replay(const std::string& script,
                                     const std::string& options = "",
                                     int* status = nullptr) {
  std::string path = ::testing::TempDir() + "zelmaris-flow.script";
  std::ofstream(path) << script;
  std::string cmd = std::string(ZELMARIS_REPLAY) + " " + options + " " + path;
  std::vector<TraceLine> lines;
  FILE* out = popen(cmd.c_str(), "r");
  std::string line;
  for (int c; (c = std::fgetc(out)) != EOF;) {
    if (c != '\n') {
      line += static_cast<char>(c);
      continue;
    }
    lines.push_back({line});
    line.clear();
  }
  int rc = pclose(out);
  if (status) *status = WIFEXITED(rc) ? WEXITSTATUS(rc) : -1;
  return lines;
}

inline std::vector<TraceLine> pictures(const std::vector<TraceLine>& all) {
  std::vector<TraceLine> p;
  for (const TraceLine& l : all)
    if (l.picture()) p.push_back(l);
  return p;
}
