// The game's window and its messages: keys go to the core as PC scan
// codes, which is what Windows reports already; a close request and the
// loss of the input focus set the two flags that the blocking calls obey.
#include <array>

#include "platform/core/core.h"
#include "platform/device.h"
#include "platform/win32/internal.h"

namespace {

constexpr wchar_t kClassName[] = L"Zelmaris";
constexpr int kExtended = 128;  // keys sent after an E0 prefix: 128 + code

HWND window = nullptr;
bool close_requested = false;
// A window starts out focused: the game must not hold for an activation
// that may have come before the window could hear it.
bool focused = true;
// The keys this window saw go down, let up when the focus goes, since
// their key-up messages then go to another window.
std::array<bool, 256> held{};

// The scan code in bits 16 to 23, the extended-key flag in bit 24.
int ScanCode(LPARAM l_param) {
  const int code = static_cast<int>((l_param >> 16) & 0xFF);
  if (code == 0) return 0;
  return (l_param >> 24 & 1) ? code + kExtended : code;
}

void KeyChanged(int code, bool down) {
  held[code] = down;
  core::KeyEvent(code, down);
}

void HandleKey(LPARAM l_param, bool down) {
  const int code = ScanCode(l_param);
  if (code == 0 || code > 255) return;
  // Bit 30: the key was down before; a held key's repeats are no presses.
  if (down && (l_param >> 30 & 1)) return;
  KeyChanged(code, down);
}

void LetGoOfKeys() {
  for (int code = 1; code < 256; ++code)
    if (held[code]) KeyChanged(code, false);
}

// A full-screen game gets out of the way when the player switches to
// another program, and stands still until it is back.
void Activate(bool active) {
  if (focused == active) return;
  focused = active;
  core::FocusChanged(active);
  if (active) return;
  LetGoOfKeys();
  ShowWindow(window, SW_MINIMIZE);
}

LRESULT CALLBACK WindowProc(HWND hwnd, UINT message, WPARAM w_param,
                            LPARAM l_param) {
  switch (message) {
    case WM_KEYDOWN:
    case WM_KEYUP:
    case WM_SYSKEYDOWN:
    case WM_SYSKEYUP:
      HandleKey(l_param, message == WM_KEYDOWN || message == WM_SYSKEYDOWN);
      // Alt+F4 becomes a close request through the default handling.
      break;
    case WM_SYSCOMMAND:
      // Alt or F10 alone would open the window menu and hold the game.
      if ((w_param & 0xFFF0) == SC_KEYMENU) return 0;
      break;
    case WM_CLOSE:
      close_requested = true;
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

void PumpInput() {
  MSG message;
  while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE))
    DispatchMessageW(&message);
}

}  // namespace device

namespace win32 {

std::wstring Wide(const std::string& text) {
  const int size = static_cast<int>(text.size());
  const int length =
      MultiByteToWideChar(CP_UTF8, 0, text.data(), size, nullptr, 0);
  std::wstring wide(static_cast<std::size_t>(length), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, text.data(), size, wide.data(), length);
  return wide;
}

HWND MakeWindow(const std::string& title) {
  HINSTANCE instance = GetModuleHandleW(nullptr);
  if (!RegisterClassOnce(instance)) return nullptr;
  window = CreateWindowExW(0, kClassName, Wide(title).c_str(), WS_POPUP, 0, 0,
                           1, 1, nullptr, nullptr, instance, nullptr);
  if (!window) return nullptr;
  MONITORINFO monitor{};
  monitor.cbSize = sizeof monitor;
  GetMonitorInfoW(MonitorFromWindow(window, MONITOR_DEFAULTTOPRIMARY),
                  &monitor);
  const RECT& area = monitor.rcMonitor;
  SetWindowPos(window, HWND_TOP, area.left, area.top, area.right - area.left,
               area.bottom - area.top, SWP_NOACTIVATE);
  ShowWindow(window, SW_SHOW);
  SetForegroundWindow(window);
  close_requested = false;
  focused = true;
  return window;
}

HWND Window() { return window; }

void EndIfClosed() {
  if (!close_requested) return;
  core::WindowClosed();
  device::Exit(0);
}

void HoldWhileUnfocused() {
  while (!focused && !close_requested) {
    WaitMessage();
    device::PumpInput();
  }
}

void CloseDisplay() {
  if (window) DestroyWindow(window);
  window = nullptr;
}

}  // namespace win32
