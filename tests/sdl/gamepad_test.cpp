// Pads and the keyboard holding the game's keys, under SDL's dummy video
// driver: each pad control stands for its key, the stick has a dead zone,
// the arrow keys steer as A and S, and a key held by two controls stays
// down until both let go, also when a pad is unplugged.
#include <gtest/gtest.h>

#include <vector>

#include "platform/core/input.h"
#include "platform/platform.h"
#include "shell/controls.h"
#include "shell/state.h"
#include "tests/sdl/virtual_pad.h"

namespace {

// The device's events reach the game through the game's controls.
[[maybe_unused]] const bool kControls =
    (core::UseControls(GameControls()), true);

// The left arrow's own code: 128 + 75, an extended key.
constexpr int kLeftArrow = 203;

void PushKey(SDL_Scancode key, bool down) {
  SDL_Event event{};
  event.type = down ? SDL_KEYDOWN : SDL_KEYUP;
  event.key.state = down ? SDL_PRESSED : SDL_RELEASED;
  event.key.keysym.scancode = key;
  ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError();
}

// Which of the keys that pads reach are down, as the game reads them.
std::vector<int> KeysDown() {
  std::vector<int> down;
  for (int code : {key::Escape, key::Fire, key::Left, key::Right, key::Start})
    if (KeyDown(code)) down.push_back(code);
  return down;
}

// The first test: a pad plugged in before the device's first pump, as
// before start-up, is found.
TEST(Gamepad, APadPluggedInBeforeStartUpFiresAsEnter) {
  VirtualPad pad;
  FlushKeys();
  pad.Press(SDL_CONTROLLER_BUTTON_A, true);
  EXPECT_EQ(KeysDown(), std::vector<int>{key::Fire});
  EXPECT_EQ(KeyHit(key::Fire), 1);
  pad.Press(SDL_CONTROLLER_BUTTON_A, false);
  EXPECT_EQ(KeysDown(), std::vector<int>{});
}

struct ButtonCase {
  SDL_GameControllerButton button;
  std::vector<int> keys;  // down while it is held
};

TEST(Gamepad, EachButtonHoldsItsKey) {
  const ButtonCase cases[] = {
      {SDL_CONTROLLER_BUTTON_DPAD_LEFT, {key::Left}},
      {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, {key::Right}},
      {SDL_CONTROLLER_BUTTON_A, {key::Fire}},
      {SDL_CONTROLLER_BUTTON_START, {key::Start}},
      {SDL_CONTROLLER_BUTTON_BACK, {key::Escape}},
      {SDL_CONTROLLER_BUTTON_B, {}},
      {SDL_CONTROLLER_BUTTON_DPAD_UP, {}},
  };
  VirtualPad pad;
  for (const ButtonCase& c : cases) {
    pad.Press(c.button, true);
    EXPECT_EQ(KeysDown(), c.keys) << "button " << c.button;
    pad.Press(c.button, false);
    EXPECT_EQ(KeysDown(), std::vector<int>{}) << "button " << c.button;
  }
}

struct StickCase {
  SDL_GameControllerAxis axis;
  Sint16 value;
  std::vector<int> keys;
};

TEST(Gamepad, TheLeftStickSteersOutsideItsDeadZone) {
  const StickCase cases[] = {
      {SDL_CONTROLLER_AXIS_LEFTX, -32768, {key::Left}},
      {SDL_CONTROLLER_AXIS_LEFTX, -8001, {key::Left}},
      {SDL_CONTROLLER_AXIS_LEFTX, -8000, {}},
      {SDL_CONTROLLER_AXIS_LEFTX, 0, {}},
      {SDL_CONTROLLER_AXIS_LEFTX, 8000, {}},
      {SDL_CONTROLLER_AXIS_LEFTX, 8001, {key::Right}},
      {SDL_CONTROLLER_AXIS_LEFTX, 32767, {key::Right}},
      {SDL_CONTROLLER_AXIS_LEFTX, -20000, {key::Left}},  // straight across
      {SDL_CONTROLLER_AXIS_LEFTX, 0, {}},
      {SDL_CONTROLLER_AXIS_LEFTY, -32768, {}},
      {SDL_CONTROLLER_AXIS_RIGHTX, -32768, {}},
  };
  VirtualPad pad;
  for (const StickCase& c : cases) {
    pad.Push(c.axis, c.value);
    EXPECT_EQ(KeysDown(), c.keys) << "axis " << c.axis << " at " << c.value;
  }
  pad.Push(SDL_CONTROLLER_AXIS_LEFTX, 0);
  EXPECT_EQ(KeysDown(), std::vector<int>{});
}

TEST(Gamepad, TheArrowKeysSteerAsAAndS) {
  FlushKeys();
  PushKey(SDL_SCANCODE_LEFT, true);
  EXPECT_EQ(KeysDown(), std::vector<int>{key::Left});
  EXPECT_EQ(KeyDown(kLeftArrow), 0) << "the game sees A alone";
  PushKey(SDL_SCANCODE_LEFT, false);
  PushKey(SDL_SCANCODE_RIGHT, true);
  EXPECT_EQ(KeysDown(), std::vector<int>{key::Right});
  PushKey(SDL_SCANCODE_RIGHT, false);
  EXPECT_EQ(KeysDown(), std::vector<int>{});
  EXPECT_EQ(KeyDown(kLeftArrow), 0);
  EXPECT_EQ(KeyHit(key::Left), 1);
}

// A held by the keyboard, the arrow, the d-pad and the stick at once, let
// go one by one: A stays down until the last, and counts as one press.
TEST(Gamepad, AKeyHeldByTwoControlsStaysDownUntilBothLetGo) {
  VirtualPad pad;
  FlushKeys();
  PushKey(SDL_SCANCODE_A, true);
  pad.Press(SDL_CONTROLLER_BUTTON_DPAD_LEFT, true);
  pad.Push(SDL_CONTROLLER_AXIS_LEFTX, -32768);
  PushKey(SDL_SCANCODE_LEFT, true);
  EXPECT_EQ(KeyHit(key::Left), 1);
  pad.Press(SDL_CONTROLLER_BUTTON_DPAD_LEFT, false);
  EXPECT_EQ(KeyDown(key::Left), 1) << "after the d-pad";
  PushKey(SDL_SCANCODE_A, false);
  EXPECT_EQ(KeyDown(key::Left), 1) << "after the A key";
  pad.Push(SDL_CONTROLLER_AXIS_LEFTX, 0);
  EXPECT_EQ(KeyDown(key::Left), 1) << "after the stick";
  PushKey(SDL_SCANCODE_LEFT, false);
  EXPECT_EQ(KeyDown(key::Left), 0) << "after the arrow, the last";
  EXPECT_EQ(KeyHit(key::Left), 0);
}

// Two pads, and one unplugged while it holds keys: it lets go of them,
// but not of a key that the other pad or the keyboard still holds.
TEST(Gamepad, AnUnpluggedPadLetsGoOfWhatItHeld) {
  VirtualPad first;
  VirtualPad second;
  first.Press(SDL_CONTROLLER_BUTTON_DPAD_RIGHT, true);
  first.Press(SDL_CONTROLLER_BUTTON_A, true);
  first.Press(SDL_CONTROLLER_BUTTON_START, true);
  second.Press(SDL_CONTROLLER_BUTTON_A, true);
  PushKey(SDL_SCANCODE_SPACE, true);
  EXPECT_EQ(KeysDown(), (std::vector<int>{key::Fire, key::Right, key::Start}));
  first.Unplug();
  EXPECT_EQ(KeysDown(), (std::vector<int>{key::Fire, key::Start}));
  second.Press(SDL_CONTROLLER_BUTTON_A, false);
  PushKey(SDL_SCANCODE_SPACE, false);
  EXPECT_EQ(KeysDown(), std::vector<int>{});
}

// Plugged in during play, after the device has pumped events for a while.
TEST(Gamepad, APadPluggedInDuringPlaySteers) {
  EXPECT_EQ(KeysDown(), std::vector<int>{});
  VirtualPad pad;
  pad.Press(SDL_CONTROLLER_BUTTON_DPAD_LEFT, true);
  EXPECT_EQ(KeysDown(), std::vector<int>{key::Left});
  pad.Unplug();
  EXPECT_EQ(KeysDown(), std::vector<int>{});
}

}  // namespace
