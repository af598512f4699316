// The SDL device's timing log (platform/sdl/timing_log.h) read back, and
// what the window benchmark makes of it: the game's tick rate and the
// intervals between pictures.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace bench {

struct LogLine {
  bool shown = false;      // a picture shown; else a wait returned
  std::int64_t us = 0;     // monotonic clock, microseconds
  std::int64_t ticks = 0;  // ticks WaitTimer had reported by then
};

std::vector<LogLine> ReadTimingLog(const std::string& file);

// Ticks per second of the game's timer between `from_us` and `to_us`.
// Each pass's WaitTimer return (the last wait before a picture with more
// ticks) gives a time and the ticks reported by then; the passes come in
// stretches, one per timer (a pause such as the warp-in starts the next).
// The rate is that of the timer period which, with some start time per
// stretch, counts every pass's ticks right with the most room to spare;
// the least-squares slope where no period does. 0 without passes.
double TicksPerSecond(const std::vector<LogLine>& log, std::int64_t from_us,
                      std::int64_t to_us);

struct Intervals {
  double median_ms = 0, p99_ms = 0, longest_ms = 0;
};

// The intervals between the pictures of consecutive passes of the main
// loop within the span; the game's own pauses (warp-in, sheet message,
// game over) are left out.
Intervals PictureIntervals(const std::vector<LogLine>& log,
                           std::int64_t from_us, std::int64_t to_us);

}  // namespace bench
