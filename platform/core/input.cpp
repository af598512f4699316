// The core's input: the queue of the devices' events, the bindings from
// their controls to actions, who holds each of the game's keys, and the
// focus and close flags that the blocking calls obey.
#include "platform/core/input.h"

#include <array>
#include <map>
#include <tuple>
#include <utility>
#include <vector>

#include "platform/core/core.h"
#include "platform/core/demo_hooks.h"
#include "platform/core/settings.h"
#include "platform/core/volume.h"
#include "platform/device.h"

namespace core {
namespace {

using controls::Action;
using controls::Does;
using Kind = Event::Kind;

// A control of a source: a key, a pad's button or a touch button.
using Control = std::tuple<int, Kind, int>;  // source, kind, code

struct Input {
  std::vector<Event> queue;
  std::vector<Action> actions;
  std::map<Control, int> holding;  // what each held control presses
  std::array<int, 256> holders{};  // how many controls hold each game key
  bool focused = true;  // without a window manager no focus event may come
  bool paused = false;
  bool closed = false;
  std::int64_t closed_at = 0;  // device time of the close request
  std::int64_t paused_us = 0;
  std::int64_t stood_still_us = 0;
};

Input& TheInput() {
  static Input input;
  return input;
}

// The action a key presses: with Alt held one bound with Alt first, then
// one bound alone; -1 for none.
int ActionOfKey(int code, bool alt_held) {
  const std::vector<Action>& actions = TheInput().actions;
  for (bool alt : {true, false}) {
    if (alt && !alt_held) continue;
    for (std::size_t i = 0; i < actions.size(); ++i)
      for (const controls::Key& key : actions[i].keys)
        if (key.code == code && key.alt == alt) return static_cast<int>(i);
  }
  return -1;
}

int ActionOfPad(int code) {
  const std::vector<Action>& actions = TheInput().actions;
  for (std::size_t i = 0; i < actions.size(); ++i)
    for (controls::Pad pad : actions[i].pads)
      if (pad != controls::Pad::kNone && static_cast<int>(pad) == code)
        return static_cast<int>(i);
  return -1;
}

int ActionOf(const Control& control, bool alt) {
  const auto [source, kind, code] = control;
  if (kind == Kind::kKey) return ActionOfKey(code, alt);
  if (kind == Kind::kPadButton) return ActionOfPad(code);
  const int count = static_cast<int>(TheInput().actions.size());
  return code >= 0 && code < count ? code : -1;
}

// A game key as the game sees it changes. While a demo plays, the
// device's keys do not reach the game, but "back" ends the playback.
void GameKey(const Action& action, bool down) {
  if (demo::Playing()) {
    if (down && action.name == "back") device::Exit(0);
    return;
  }
  KeyEvent(action.game_key, down);
}

// The player's pause: shown at once, stood still in at the next Flip or
// Delay.
void TogglePause() {
  Input& input = TheInput();
  input.paused = !input.paused;
  demo::RecordPause(input.paused);
  device::ShowPaused(input.paused);
}

// The platform's switches, at the press of their control.
void Switch(const Action& action) {
  if (action.does == Does::kFullScreen) device::ToggleFullScreen();
  if (action.does == Does::kPause) TogglePause();
  if (action.does == Does::kMute) {
    SetMuted(!Muted());
    NoteMute(Muted());
  }
}

void Press(const Control& control, bool alt) {
  Input& input = TheInput();
  const int index = ActionOf(control, alt);
  if (index < 0 || !input.holding.emplace(control, index).second) return;
  const Action& action = input.actions[index];
  if (action.does != Does::kGameKey) return Switch(action);
  const int key = action.game_key;
  if (key >= 1 && key <= 255 && ++input.holders[key] == 1)
    GameKey(action, true);
}

void Release(const Control& control) {
  Input& input = TheInput();
  const auto held = input.holding.find(control);
  if (held == input.holding.end()) return;
  const Action& action = input.actions[held->second];
  input.holding.erase(held);
  const int key = action.game_key;
  if (action.does == Does::kGameKey && key >= 1 && key <= 255 &&
      --input.holders[key] == 0)
    GameKey(action, false);
}

void Hold(const Control& control, bool down, bool alt = false) {
  if (down)
    Press(control, alt);
  else
    Release(control);
}

void LetGoOf(int source) {
  Input& input = TheInput();
  std::vector<Control> held;
  for (const auto& [control, action] : input.holding)
    if (std::get<0>(control) == source) held.push_back(control);
  for (const Control& control : held) Release(control);
}

void Stick(int source, int value) {
  const int left = static_cast<int>(controls::Pad::kStickLeft);
  const int right = static_cast<int>(controls::Pad::kStickRight);
  Hold({source, Kind::kPadButton, left}, value < -kStickDeadZone);
  Hold({source, Kind::kPadButton, right}, value > kStickDeadZone);
}

void Key(const Event& event) {
  if (event.code < 1 || event.code > 255) return;
  Hold({event.source, Kind::kKey, event.code}, event.value != 0, event.alt);
}

void Focus(bool focused) {
  Input& input = TheInput();
  if (input.focused == focused) return;
  input.focused = focused;
  demo::RecordFocus(focused);
}

void Take(const Event& event) {
  switch (event.kind) {
    case Kind::kKey:
      return Key(event);
    case Kind::kPadButton:
    case Kind::kTouch:
      return Hold({event.source, event.kind, event.code}, event.value != 0);
    case Kind::kPadStick:
      return Stick(event.source, event.value);
    case Kind::kGone:
      return LetGoOf(event.source);
    case Kind::kFocus:
      return Focus(event.value != 0);
    case Kind::kClose:
      if (!TheInput().closed) TheInput().closed_at = device::Now();
      TheInput().closed = true;
      return;
  }
}

void EndIfClosed() {
  if (!TheInput().closed) return;
  demo::RecordClose();
  device::EndForClose();
}

}  // namespace

void PostEvent(const Event& event) { TheInput().queue.push_back(event); }

void UseControls(std::span<const controls::Action> actions) {
  Input& input = TheInput();
  std::vector<Control> held;
  for (const auto& [control, action] : input.holding) held.push_back(control);
  for (const Control& control : held) Release(control);
  input.actions.assign(actions.begin(), actions.end());
}

std::span<const controls::Action> Controls() { return TheInput().actions; }

int ActionCalled(std::string_view name) {
  const std::vector<Action>& actions = TheInput().actions;
  for (std::size_t i = 0; i < actions.size(); ++i)
    if (actions[i].name == name) return static_cast<int>(i);
  return -1;
}

// Events that one takes may post more (none do yet); each is taken in
// the order it came.
void TakeInput() {
  device::PumpInput();
  Input& input = TheInput();
  std::vector<Event> events;
  events.swap(input.queue);
  for (const Event& event : events) Take(event);
}

void Poll() {
  TakeInput();
  EndIfClosed();
}

void EndIfCloseKeptWaiting() {
  constexpr std::int64_t kLongestWaitUs = 250'000;
  const Input& input = TheInput();
  if (input.closed && device::Now() - input.closed_at > kLongestWaitUs)
    EndIfClosed();
}

// The sound is held while the game stands still; the time of a wait that
// began paused is the pause's.
void BeginBlockingCall() {
  Poll();
  if (!StandingStill()) return;
  device::SoundHold(true);
  Input& input = TheInput();
  const std::int64_t stood_from = device::Now();
  while (StandingStill()) {
    const bool paused = input.paused;
    const std::int64_t from = device::Now();
    device::AwaitInput();
    if (paused) input.paused_us += device::Now() - from;
    Poll();
  }
  input.stood_still_us += device::Now() - stood_from;
  device::SoundHold(false);
}

bool StandingStill() { return !TheInput().focused || TheInput().paused; }
bool Paused() { return TheInput().paused; }
std::int64_t PausedUs() { return TheInput().paused_us; }
std::int64_t StoodStillUs() { return TheInput().stood_still_us; }

}  // namespace core
