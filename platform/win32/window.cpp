// The game's window and its messages: keys go to the core as PC scan
// codes, which is what Windows reports already, and a close request and
// the input focus as the core's events; full screen or a window.
#include <algorithm>
#include <array>

#include "platform/core/input.h"
#include "platform/core/settings.h"
#include "platform/device.h"
#include "platform/win32/internal.h"

namespace {

constexpr wchar_t kClassName[] = L"Zelmaris";
constexpr int kExtended = 128;  // keys sent after an E0 prefix: 128 + code

using Kind = core::Event::Kind;

HWND window = nullptr;
bool focused = true;
bool full_screen = true;
long asked_w = 0, asked_h = 0;  // the window's inside as the game set it
int picture_width = 1;
int picture_height = 1;
// The keys this window saw go down, let up when the focus goes, since
// their key-up messages then go to another window.
std::array<bool, 256> held{};

// When the queue was last read, and whether a wait woke since.
constexpr std::int64_t kPumpIntervalUs = 1000;
std::int64_t last_pump_us = 0;
bool woke = true;

// The scan code in bits 16 to 23, the extended-key flag in bit 24.
int ScanCode(LPARAM l_param) {
  const int code = static_cast<int>((l_param >> 16) & 0xFF);
  if (code == 0) return 0;
  return (l_param >> 24 & 1) ? code + kExtended : code;
}

void KeyChanged(int code, bool down, bool alt) {
  held[code] = down;
  core::PostEvent({Kind::kKey, core::kKeyboard, code, down, alt});
}

// Pause sends the scan code of Num Lock without the extended flag; the
// virtual key tells them apart.
void HandleKey(WPARAM w_param, LPARAM l_param, bool down) {
  int code = ScanCode(l_param);
  if (w_param == VK_PAUSE) code = controls::kPauseKey;
  if (code == 0 || code > 255) return;
  // Bit 30: the key was down before; a held key's repeats are no presses.
  if (down && (l_param >> 30 & 1)) return;
  // Bit 29: Alt was held.
  KeyChanged(code, down, (l_param >> 29 & 1) != 0);
}

void LetGoOfKeys() {
  for (int code = 1; code < 256; ++code)
    if (held[code]) KeyChanged(code, false, false);
}

// A full-screen game gets out of the way when the player switches to
// another program; the core stands it still until it is back.
void Activate(bool active) {
  if (focused == active) return;
  focused = active;
  core::PostEvent({Kind::kFocus, core::kKeyboard, 0, active});
  if (active) return;
  LetGoOfKeys();
  if (full_screen) ShowWindow(window, SW_MINIMIZE);
}

RECT MonitorArea(bool work_area) {
  MONITORINFO monitor{};
  monitor.cbSize = sizeof monitor;
  GetMonitorInfoW(MonitorFromWindow(window, MONITOR_DEFAULTTOPRIMARY),
                  &monitor);
  return work_area ? monitor.rcWork : monitor.rcMonitor;
}

void Place(DWORD style, const RECT& area) {
  SetWindowLongPtrW(window, GWL_STYLE, static_cast<LONG_PTR>(style));
  SetWindowPos(window, HWND_TOP, area.left, area.top, area.right - area.left,
               area.bottom - area.top, SWP_FRAMECHANGED | SWP_SHOWWINDOW);
}

// A window of the size the settings remember, or else of the largest
// whole scale whose frame fits in about 80 % of the monitor's work area,
// centred on it.
RECT WindowArea() {
  const RECT work = MonitorArea(true);
  const long room_w = (work.right - work.left) * 4 / 5;
  const long room_h = (work.bottom - work.top) * 4 / 5;
  const long scale =
      std::max(1L, std::min(room_w / picture_width, room_h / picture_height));
  RECT area{0, 0, picture_width * scale, picture_height * scale};
  const core::Settings& settings = core::LoadedSettings();
  if (settings.width && settings.height)
    area = {0, 0, std::min<long>(*settings.width, work.right - work.left),
            std::min<long>(*settings.height, work.bottom - work.top)};
  asked_w = area.right;
  asked_h = area.bottom;
  AdjustWindowRectEx(&area, WS_OVERLAPPEDWINDOW, FALSE, 0);
  const long w = area.right - area.left, h = area.bottom - area.top;
  const long left = work.left + (work.right - work.left - w) / 2;
  const long top = work.top + (work.bottom - work.top - h) / 2;
  return {left, top, left + w, top + h};
}

// A size the player gave the window, not one the game set, is kept.
void NoteSize(long width, long height) {
  if (!full_screen && width > 0 && height > 0 &&
      (width != asked_w || height != asked_h))
    core::NoteWindowSize(static_cast<int>(width), static_cast<int>(height));
}

LRESULT CALLBACK WindowProc(HWND hwnd, UINT message, WPARAM w_param,
                            LPARAM l_param) {
  switch (message) {
    case WM_KEYDOWN:
    case WM_KEYUP:
    case WM_SYSKEYDOWN:
    case WM_SYSKEYUP:
      HandleKey(w_param, l_param,
                message == WM_KEYDOWN || message == WM_SYSKEYDOWN);
      // Alt+F4 becomes a close request through the default handling.
      break;
    case WM_SYSCOMMAND:
      // Alt or F10 alone would open the window menu and hold the game.
      if ((w_param & 0xFFF0) == SC_KEYMENU) return 0;
      break;
    case WM_CLOSE:
      core::PostEvent({Kind::kClose});
      return 0;
    case WM_SIZE:
      NoteSize(LOWORD(l_param), HIWORD(l_param));
      win32::Relayout();
      return 0;
    case WM_ACTIVATEAPP:
      Activate(w_param != FALSE);
      return 0;
    case WM_SETCURSOR:
      if (LOWORD(l_param) != HTCLIENT) break;
      SetCursor(nullptr);
      return TRUE;
    case WM_PAINT: {
      PAINTSTRUCT paint;
      BeginPaint(hwnd, &paint);
      win32::Repaint();
      EndPaint(hwnd, &paint);
      return 0;
    }
  }
  return DefWindowProcW(hwnd, message, w_param, l_param);
}

// The window's class: its own device context, kept for the whole run,
// and a black background, which paints the bars around the picture.
bool RegisterClassOnce(HINSTANCE instance) {
  static bool registered = false;
  if (registered) return true;
  WNDCLASSEXW wc{};
  wc.cbSize = sizeof wc;
  wc.style = CS_OWNDC;
  wc.lpfnWndProc = WindowProc;
  wc.hInstance = instance;
  wc.hbrBackground = static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH));
  wc.lpszClassName = kClassName;
  registered = RegisterClassExW(&wc) != 0;
  return registered;
}

}  // namespace

namespace device {

// The game asks for keys several times a pass, microseconds apart, and
// every look at the queue is a trip to the window system (under wine, to
// its server) that finds nothing new: a look within a millisecond of the
// last reads nothing, unless a wait woke since (win32::NoteWake), so that
// a message that ended a wait is always taken before the next.
void PumpInput() {
  const std::int64_t now = Now();
  if (!woke && now - last_pump_us < kPumpIntervalUs) return;
  woke = false;
  last_pump_us = now;
  MSG message;
  while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE))
    DispatchMessageW(&message);
  win32::ReadPads();
}

// Wakes every 50 ms to read the pads, which send no messages, while one
// is plugged in.
void AwaitInput() {
  MsgWaitForMultipleObjectsEx(0, nullptr, win32::AnyPad() ? 50 : INFINITE,
                              QS_ALLINPUT, MWMO_INPUTAVAILABLE);
  win32::NoteWake();
}

void EndForClose() { Exit(0); }

void ToggleFullScreen() {
  if (!window) return;
  full_screen = !full_screen;
  if (full_screen)
    Place(WS_POPUP | WS_VISIBLE, MonitorArea(false));
  else
    Place(WS_OVERLAPPEDWINDOW | WS_VISIBLE, WindowArea());
  core::NoteWindowMode(!full_screen);
}

}  // namespace device

namespace win32 {

void NoteWake() { woke = true; }

std::wstring Wide(const std::string& text) {
  const int size = static_cast<int>(text.size());
  const int length =
      MultiByteToWideChar(CP_UTF8, 0, text.data(), size, nullptr, 0);
  std::wstring wide(static_cast<std::size_t>(length), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, text.data(), size, wide.data(), length);
  return wide;
}

HWND MakeWindow(const std::string& title, int width, int height) {
  picture_width = width;
  picture_height = height;
  full_screen = true;
  HINSTANCE instance = GetModuleHandleW(nullptr);
  if (!RegisterClassOnce(instance)) return nullptr;
  window = CreateWindowExW(0, kClassName, Wide(title).c_str(), WS_POPUP, 0, 0,
                           1, 1, nullptr, nullptr, instance, nullptr);
  if (!window) return nullptr;
  const RECT area = MonitorArea(false);
  SetWindowPos(window, HWND_TOP, area.left, area.top, area.right - area.left,
               area.bottom - area.top, SWP_NOACTIVATE);
  ShowWindow(window, SW_SHOW);
  SetForegroundWindow(window);
  focused = true;
  if (core::LoadedSettings().window.value_or(false)) {
    full_screen = false;
    Place(WS_OVERLAPPEDWINDOW | WS_VISIBLE, WindowArea());
  }
  return window;
}

HWND Window() { return window; }

void CloseDisplay() {
  if (window) DestroyWindow(window);
  window = nullptr;
}

}  // namespace win32
