// The display: the back buffer scaled by the largest whole factor that
// fits the window, centred on the black of the window's background, drawn
// with GDI's StretchDIBits, and Present paced to the monitor's refresh.
#include <dwmapi.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "platform/device.h"
#include "platform/win32/internal.h"

namespace {

HDC dc = nullptr;  // the window's own (CS_OWNDC), kept for the whole run
BITMAPINFO info{};
RECT picture{};                    // where the scaled picture lies
std::vector<std::uint32_t> shown;  // the last picture, for WM_PAINT

// Pacing: one refresh period, the deadline of the next picture, and when
// the last picture was done.
std::int64_t period_us = 1000000 / 60;
std::int64_t deadline_us = 0;
std::int64_t last_picture_us = 0;

// The monitor's refresh period; 60 Hz where it reports none (0 or 1 mean
// the hardware's default).
std::int64_t RefreshPeriod() {
  DEVMODEW mode{};
  mode.dmSize = sizeof mode;
  if (!EnumDisplaySettingsW(nullptr, ENUM_CURRENT_SETTINGS, &mode) ||
      mode.dmDisplayFrequency <= 1)
    return 1000000 / 60;
  return 1000000 / mode.dmDisplayFrequency;
}

// The largest whole factor at which the picture fits the window, centred.
void PlacePicture(HWND window, int width, int height) {
  RECT client;
  GetClientRect(window, &client);
  const int factor =
      std::max(1L, std::min(client.right / width, client.bottom / height));
  picture.left = (client.right - width * factor) / 2;
  picture.top = (client.bottom - height * factor) / 2;
  picture.right = picture.left + width * factor;
  picture.bottom = picture.top + height * factor;
}

// A top-down 32-bit DIB: the back buffer's 0x00RRGGBB is blue, green,
// red and an unused byte in memory, which is what GDI reads.
void DescribeBuffer(int width, int height) {
  info = {};
  info.bmiHeader.biSize = sizeof info.bmiHeader;
  info.bmiHeader.biWidth = width;
  info.bmiHeader.biHeight = -height;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
}

// Keeps the picture to show; false when the window shows it already (the
// title screen draws the same picture again and again), since drawing it
// costs far more than the comparison. Windows asks for a repaint
// (WM_PAINT) whenever the window lost what it showed.
bool ShowsAnew(const std::uint32_t* pixels, int width, int height) {
  if (!pixels || width != info.bmiHeader.biWidth ||
      height != -info.bmiHeader.biHeight)
    return false;
  const std::size_t count = std::size_t(width) * height;
  if (shown.size() == count &&
      std::equal(pixels, pixels + count, shown.begin()))
    return false;
  shown.assign(pixels, pixels + count);
  return true;
}

void Draw() {
  if (!dc || shown.empty()) return;
  const int width = info.bmiHeader.biWidth, height = -info.bmiHeader.biHeight;
  StretchDIBits(dc, picture.left, picture.top, picture.right - picture.left,
                picture.bottom - picture.top, 0, 0, width, height, shown.data(),
                &info, DIB_RGB_COLORS, SRCCOPY);
}

// Waits for the compositor's next picture where composition is on, else
// for the deadline on the high-resolution timer. Where the wait came back
// well within a refresh period (a compositor that does not wait), it sleeps
// to the deadline, which advances by whole periods so that the rate does
// not drift; a picture that came late sets the beat anew.
void PaceToRefresh() {
  BOOL composited = FALSE;
  if (SUCCEEDED(DwmIsCompositionEnabled(&composited)) && composited) DwmFlush();
  const std::int64_t now = device::Now();
  const bool presenting_waited = now - last_picture_us >= period_us * 3 / 4;
  deadline_us += period_us;
  if (presenting_waited || deadline_us + period_us < now)
    deadline_us = now;
  else
    device::WaitUntil(deadline_us);
  last_picture_us = device::Now();
}

}  // namespace

namespace device {

bool Open(const std::string& title, int width, int height) {
  win32::CloseDisplay();
  dc = nullptr;
  shown.clear();
  HWND window = win32::MakeWindow(title);
  if (!window) return false;
  dc = GetDC(window);
  if (!dc) {
    win32::CloseDisplay();
    return false;
  }
  // Whole pixels, each a block of the factor's size: no smoothing.
  SetStretchBltMode(dc, COLORONCOLOR);
  DescribeBuffer(width, height);
  PlacePicture(window, width, height);
  period_us = RefreshPeriod();
  return true;
}

void SetTitle(const std::string& title) {
  if (win32::Window())
    SetWindowTextW(win32::Window(), win32::Wide(title).c_str());
}

void Present(const std::uint32_t* pixels, int width, int height, bool vwait) {
  PumpInput();
  win32::EndIfClosed();
  win32::HoldWhileUnfocused();
  win32::EndIfClosed();
  if (!dc) return;
  if (ShowsAnew(pixels, width, height)) Draw();
  if (vwait) PaceToRefresh();
}

}  // namespace device

namespace win32 {

void Repaint() { Draw(); }

}  // namespace win32
