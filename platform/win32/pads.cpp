// The XInput pads: xinput1_4.dll (Windows 8 and later) loaded at the
// first reading, where there is one, its state with the Guide button
// (ordinal 100, XInputGetStateEx) where it has it. Reading a pad that is
// not plugged in is slow, so each pad is read every few milliseconds, and
// one that is not there only once a second.
#include <windows.h>
// xinput.h needs windows.h before it.
#include <xinput.h>

#include <array>

#include "platform/device.h"
#include "platform/win32/internal.h"
#include "platform/win32/pad_state.h"

namespace {

using GetState = DWORD(WINAPI*)(DWORD, XINPUT_STATE*);

constexpr std::int64_t kReadUs = 4000;
constexpr std::int64_t kLookUs = 1000000;
constexpr int kUsers = 4;

struct Pads {
  GetState get_state = nullptr;
  std::array<win32::PadState, kUsers> state{};
  std::array<std::int64_t, kUsers> next_us{};
};

GetState Load() {
  HMODULE library = LoadLibraryW(L"xinput1_4.dll");
  if (!library) return nullptr;
  FARPROC function = GetProcAddress(library, reinterpret_cast<LPCSTR>(100));
  if (!function) function = GetProcAddress(library, "XInputGetState");
  return reinterpret_cast<GetState>(reinterpret_cast<void*>(function));
}

Pads& ThePads() {
  static Pads pads{Load()};
  return pads;
}

win32::PadState Read(GetState get_state, int user) {
  XINPUT_STATE state{};
  if (get_state(static_cast<DWORD>(user), &state) != ERROR_SUCCESS) return {};
  return {true, state.Gamepad.wButtons, state.Gamepad.sThumbLX};
}

}  // namespace

namespace win32 {

void ReadPads() {
  Pads& pads = ThePads();
  if (!pads.get_state) return;
  const std::int64_t now = device::Now();
  for (int user = 0; user < kUsers; ++user) {
    if (now < pads.next_us[user]) continue;
    const PadState state = Read(pads.get_state, user);
    PostPadChange(user, pads.state[user], state);
    pads.state[user] = state;
    pads.next_us[user] = now + (state.connected ? kReadUs : kLookUs);
  }
}

bool AnyPad() {
  for (const PadState& state : ThePads().state)
    if (state.connected) return true;
  return false;
}

}  // namespace win32
