// zelmaris-win32-reference: the minimal Win32 program that the Windows
// build's CPU measure (bench/wine_cpu.sh) sets the game against. A
// borderless window covering the monitor; every 1/60 s a 320 x 200
// buffer is drawn into it with StretchDIBits, enlarged by the largest
// whole factor that fits, until Escape or a close request (other keys
// are read and left alone, as a game reads a player's keys). Built by the
// Windows build on request (make windows-bench), not by make test.
#include <windows.h>

#include <algorithm>
#include <cstdint>
#include <vector>

namespace {

constexpr int kWidth = 320, kHeight = 200;
constexpr std::uint32_t kColour = 0x00336699;
constexpr LONGLONG kRate = 60;  // pictures a second
// CREATE_WAITABLE_TIMER_HIGH_RESOLUTION, which the headers lack.
constexpr DWORD kHighResolution = 0x2;

bool ended = false;

LRESULT CALLBACK WindowProc(HWND hwnd, UINT message, WPARAM w_param,
                            LPARAM l_param) {
  if ((message == WM_KEYDOWN && w_param == VK_ESCAPE) || message == WM_CLOSE) {
    ended = true;
    return 0;
  }
  return DefWindowProcW(hwnd, message, w_param, l_param);
}

HWND MakeWindow() {
  WNDCLASSW wc{};
  wc.lpfnWndProc = WindowProc;
  wc.hInstance = GetModuleHandleW(nullptr);
  wc.hbrBackground = static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH));
  wc.lpszClassName = L"zelmaris-win32-reference";
  RegisterClassW(&wc);
  return CreateWindowExW(
      0, wc.lpszClassName, L"zelmaris-win32-reference", WS_POPUP | WS_VISIBLE,
      0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN),
      nullptr, nullptr, wc.hInstance, nullptr);
}

void Pump() {
  MSG message;
  while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE))
    DispatchMessageW(&message);
}

LONGLONG NowUs() {
  static LARGE_INTEGER frequency{};
  if (frequency.QuadPart == 0) QueryPerformanceFrequency(&frequency);
  LARGE_INTEGER now;
  QueryPerformanceCounter(&now);
  return now.QuadPart * 1000000 / frequency.QuadPart;
}

// Sleeps on the timer until `deadline_us`, waking early for a message.
void WaitUntil(HANDLE timer, LONGLONG deadline_us) {
  const LONGLONG left = deadline_us - NowUs();
  if (left <= 0) return;
  LARGE_INTEGER due;
  due.QuadPart = -left * 10;
  SetWaitableTimer(timer, &due, 0, nullptr, nullptr, FALSE);
  MsgWaitForMultipleObjectsEx(1, &timer, INFINITE, QS_ALLINPUT,
                              MWMO_INPUTAVAILABLE);
}

}  // namespace

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
  HWND window = MakeWindow();
  if (!window) return 1;
  HDC dc = GetDC(window);
  SetStretchBltMode(dc, COLORONCOLOR);
  RECT client;
  GetClientRect(window, &client);
  const int factor =
      std::max(1, static_cast<int>(std::min(client.right / kWidth,
                                            client.bottom / kHeight)));
  const int left = (client.right - kWidth * factor) / 2;
  const int top = (client.bottom - kHeight * factor) / 2;
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof info.bmiHeader;
  info.bmiHeader.biWidth = kWidth;
  info.bmiHeader.biHeight = -kHeight;  // top-down
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  const std::vector<std::uint32_t> buffer(kWidth * kHeight, kColour);
  HANDLE timer = CreateWaitableTimerExW(nullptr, nullptr, kHighResolution,
                                        TIMER_ALL_ACCESS);
  if (!timer)
    timer = CreateWaitableTimerExW(nullptr, nullptr, 0, TIMER_ALL_ACCESS);
  // The deadline of picture n: n sixtieths of a second after the first.
  const LONGLONG start = NowUs();
  for (LONGLONG n = 1; !ended; ++n) {
    const LONGLONG deadline = start + n * 1000000 / kRate;
    StretchDIBits(dc, left, top, kWidth * factor, kHeight * factor, 0, 0,
                  kWidth, kHeight, buffer.data(), &info, DIB_RGB_COLORS,
                  SRCCOPY);
    GdiFlush();
    do {
      WaitUntil(timer, deadline);
      Pump();
    } while (!ended && NowUs() < deadline);
  }
  return 0;
}
