// XInput's buttons as the pads' places of a standard pad, and the events
// of a change of state.
#include "platform/win32/pad_state.h"

#include "platform/core/input.h"

namespace win32 {
namespace {

using controls::Pad;
using Kind = core::Event::Kind;

struct Button {
  std::uint16_t bit;
  Pad pad;
};

constexpr Button kButtons[] = {
    {kPadA, Pad::kSouth},
    {kPadB, Pad::kEast},
    {kPadX, Pad::kWest},
    {kPadY, Pad::kNorth},
    {kPadBack, Pad::kBack},
    {kPadGuide, Pad::kGuide},
    {kPadStart, Pad::kStart},
    {kPadLeftShoulder, Pad::kLeftShoulder},
    {kPadRightShoulder, Pad::kRightShoulder},
    {kPadDpadUp, Pad::kDpadUp},
    {kPadDpadDown, Pad::kDpadDown},
    {kPadDpadLeft, Pad::kDpadLeft},
    {kPadDpadRight, Pad::kDpadRight},
};

}  // namespace

void PostPadChange(int user, const PadState& before, const PadState& now) {
  const int source = core::PadSource(user);
  if (!now.connected) {
    if (before.connected) core::PostEvent({Kind::kGone, source});
    return;
  }
  // A pad that was not there before holds what it holds now.
  const PadState was = before.connected ? before : PadState{};
  for (const Button& button : kButtons) {
    const bool down = (now.buttons & button.bit) != 0;
    if (down != ((was.buttons & button.bit) != 0))
      core::PostEvent(
          {Kind::kPadButton, source, static_cast<int>(button.pad), down});
  }
  if (now.stick_x != was.stick_x || !before.connected)
    core::PostEvent({Kind::kPadStick, source, 0, now.stick_x});
}

}  // namespace win32
