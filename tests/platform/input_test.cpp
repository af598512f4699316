// The core's input on the fake device: the devices' events bound to the
// game's controls, a game key held until its last source lets go, the
// stick's dead zone, Alt+Enter taken for full screen, a pad that goes,
// the touch buttons, and the focus that stands Flip and Delay still.
// Also the Windows device's XInput mapping, which is plain C++.
#include "platform/core/input.h"

#include <gtest/gtest.h>

#include "platform/core/volume.h"
#include "platform/platform.h"
#include "platform/win32/pad_state.h"
#include "shell/controls.h"
#include "tests/platform/fake_device.h"
#include "tests/platform/fixtures.h"

namespace {

using controls::Pad;
using Kind = core::Event::Kind;

constexpr int kPad = core::PadSource(0);

core::Event KeyEvent(int code, bool down, bool alt = false) {
  return {Kind::kKey, core::kKeyboard, code, down, alt};
}
core::Event PadButton(Pad pad, bool down, int source = kPad) {
  return {Kind::kPadButton, source, static_cast<int>(pad), down};
}
core::Event Stick(int value) { return {Kind::kPadStick, kPad, 0, value}; }
core::Event Touch(const char* action, bool down) {
  return {Kind::kTouch, core::kTouch, core::ActionCalled(action), down};
}

class Input : public fixtures::CoreTest {
 protected:
  void TearDown() override {
    core::UseControls(GameControls());  // lets go of all that is held
    FlushKeys();
  }
  // Posts `event` and says whether the game's key `key` is down after it.
  int After(const core::Event& event, int key) {
    core::PostEvent(event);
    return KeyDown(key);
  }
};

TEST_F(Input, EachControlHoldsItsGameKey) {
  const struct {
    core::Event down;
    int key;
  } cases[] = {
      {KeyEvent(30, true), key::Left},
      {KeyEvent(controls::kLeftArrow, true), key::Left},
      {KeyEvent(controls::kRightArrow, true), key::Right},
      {KeyEvent(28, true), key::Fire},
      {KeyEvent(57, true), key::Start},
      {KeyEvent(38, true), key::Skip},
      {KeyEvent(1, true), key::Escape},
      {PadButton(Pad::kDpadLeft, true), key::Left},
      {PadButton(Pad::kDpadRight, true), key::Right},
      {PadButton(Pad::kSouth, true), key::Fire},
      {PadButton(Pad::kStart, true), key::Start},
      {PadButton(Pad::kBack, true), key::Escape},
      {Touch("fire", true), key::Fire},
      {Touch("left", true), key::Left},
      {Touch("start", true), key::Start},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "kind " << static_cast<int>(c.down.kind)
                                    << " code " << c.down.code);
    EXPECT_EQ(After(c.down, c.key), 1);
    EXPECT_EQ(KeyHit(c.key), 1);
    core::Event up = c.down;
    up.value = 0;
    EXPECT_EQ(After(up, c.key), 0);
  }
}

TEST_F(Input, KeysNoControlHasReachNothing) {
  for (int code : {200, 208, 44, 0, 256}) {
    core::PostEvent(KeyEvent(code, true));
    for (int key = 1; key <= 255; ++key) EXPECT_EQ(KeyDown(key), 0) << code;
  }
}

// A by the keyboard, the arrow, the pad and a touch at once: down until
// the last lets go, and one press in all.
TEST_F(Input, AGameKeyStaysDownUntilItsLastSourceLetsGo) {
  const core::Event holds[] = {
      KeyEvent(30, true), KeyEvent(controls::kLeftArrow, true),
      PadButton(Pad::kDpadLeft, true), Stick(-20000), Touch("left", true)};
  for (const core::Event& hold : holds) EXPECT_EQ(After(hold, key::Left), 1);
  for (std::size_t i = 0; i < std::size(holds); ++i) {
    core::Event up = holds[i];
    up.value = 0;
    EXPECT_EQ(After(up, key::Left), i + 1 < std::size(holds) ? 1 : 0) << i;
  }
  EXPECT_EQ(KeyHit(key::Left), 1);
}

TEST_F(Input, RepeatsAndStrayReleasesChangeNothing) {
  EXPECT_EQ(After(KeyEvent(28, false), key::Fire), 0);
  EXPECT_EQ(After(KeyEvent(28, true), key::Fire), 1);
  EXPECT_EQ(After(KeyEvent(28, true), key::Fire), 1);
  EXPECT_EQ(After(PadButton(Pad::kSouth, false), key::Fire), 1);
  EXPECT_EQ(KeyHit(key::Fire), 1);
}

// About a quarter of the stick's way, on the desktop, in the browser and
// on Windows alike.
TEST_F(Input, TheStickSteersOutsideItsDeadZone) {
  const struct {
    int value, left, right;
  } cases[] = {{0, 0, 0},
               {-core::kStickDeadZone, 0, 0},
               {-8001, 1, 0},
               {-32768, 1, 0},
               {core::kStickDeadZone, 0, 0},
               {8001, 0, 1},
               {32767, 0, 1},
               {100, 0, 0}};
  for (const auto& c : cases) {
    core::PostEvent(Stick(c.value));
    EXPECT_EQ(KeyDown(key::Left), c.left) << c.value;
    EXPECT_EQ(KeyDown(key::Right), c.right) << c.value;
  }
}

// F11, Alt+Enter, and Alt+Enter with the Alt let go first: each switches
// the mode once, and the game sees no key; Enter alone fires.
TEST_F(Input, FullScreenKeysSwitchTheModeAndNeverReachTheGame) {
  const core::Event presses[][2] = {
      {KeyEvent(controls::kF11, true), KeyEvent(controls::kF11, false)},
      {KeyEvent(28, true, true), KeyEvent(28, false, true)},
      {KeyEvent(28, true, true), KeyEvent(28, false, false)},
      {KeyEvent(controls::kKeypadEnter, true, true),
       KeyEvent(controls::kKeypadEnter, false)}};
  int toggles = 0;
  for (const auto& press : presses) {
    EXPECT_EQ(After(press[0], key::Fire), 0);
    EXPECT_EQ(fake::TheDevice().full_screen_toggles, ++toggles);
    EXPECT_EQ(After(press[1], key::Fire), 0);
    EXPECT_EQ(fake::TheDevice().full_screen_toggles, toggles);
  }
  EXPECT_EQ(KeyHit(key::Fire), 0);
  EXPECT_EQ(After(KeyEvent(28, true), key::Fire), 1);
}

TEST_F(Input, APadThatGoesLetsGoOfWhatItHeld) {
  core::PostEvent(PadButton(Pad::kSouth, true));
  core::PostEvent(Stick(-30000));
  core::PostEvent(PadButton(Pad::kSouth, true, core::PadSource(1)));
  core::PostEvent(KeyEvent(30, true));
  EXPECT_EQ(After({Kind::kGone, kPad}, key::Fire), 1) << "the other pad";
  EXPECT_EQ(KeyDown(key::Left), 1) << "the keyboard";
  EXPECT_EQ(After({Kind::kGone, core::PadSource(1)}, key::Fire), 0);
  EXPECT_EQ(After(KeyEvent(30, false), key::Left), 0);
}

// A focus loss stands Delay still until the focus returns, in the
// device's wait for events; WaitTimer goes on.
TEST_F(Input, AFocusLossStandsDelayStillUntilTheFocusReturns) {
  fake::Device& device = fake::TheDevice();
  device.events = {{Kind::kFocus, core::kKeyboard, 0, 0}};
  device.awaited = {{Kind::kFocus, core::kKeyboard, 0, 1}};
  Delay(5);
  EXPECT_EQ(device.awaits, 1);
  EXPECT_EQ(device.now, 10000 + 5000);
  EXPECT_FALSE(core::StandingStill());
}

// P pauses: the next Flip stands still, the sound held and the pause
// shown, until P again; the paused time is no time for the timers.
TEST_F(Input, APauseStandsStillAndStopsTheClock) {
  fake::Device& device = fake::TheDevice();
  const int timer = CreateTimer(60);
  core::PostEvent(KeyEvent(controls::kP, true));
  core::PostEvent(KeyEvent(controls::kP, false));
  EXPECT_EQ(KeyDown(key::Fire), 0);  // the pump takes the press
  EXPECT_TRUE(core::Paused());
  EXPECT_EQ(device.paused_shown, std::vector<bool>{true});
  EXPECT_TRUE(device.sound_holds.empty()) << "held only once standing still";
  device.await_us = 2'000'000;
  device.awaited = {KeyEvent(controls::kPauseKey, true)};
  Flip(1);
  EXPECT_EQ(device.awaits, 1);
  EXPECT_EQ(device.presents, 1);
  EXPECT_EQ(device.paused_shown, (std::vector<bool>{true, false}));
  EXPECT_EQ(device.sound_holds, (std::vector<bool>{true, false}));
  EXPECT_EQ(core::PausedUs(), 2'000'000);
  EXPECT_EQ(WaitTimer(timer), 1) << "the pause's 125 ticks do not count";
  FreeTimer(timer);
}

// A focus loss stands still as a pause does, but the clock goes on: the
// first WaitTimer after it reports every tick missed meanwhile.
TEST_F(Input, AFocusLossKeepsTheClockGoing) {
  fake::Device& device = fake::TheDevice();
  const int timer = CreateTimer(60);
  const std::int64_t paused = core::PausedUs();
  device.events = {{Kind::kFocus, core::kKeyboard, 0, 0}};
  device.awaited = {{Kind::kFocus, core::kKeyboard, 0, 1}};
  device.await_us = 1'600'000;
  Flip(1);
  EXPECT_EQ(device.sound_holds, (std::vector<bool>{true, false}));
  EXPECT_TRUE(device.paused_shown.empty());
  EXPECT_EQ(core::PausedUs(), paused);
  EXPECT_EQ(WaitTimer(timer), 100);
  FreeTimer(timer);
}

// M mutes and sounds again, at the volume asked for.
TEST_F(Input, MMutesAndSoundsAgainAtTheVolume) {
  fake::Device& device = fake::TheDevice();
  EXPECT_EQ(core::SetVolumeOption("40"), "");
  for (const char* bad : {"", "101", "-1", "4x", "1e2"})
    EXPECT_NE(core::SetVolumeOption(bad), "") << bad;
  EXPECT_EQ(core::Volume(), 40);
  core::PostEvent(KeyEvent(controls::kM, true));
  core::PostEvent(KeyEvent(controls::kM, false));
  core::PostEvent(KeyEvent(controls::kM, true));
  KeyDown(key::Fire);
  EXPECT_EQ(device.volumes, (std::vector<float>{0.4f, 0.0f, 0.4f}));
  EXPECT_FALSE(core::Muted());
  core::SetVolume(100);
}

// In a child of its own: a close is for good.
TEST_F(Input, ACloseEndsTheNextBlockingCallNotAKeyQuery) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        fake::Device& device = fake::TheDevice();
        device.events = {{Kind::kClose}};
        KeyDown(key::Fire);
        if (device.ended_for_close) std::exit(1);
        try {
          Flip(1);
        } catch (const fake::Exited&) {
          std::exit(device.ended_for_close && device.presents == 0 ? 0 : 2);
        }
        std::exit(3);
      },
      testing::ExitedWithCode(0), "");
}

// Unless the game, catching up on many ticks, keeps asking for keys for
// a quarter of a second and more with no blocking call: then the close
// ends the key query that finds it waiting so long.
TEST_F(Input, ACloseThatKeepsWaitingEndsAKeyQuery) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        fake::Device& device = fake::TheDevice();
        device.events = {{Kind::kClose}};
        KeyDown(key::Fire);
        device.now += 250'000;
        KeyDown(key::Fire);
        if (device.ended_for_close) std::exit(1);
        device.now += 1;
        try {
          KeyDown(key::Fire);
        } catch (const fake::Exited&) {
          std::exit(device.ended_for_close && device.presents == 0 ? 0 : 2);
        }
        std::exit(3);
      },
      testing::ExitedWithCode(0), "");
}

// XInput's state as the core's events: the buttons by their places, the
// stick, and a pad unplugged.
TEST_F(Input, XInputPadsPostTheirChanges) {
  using win32::PadState;
  const PadState none{};
  const PadState fire{true, win32::kPadA, 0};
  const PadState steer{true, win32::kPadA | win32::kPadDpadLeft, -20000};
  win32::PostPadChange(0, none, fire);
  EXPECT_EQ(KeyDown(key::Fire), 1);
  win32::PostPadChange(0, fire, steer);
  EXPECT_EQ(KeyDown(key::Left), 1);
  win32::PostPadChange(0, steer, {true, win32::kPadDpadLeft, 0});
  EXPECT_EQ(KeyDown(key::Fire), 0);
  EXPECT_EQ(KeyDown(key::Left), 1);
  win32::PostPadChange(0, steer, none);
  EXPECT_EQ(KeyDown(key::Left), 0);
  win32::PostPadChange(1, none, {true, win32::kPadStart | win32::kPadBack, 0});
  EXPECT_EQ(KeyDown(key::Start), 1);
  EXPECT_EQ(KeyDown(key::Escape), 1);
}

}  // namespace
