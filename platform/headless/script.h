// The input script of a headless run: one timed event a line (a key going
// down or up, a request to close the window, the focus lost or regained),
// read from text into a list, or refused with the number of the line at
// fault and what is wrong with it. No files, no output; the names of keys
// are those of the controls the core binds (core::UseControls).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace headless {

enum class EventKind { kDown, kUp, kClose, kBlur, kFocus };

struct Event {
  std::int64_t ms;  // virtual time in milliseconds from start-up
  EventKind kind;
  int key;  // scan code 1 to 255 for kDown and kUp, else 0
  bool operator==(const Event&) const = default;
};

struct ScriptResult {
  std::vector<Event> events;  // in script order, times never decreasing
  int error_line = 0;         // 1-based line at fault; 0 when all is well
  std::string error;          // what is wrong with that line
  bool ok() const { return error_line == 0; }
};

// The largest time a script or --until may name: a year of 365 days. A
// run to it takes minutes even with --quiet; a later one, days.
inline constexpr std::int64_t kMaxMillis = 365LL * 24 * 60 * 60 * 1000;
inline constexpr std::size_t kMaxLineLength = 1000;

// Reads a whole script. Lines end in "\n" (a "\r" before it is dropped);
// blank lines and lines starting with '#' are skipped.
ScriptResult ParseScript(std::string_view text);

// Reads a whole number from 0 to `most`, written in decimal digits only;
// `unit` names what it counts, for the messages. Returns what is wrong
// with `field`, or "" when *value holds its value.
std::string ParseWhole(std::string_view field, std::int64_t most,
                       std::string_view unit, std::int64_t* value);

// ParseWhole for milliseconds, 0 to kMaxMillis. Used for script times and
// by --until.
std::string ParseMillis(std::string_view field, std::int64_t* ms);

}  // namespace headless
