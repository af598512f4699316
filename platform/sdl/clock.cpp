// The device's clock: microseconds since start-up on the monotonic clock,
// and the two sleeps, which poll the core's input so that a close request
// ends the program within a slice.

#include <algorithm>
#include <chrono>
#include <thread>

#include "platform/core/input.h"
#include "platform/device.h"
#include "platform/sdl/timing_log.h"

namespace {

using Clock = std::chrono::steady_clock;

const Clock::time_point kStart = Clock::now();

// Longest sleep between two looks at the event queue: longer than a
// refresh, so that the wait of a picture is one sleep, not two.
constexpr std::int64_t kSliceUs = 25000;

}  // namespace

namespace device {

std::int64_t Now() {
  return std::chrono::duration_cast<std::chrono::microseconds>(Clock::now() -
                                                               kStart)
      .count();
}

void WaitUntil(std::int64_t until) {
  for (;;) {
    core::Poll();
    const std::int64_t now = Now();
    if (now >= until) {
      sdl::timing::Log(sdl::timing::Event::kWoke);
      return;
    }
    const std::int64_t wake = std::min(until, now + kSliceUs);
    std::this_thread::sleep_until(kStart + std::chrono::microseconds(wake));
  }
}

void Sleep(std::int64_t us) { WaitUntil(Now() + us); }

}  // namespace device
