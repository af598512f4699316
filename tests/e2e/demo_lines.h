// Reading a demo (docs/demo-format.md) while the game records it: the
// game's own account of what it did and when, by its own clock, which
// tests wait for and check instead of guessing from the wall clock how
// far a game on a loaded machine has come.
#pragma once

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "tests/e2e/process.h"
#include "tests/e2e/xserver.h"

namespace e2e {

inline std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// A line's event: "picture", "wait", "delay", "down", "blur", ...
inline std::string KindOf(const std::string& line) {
  const std::size_t blank = line.find(' ');
  if (blank == std::string::npos) return "";
  return line.substr(blank + 1, line.find(' ', blank + 1) - blank - 1);
}

// A line's time on the game's clock, in microseconds.
inline long long TimeOf(const std::string& line) {
  return std::stoll(line.substr(0, line.find(' ')));
}

// The index of the first line at or after `from` of `kind`, or the
// number of lines when there is none.
inline std::size_t FindKind(const std::vector<std::string>& lines,
                            std::size_t from, const std::string& kind) {
  while (from < lines.size() && KindOf(lines[from]) != kind) ++from;
  return from;
}

// Whether the title screen runs in the lines after the first `from`:
// three pictures in a row. Only the title screen shows picture after
// picture with no timer and no Delay between; the first two may be the
// last pass of play and the blank screen before the title, but the third
// comes after the title's flush of the keys, so a key pressed now is
// one that the title screen sees.
inline bool TitleRunsAfter(const std::vector<std::string>& lines,
                           std::size_t from) {
  int in_a_row = 0;
  for (std::size_t i = from; i < lines.size(); ++i) {
    const std::string kind = KindOf(lines[i]);
    if (kind == "picture") {
      if (++in_a_row == 3) return true;
    } else if (kind != "down" && kind != "up") {
      in_a_row = 0;
    }
  }
  return false;
}

// The demo being recorded into `path`: while the game runs, the file
// beside it that it writes ("PATH.PID.part", the PID the game's own,
// which under wine is not the Unix one); once it has ended, `path`.
inline std::string Recording(const std::string& path) {
  namespace fs = std::filesystem;
  const fs::path demo(path);
  const std::string stem = demo.filename().string() + ".";
  std::error_code error;
  for (const auto& entry : fs::directory_iterator(demo.parent_path(), error)) {
    const std::string name = entry.path().filename().string();
    if (name.starts_with(stem) && name.ends_with(".part"))
      return entry.path().string();
  }
  return path;
}

// Waits up to `timeout` for the demo being recorded into `path`, as far
// as it has come, to satisfy `holds`.
template <typename Holds>
bool DemoShows(const std::string& path, Holds holds, milliseconds timeout) {
  return WaitUntil([&] { return holds(Lines(ReadFile(Recording(path)))); },
                   timeout, milliseconds(20));
}

}  // namespace e2e
