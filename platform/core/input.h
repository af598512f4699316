// Input as events: each device turns what its system reports into the
// core's events (a key by scan code, a pad's button or stick, a touch
// button, the focus, a close request), each tagged with its source, and
// posts them. The core binds them to the controls (platform/controls.h),
// holds each of the game's keys until the last source lets go of it,
// works the platform's switches, and stands the game still or ends it as
// the focus and a close ask. A demo being recorded reads the same stream.
#pragma once

#include <cstdint>
#include <span>

#include "platform/controls.h"

namespace core {

// The sources of events: the keyboard, the touch screen, the pads by a
// number of the device's (0 and up).
inline constexpr int kKeyboard = 0;
inline constexpr int kTouch = 1;
constexpr int PadSource(int pad) { return 2 + pad; }

// A stick pushed less than about a quarter of its way counts as centred,
// so that a worn stick resting off centre does not steer.
inline constexpr int kStickDeadZone = 8000;  // of 32767

struct Event {
  enum class Kind {
    kKey,
    kPadButton,
    kPadStick,
    kTouch,
    kGone,
    kFocus,
    kClose
  };
  Kind kind = Kind::kKey;
  int source = kKeyboard;
  // kKey: a scan code 1 to 255; kPadButton: a controls::Pad; kTouch: the
  // name's index in Controls(); else 0.
  int code = 0;
  // kKey, kPadButton, kTouch: 1 down, 0 up; kPadStick: the left stick
  // across, -32768 (left) to 32767; kFocus: 1 got it, 0 lost it.
  int value = 0;
  bool alt = false;  // kKey: an Alt key was held as it went down
};

// Queues an event for the core's next pump. kGone: the source is gone (a
// pad unplugged), and lets go of all it held.
void PostEvent(const Event& event);

// The controls the core binds, in the order of the game's table: the
// game's table (from each program's main) until the player's settings
// change a binding. No key reaches the game before this.
void UseControls(std::span<const controls::Action> actions);
std::span<const controls::Action> Controls();
// The index of the action called `name` in Controls(), or -1.
int ActionCalled(std::string_view name);

// Takes the device's events (device::PumpInput) and the queue's. Called
// before every key query.
void TakeInput();

// TakeInput, then ends the program if the window has been closed. The
// devices call it between the slices of their waits.
void Poll();

// After a key query's TakeInput: a close ends the program at the next
// blocking call, but one that has waited there 250 ms on the device's
// clock (the game catching up on many ticks at once, which asks for keys
// all along) ends it here.
void EndIfCloseKeptWaiting();

// The start of Flip and Delay: Poll, then, while the game stands still
// (the window lacks the focus, or the player paused the game), the
// sound held and the device's wait for its next event and Poll again.
void BeginBlockingCall();

// Whether the game stands still at its next Flip or Delay.
bool StandingStill();
bool Paused();

// How long the game has stood still for the player's pauses, which stop
// the platform's clock (a focus loss does not): the timers count on the
// device's clock less this.
std::int64_t PausedUs();
// How long the game has stood still, for any reason: the sound was held
// meanwhile.
std::int64_t StoodStillUs();

}  // namespace core
