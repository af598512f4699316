// The display: the window's title, the back buffer, Flip, clearing and
// rectangles in the current colour.
#include <algorithm>
#include <cstring>

#include "platform/core/core.h"
#include "platform/core/demo_hooks.h"
#include "platform/core/input.h"
#include "platform/core/screen.h"
#include "platform/device.h"
#include "platform/platform.h"

namespace core {

// Keeps one screen state, made on first use, which the drawing calls write and Flip hands to the
// device. Graphics sizes the pixel buffer and opens the display; before that, Flip and Cls have no
// effect. Color and ClsColor pack their colour once, and later Rect and Cls calls use it.
// Rectangles pass through Clip, which keeps the fill loops inside the buffer.
Screen& TheScreen() {
  static Screen screen;
  return screen;
}

// Cuts the rectangle to half-open bounds: on a screen 640 wide, x -10 and w 30 give x0 0 and x1
// 20, so columns 0 to 19. The sums are 64-bit because int arguments near their limits would
// overflow. When nothing is left, `out` is not written.
bool Clip(std::int64_t x, std::int64_t y, std::int64_t w, std::int64_t h,
          Clipped& out) {
  const Screen& screen = TheScreen();
  std::int64_t x0 = std::max<std::int64_t>(x, 0);
  std::int64_t y0 = std::max<std::int64_t>(y, 0);
  std::int64_t x1 = std::min<std::int64_t>(x + w, screen.width);
  std::int64_t y1 = std::min<std::int64_t>(y + h, screen.height);
  if (x0 >= x1 || y0 >= y1) return false;
  out = {static_cast<int>(x0), static_cast<int>(y0), static_cast<int>(x1),
         static_cast<int>(y1)};
  return true;
}

const std::uint32_t* Pixels() {
  const Screen& screen = TheScreen();
  return screen.pixels.empty() ? nullptr : screen.pixels.data();
}

int Width() { return TheScreen().width; }
int Height() { return TheScreen().height; }

}  // namespace core

namespace {

constexpr int kMaxSide = 4096;
constexpr int kBackBuffer = 1;

// Channels out of range are clamped, not wrapped: 300, -5, 16 packs to 0xff0010.
std::uint32_t Rgb(int red, int green, int blue) {
  auto channel = [](int v) { return std::uint32_t(std::clamp(v, 0, 255)); };
  return channel(red) << 16 | channel(green) << 8 | channel(blue);
}

void Fill(std::int64_t x, std::int64_t y, std::int64_t w, std::int64_t h) {
  core::Screen& screen = core::TheScreen();
  core::Clipped c;
  if (!core::Clip(x, y, w, h, c)) return;
  for (int row = c.y0; row < c.y1; ++row) {
    std::uint32_t* line = screen.pixels.data() + row * screen.width;
    std::fill(line + c.x0, line + c.x1, screen.colour);
  }
}

}  // namespace

void AppTitle(const std::string& title) {
  core::Screen& screen = core::TheScreen();
  screen.title = title;
  // Before Graphics the title is only stored; device::Open is given it there.
  if (screen.open) device::SetTitle(title);
}

void Graphics(int width, int height, int /*depth*/, int /*mode*/) {
  core::Screen& screen = core::TheScreen();
  if (width < 1 || height < 1 || width > kMaxSide || height > kMaxSide) {
    core::Fatal("Unable to set graphics mode");
  }
  screen.width = width;
  screen.height = height;
  // Starts black. The buffer may move, so a pointer from Pixels must not be kept across this call.
  screen.pixels.assign(static_cast<std::size_t>(width) * height, 0);
  if (!device::Open(screen.title, width, height)) {
    core::Fatal("Unable to set graphics mode");
  }
  screen.open = true;
}

int BackBuffer() { return kBackBuffer; }

// There is only the back buffer: drawing always goes there.
void SetBuffer(int /*buffer*/) {}

void Flip(int vwait) {
  const core::Screen& screen = core::TheScreen();
  if (!screen.open) return;
  // Comes before Present because a playing demo waits here for the moment the Flip began; it then
  // returns false, so the display's refresh adds no second wait.
  bool wait =
      demo::BeforeFlip(screen.pixels.data(), screen.pixels.size(), vwait != 0);
  core::BeginBlockingCall();
  device::Present(screen.pixels.data(), screen.width, screen.height, wait);
  demo::AfterFlip();
}

void ClsColor(int red, int green, int blue) {
  core::TheScreen().clear = Rgb(red, green, blue);
}

// Called before every picture: black, the game's only clear colour, is a
// memset, which the compiler does not make of the fill at -O2.
void Cls() {
  core::Screen& screen = core::TheScreen();
  if (screen.pixels.empty()) return;  // no display yet
  if (screen.clear == 0) {
    std::memset(screen.pixels.data(), 0,
                screen.pixels.size() * sizeof(std::uint32_t));
    return;
  }
  std::fill(screen.pixels.begin(), screen.pixels.end(), screen.clear);
}

void Color(int red, int green, int blue) {
  core::TheScreen().colour = Rgb(red, green, blue);
}

void Rect(int x, int y, int width, int height, int solid) {
  if (width <= 0 || height <= 0) return;
  if (solid) {
    Fill(x, y, width, height);
    return;
  }
  // The last column, inclusive: x 10 with width 5 gives 14. Widened first, as the int sum could
  // overflow.
  std::int64_t right = std::int64_t(x) + width - 1;
  std::int64_t bottom = std::int64_t(y) + height - 1;
  Fill(x, y, width, 1);
  Fill(x, bottom, width, 1);
  Fill(x, y, 1, height);
  Fill(right, y, 1, height);
}
