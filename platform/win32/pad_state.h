// An XInput pad's state as the device reads it, and the core's events for
// its change from one reading to the next. Plain C++ beside the Windows
// code that reads the pads (pads.cpp), so that the tests of every build
// check the mapping.
#pragma once

#include <cstdint>

namespace win32 {

// XInput's button bits (XINPUT_GAMEPAD_*; the Guide button only through
// the state that XInputGetStateEx gives).
inline constexpr std::uint16_t kPadDpadUp = 0x0001;
inline constexpr std::uint16_t kPadDpadDown = 0x0002;
inline constexpr std::uint16_t kPadDpadLeft = 0x0004;
inline constexpr std::uint16_t kPadDpadRight = 0x0008;
inline constexpr std::uint16_t kPadStart = 0x0010;
inline constexpr std::uint16_t kPadBack = 0x0020;
inline constexpr std::uint16_t kPadLeftShoulder = 0x0100;
inline constexpr std::uint16_t kPadRightShoulder = 0x0200;
inline constexpr std::uint16_t kPadGuide = 0x0400;
inline constexpr std::uint16_t kPadA = 0x1000;
inline constexpr std::uint16_t kPadB = 0x2000;
inline constexpr std::uint16_t kPadX = 0x4000;
inline constexpr std::uint16_t kPadY = 0x8000;

struct PadState {
  bool connected = false;
  std::uint16_t buttons = 0;
  std::int16_t stick_x = 0;  // the left stick across, left negative
};

// Posts to the core what changed on pad `user` (0 to 3): its buttons, its
// stick, and its going (which lets go of all it held).
void PostPadChange(int user, const PadState& before, const PadState& now);

}  // namespace win32
