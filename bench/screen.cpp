// XGetImage of the root window for the screen; /proc for the processes.
#include "bench/screen.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <unistd.h>

#include <sstream>
#include <stdexcept>

#include "tests/e2e/process.h"

namespace bench {

// Defined here so that users of screen.h do not pull in the Xlib headers. The size is read once,
// on connecting.
struct ScreenReader::Connection {
  Display* display = nullptr;
  int width = 0, height = 0;
};

ScreenReader::ScreenReader(const std::string& display)
    : x_(std::make_unique<Connection>()) {
  x_->display = XOpenDisplay(display.c_str());
  // Throwing here means the destructor never runs, so it can count on an open display.
  if (!x_->display) throw std::runtime_error("cannot open display " + display);
  x_->width = DisplayWidth(x_->display, DefaultScreen(x_->display));
  x_->height = DisplayHeight(x_->display, DefaultScreen(x_->display));
}

ScreenReader::~ScreenReader() { XCloseDisplay(x_->display); }

void ScreenReader::Clear() {
  const Window root = DefaultRootWindow(x_->display);
  // XClearWindow fills with the window's background, so that must be set first.
  XSetWindowBackground(x_->display, root,
                       BlackPixel(x_->display, DefaultScreen(x_->display)));
  XClearWindow(x_->display, root);
  // Waits until the server has handled the requests, so the screen is already cleared when a
  // caller starts its clock.
  XSync(x_->display, False);
}

bool ScreenReader::Shows(const e2e::Image& expected) {
  if (expected.width != x_->width || expected.height != x_->height)
    return false;
  XImage* image = XGetImage(x_->display, DefaultRootWindow(x_->display), 0, 0,
                            x_->width, x_->height, AllPlanes, ZPixmap);
  if (!image) return false;
  // The loop below steps four bytes a pixel, so any other depth counts as not the same.
  bool same = image->bits_per_pixel == 32;
  const std::uint8_t* want = expected.rgb.data();
  for (int y = 0; same && y < x_->height; ++y) {
    const auto* row = reinterpret_cast<const std::uint8_t*>(
        image->data + std::size_t(y) * image->bytes_per_line);
    // Little-endian 32-bit pixels: blue, green, red, unused.
    for (int x = 0; same && x < x_->width; ++x, want += 3, row += 4)
      same = row[0] == want[2] && row[1] == want[1] && row[2] == want[0];
  }
  XDestroyImage(image);
  return same;
}

// The mask drops the byte above the colour: 0xff336699 becomes 0x336699. A failed grab returns 0,
// the same as black.
std::uint32_t ScreenReader::At(int x, int y) {
  XImage* image = XGetImage(x_->display, DefaultRootWindow(x_->display), x, y,
                            1, 1, AllPlanes, ZPixmap);
  if (!image) return 0;
  const std::uint32_t pixel = XGetPixel(image, 0, 0) & 0xffffff;
  XDestroyImage(image);
  return pixel;
}

// Fields 14 and 15 of /proc/PID/stat, counted after the command name.
double CpuSeconds(pid_t pid) {
  const std::string stat =
      e2e::ReadFile("/proc/" + std::to_string(pid) + "/stat");
  // The command name may itself hold spaces and parentheses, so the fields are counted from the
  // last ")", skipping it and the space after it.
  std::istringstream fields(stat.substr(stat.rfind(')') + 2));
  std::string skip;
  for (int field = 3; field < 14; ++field) fields >> skip;
  long long user = 0, system = 0;
  fields >> user >> system;
  // The fields are in clock ticks: at 100 a second, 250 user and 50 system make 3 seconds.
  return double(user + system) / double(sysconf(_SC_CLK_TCK));
}

namespace {

// Returns 0 when the field is absent. stod skips the blanks before the number and stops at a unit
// such as "kB".
double StatusField(pid_t pid, const std::string& name) {
  std::istringstream status(
      e2e::ReadFile("/proc/" + std::to_string(pid) + "/status"));
  std::string line;
  while (std::getline(status, line)) {
    if (line.rfind(name + ":", 0) == 0)
      return std::stod(line.substr(name.size() + 1));
  }
  return 0;
}

}  // namespace

// The kernel gives VmHWM in kB: 51200 becomes 50 MiB.
double PeakRssMib(pid_t pid) { return StatusField(pid, "VmHWM") / 1024; }
int Threads(pid_t pid) { return int(StatusField(pid, "Threads")); }

}  // namespace bench
