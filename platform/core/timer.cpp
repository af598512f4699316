// Timers: a period in whole milliseconds, counted from the timer's
// creation on the platform's clock, which is the device's less the
// player's pauses. WaitTimer reports the ticks since the last call, all
// of them after a stall (a focus loss among them).
#include <algorithm>
#include <cstdint>

#include "platform/core/core.h"
#include "platform/core/demo_hooks.h"
#include "platform/core/handles.h"
#include "platform/core/input.h"
#include "platform/device.h"
#include "platform/platform.h"

namespace {

struct Timer {
  std::int64_t start = 0;     // device time at creation, us
  std::int64_t period = 0;    // us
  std::int64_t reported = 0;  // ticks returned so far
};

core::Handles<Timer>& Timers() {
  static core::Handles<Timer> timers;
  return timers;
}

std::int64_t ticks_reported = 0;

// The platform's clock: the device's, stopped while the player pauses.
std::int64_t ClockNow() { return device::Now() - core::PausedUs(); }

// The ticks since the last report, on the platform's clock.
std::int64_t TicksOnClock(const Timer& t) {
  // Always waits, even when the tick is past: the wait notices a close.
  device::WaitUntil(t.start + (t.reported + 1) * t.period + core::PausedUs());
  std::int64_t elapsed = (ClockNow() - t.start) / t.period;
  return std::max(elapsed, t.reported + 1) - t.reported;
}

}  // namespace

std::int64_t core::TicksReported() { return ticks_reported; }

int CreateTimer(int hertz) {
  if (hertz <= 0) return 0;
  // Over 1000 Hz the whole-millisecond period would be 0: 1 ms instead.
  std::int64_t period = std::max(1000 / hertz, 1) * std::int64_t{1000};
  return Timers().Add(Timer{ClockNow(), period, 0});
}

// A demo being played gives the ticks instead of the clock.
int WaitTimer(int timer) {
  Timer* t = Timers().Find(timer);
  if (!t) return 0;
  std::int64_t ticks = demo::Playing()
                           ? demo::PlayWait(t->start, t->period, t->reported)
                           : TicksOnClock(*t);
  t->reported += ticks;
  ticks_reported += ticks;
  demo::RecordWait(ticks);
  return static_cast<int>(ticks);
}

void FreeTimer(int timer) { Timers().Remove(timer); }

void Delay(int millisecs) {
  std::int64_t ms = std::max(millisecs, 0);
  if (demo::Playing()) return demo::PlayDelay(ms);
  core::BeginBlockingCall();
  device::Sleep(ms * 1000);
  demo::RecordDelay(ms);
}
