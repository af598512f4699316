// The headless device's own settings, made by the program that runs the
// game without a window (tools/replay) or by a test, before the game's
// first platform call: the input script, when to stop, what to trace.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/headless/script.h"
#include "platform/headless/trace.h"

namespace headless {

struct Options {
  std::vector<Event> events;     // the input script
  std::int64_t until_ms = 5000;  // the run stops there
  bool quiet = false;            // trace only the end record
  std::string frames_dir;        // save pictures there; "" for none
  std::int64_t every = 1;        // save only every n-th picture
};

// How long a run goes on by default: 5000 ms past the script's last event.
std::int64_t DefaultUntil(const std::vector<Event>& events);

// Starts the run afresh: the clock at 0, no picture yet. The trace goes
// to standard output. A device used before Start runs as if started with
// the default options.
void Start(Options options);

// Ends the run where the clock stands, with an end record of that kind
// ("close" or "until"): how a demo played on this device ends.
[[noreturn]] void Stop(const char* how);

// The game-state part of every picture record (none when not set).
void SetStateWriter(StateWriter writer);

}  // namespace headless
