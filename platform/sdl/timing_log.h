// The timing log of benchmark builds (CMake option ZELMARIS_TIMING_LOG):
// where the environment variable ZELMARIS_TIMING_LOG names a file, one
// line per event, "KIND MICROSECONDS TICKS": the time on the system's
// monotonic clock (CLOCK_MONOTONIC, comparable across processes) and the
// ticks WaitTimer has reported so far.
//   shown  Present has handed a picture to the display
//   woke   a wait on the clock returned (WaitUntil). The last one before a
//          `shown` with more ticks is that pass's WaitTimer returning.
// In a normal build Log is empty and the game behaves the same either
// way. Called by display.cpp and clock.cpp.
#pragma once

namespace sdl::timing {

enum class Event { kShown, kWoke };

#ifdef ZELMARIS_TIMING_LOG
void Log(Event event);
#else
inline void Log(Event) {}
#endif

}  // namespace sdl::timing
