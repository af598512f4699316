// The web device's clock: the page's monotonic clock, and sleeps that
// suspend the program so that the browser goes on drawing and taking
// key presses meanwhile.
#include <cmath>

#include "platform/core/input.h"
#include "platform/device.h"
#include "platform/web/page.h"

namespace device {

std::int64_t Now() {
  static const double start = web::ClockMillis();
  return static_cast<std::int64_t>((web::ClockMillis() - start) * 1000.0);
}

// A browser timer may fire a little before the clock has moved on, so
// the sleep is taken again, always for at least a millisecond.
void WaitUntil(std::int64_t until) {
  core::Poll();
  for (std::int64_t now = Now(); now < until; now = Now()) {
    web::SleepMillis(static_cast<int>(std::ceil((until - now) / 1000.0)));
    core::Poll();
  }
}

void Sleep(std::int64_t us) { WaitUntil(Now() + us); }

}  // namespace device
