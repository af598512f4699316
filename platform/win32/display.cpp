// The display: the back buffer scaled by the largest whole factor that
// fits the window, centred on the black of the window's background, drawn
// with GDI's StretchDIBits, one call for each band that changed since the
// last picture, and Present paced to the monitor's refresh.
#include <dwmapi.h>

#include <algorithm>
#include <string>

#include "platform/core/changes.h"
#include "platform/device.h"
#include "platform/win32/internal.h"

namespace {

std::string caption;  // the window's, but for a pause's mark
HDC dc = nullptr;     // the window's own (CS_OWNDC), kept for the whole run
RECT picture{};       // where the scaled picture lies
int factor = 1;       // screen pixels per game pixel
core::Shown shown;  // the last picture, for WM_PAINT and the next one's changes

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
  factor =
      int(std::max(1L, std::min(client.right / width, client.bottom / height)));
  picture.left = (client.right - width * factor) / 2;
  picture.top = (client.bottom - height * factor) / 2;
  picture.right = picture.left + width * factor;
  picture.bottom = picture.top + height * factor;
}

// Rows [top, bottom) of the last picture, columns [left, right), scaled
// to their place. The rows are described as a top-down 32-bit DIB of
// their own, so that the source rectangle starts at its first row: the
// back buffer's 0x00RRGGBB is blue, green, red and an unused byte in
// memory, which is what GDI reads.
void DrawBand(const core::Band& band) {
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof info.bmiHeader;
  info.bmiHeader.biWidth = shown.width;
  info.bmiHeader.biHeight = -(band.bottom - band.top);
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  const int width = band.right - band.left, height = band.bottom - band.top;
  StretchDIBits(dc, picture.left + band.left * factor,
                picture.top + band.top * factor, width * factor,
                height * factor, band.left, 0, width, height,
                shown.pixels.data() + std::size_t(band.top) * shown.width,
                &info, DIB_RGB_COLORS, SRCCOPY);
}

// The whole of the last picture, where Windows asks for a repaint
// (WM_PAINT) because the window lost what it showed.
void Draw() {
  if (!dc || shown.pixels.empty()) return;
  DrawBand({0, shown.height, 0, shown.width});
}

// Draws what changed of a picture the display's size; a picture that the
// window shows already (the title screen draws the same one again and
// again) costs only the comparison.
void Show(const std::uint32_t* pixels, int width, int height) {
  if (!pixels || width != shown.width || height != shown.height) return;
  for (const core::Band& band : core::TakeChanges(shown, pixels))
    DrawBand(band);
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
  shown = {width, height, {}};
  caption = title;
  HWND window = win32::MakeWindow(title, width, height);
  if (!window) return false;
  dc = GetDC(window);
  if (!dc) {
    win32::CloseDisplay();
    return false;
  }
  // Whole pixels, each a block of the factor's size: no smoothing.
  SetStretchBltMode(dc, COLORONCOLOR);
  PlacePicture(window, width, height);
  period_us = RefreshPeriod();
  return true;
}

void SetTitle(const std::string& title) {
  caption = title;
  if (win32::Window())
    SetWindowTextW(win32::Window(), win32::Wide(title).c_str());
}

void ShowPaused(bool paused) {
  if (win32::Window())
    SetWindowTextW(
        win32::Window(),
        win32::Wide(paused ? caption + " (paused)" : caption).c_str());
}

void Present(const std::uint32_t* pixels, int width, int height, bool vwait) {
  if (!dc) return;
  Show(pixels, width, height);
  if (vwait) PaceToRefresh();
}

}  // namespace device

namespace win32 {

void Repaint() { Draw(); }

// The bars around the picture are the window's black background, which
// the repaint of the whole window clears.
void Relayout() {
  if (!dc) return;
  PlacePicture(win32::Window(), shown.width, shown.height);
  InvalidateRect(win32::Window(), nullptr, TRUE);
}

}  // namespace win32
