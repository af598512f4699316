// Reading a demo (docs/demo-format.md) while the game records it: the
// game's own account of what it did and when, by its own clock, which
// tests wait for and check instead of guessing from the wall clock how
// far a game on a loaded machine has come.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "tests/e2e/game.h"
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

// The index of the first line at or after `from` whose event begins
// with `event` ("blur", "wait", "down 28 "), or the number of lines when
// there is none.
inline std::size_t FindEvent(const std::vector<std::string>& lines,
                             std::size_t from, const std::string& event) {
  for (; from < lines.size(); ++from) {
    const std::size_t blank = lines[from].find(' ');
    if (blank != std::string::npos &&
        lines[from].compare(blank + 1, event.size(), event) == 0)
      break;
  }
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

// The lines recorded into `path` so far.
inline std::vector<std::string> RecordedSoFar(const std::string& path) {
  return Lines(ReadFile(Recording(path)));
}

// Waits up to `timeout` for the demo being recorded into `path`, as far
// as it has come, to satisfy `holds`.
template <typename Holds>
bool DemoShows(const std::string& path, Holds holds, milliseconds timeout) {
  return WaitUntil([&] { return holds(RecordedSoFar(path)); }, timeout,
                   milliseconds(20));
}

// Waits up to `timeout` for a line whose event begins with `event` after
// the first `from` lines of the demo being recorded into `path`.
inline bool EventComes(const std::string& path, const std::string& event,
                       std::size_t from, milliseconds timeout) {
  return DemoShows(
      path,
      [&](const std::vector<std::string>& lines) {
        return FindEvent(lines, from, event) < lines.size();
      },
      timeout);
}

// Waits up to `timeout` for a line whose event begins with `event`
// after the first `from` lines of the demo being recorded into `path`,
// and a picture after it. The line comes at the key query that saw the
// event, maybe before the queries that act on it; by the picture after
// it, all of that pass's have seen it, so a key held until then has done
// what it does (Enter fired).
inline bool PassSaw(const std::string& path, const std::string& event,
                    std::size_t from, milliseconds timeout) {
  return DemoShows(
      path,
      [&](const std::vector<std::string>& lines) {
        const std::size_t at = FindEvent(lines, from, event);
        return FindEvent(lines, at, "picture") < lines.size();
      },
      timeout);
}

// How many of lines[from, to) have an event beginning with `event`.
inline std::size_t CountEvents(const std::vector<std::string>& lines,
                               std::size_t from, std::size_t to,
                               const std::string& event) {
  std::size_t count = 0;
  for (to = std::min(to, lines.size()); from < to; ++from)
    count += FindEvent(lines, from, event) == from;
  return count;
}

// Whether the ended game's demo `path`, replayed headless in `folder`,
// agrees with it and has a missile of the player's in flight somewhere.
inline testing::AssertionResult ReplayShowsAMissile(const std::string& path,
                                                    const std::string& folder) {
  const Output replay = Run(Spawn({ReplayProgram(), "--demo", path}).In(folder),
                            milliseconds(60000));
  if (replay.code != 0)
    return testing::AssertionFailure()
           << "the replay ended with " << replay.code << ": " << replay.errors;
  if (replay.text.find("\"player1bullet\":[[") == std::string::npos)
    return testing::AssertionFailure() << "no missile in the replay";
  return testing::AssertionSuccess();
}

}  // namespace e2e
