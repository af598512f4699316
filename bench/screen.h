// The X server's screen read straight from it (XGetImage), fast enough
// to poll every few milliseconds for the moment a picture appears, and
// the process figures the window benchmark reads from /proc.
#pragma once

#include <sys/types.h>

#include <cstdint>
#include <memory>
#include <string>

#include "tests/e2e/picture.h"

namespace bench {

class ScreenReader {
 public:
  // Connects to the display named as in DISPLAY (":3"); throws when it
  // cannot.
  explicit ScreenReader(const std::string& display);
  ~ScreenReader();
  // Paints the whole screen black: a server without a window manager
  // leaves the last picture of a program that ended on it.
  void Clear();
  // Whether the whole screen shows exactly `expected` (its size).
  bool Shows(const e2e::Image& expected);
  // The pixel at (x, y), 0xRRGGBB.
  std::uint32_t At(int x, int y);

 private:
  struct Connection;
  std::unique_ptr<Connection> x_;
};

// User plus system time of a process so far, in seconds.
double CpuSeconds(pid_t pid);
// From /proc/PID/status: the peak resident set in MiB, the thread count.
double PeakRssMib(pid_t pid);
int Threads(pid_t pid);

}  // namespace bench
