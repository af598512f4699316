// The fake device: every function of platform/device.h, recording its
// calls in fake::TheDevice().
#include "tests/platform/fake_device.h"

#include <algorithm>

#include "platform/core/core.h"
#include "platform/device.h"

namespace fake {

// Holds the one record behind the device functions below: they note their arguments in it and
// answer from fields the test has set. Input runs the other way, from the queued keys and events
// into core::PostEvent when the core pumps or awaits. The calls that end the program throw
// fake::Exited, which unwinds through the core to the test.
Device& TheDevice() {
  static Device device;
  return device;
}

// Assigns over the same object, so references taken earlier stay good.
void Reset() { TheDevice() = Device{}; }

}  // namespace fake

namespace device {

using fake::TheDevice;

bool Open(const std::string& title, int, int) {
  ++TheDevice().opens;
  TheDevice().titles.push_back("open " + title);
  return TheDevice().open_result;
}

void SetTitle(const std::string& title) {
  TheDevice().titles.push_back("set " + title);
}

void Present(const std::uint32_t* pixels, int, int, bool vwait) {
  ++TheDevice().presents;
  // Keeps the pointer, not a copy: later drawing shows through it.
  TheDevice().presented = pixels;
  TheDevice().vwait = vwait;
}

std::int64_t Now() { return TheDevice().now; }

void WaitUntil(std::int64_t until) {
  TheDevice().waits.push_back(until);
  // The clock never goes back: at 900, waiting until 500 leaves 900.
  if (!TheDevice().frozen) TheDevice().now = std::max(TheDevice().now, until);
}

void Sleep(std::int64_t us) {
  TheDevice().sleeps.push_back(us);
  // Moves the clock even when frozen is set.
  TheDevice().now += us;
}

void PumpInput() {
  ++TheDevice().pumps;
  std::vector<std::pair<int, bool>> keys;
  // Emptied before posting, so each key arrives in one pump only.
  keys.swap(TheDevice().keys);
  for (auto [code, down] : keys)
    core::PostEvent({core::Event::Kind::kKey, core::kKeyboard, code, down});
  std::vector<core::Event> events;
  events.swap(TheDevice().events);
  for (const core::Event& event : events) core::PostEvent(event);
}

void AwaitInput() {
  fake::Device& device = TheDevice();
  ++device.awaits;
  // With nothing queued, no event could end the wait, so the test is ended instead.
  if (device.awaited.empty()) throw fake::Exited{-1};
  // Moved before posting, so the core meets the events at the later time: a wait begun at 30000
  // gets them at 40000.
  device.now += device.await_us;
  for (const core::Event& event : device.awaited) core::PostEvent(event);
  device.awaited.clear();
}

void ToggleFullScreen() { ++TheDevice().full_screen_toggles; }
void ShowPaused(bool paused) { TheDevice().paused_shown.push_back(paused); }
void SoundHold(bool hold) { TheDevice().sound_holds.push_back(hold); }
void SoundVolume(float volume) { TheDevice().volumes.push_back(volume); }

core::Stored ReadSettings(std::string& text, std::string& where) {
  text = TheDevice().settings;
  where = "fake-settings";
  return TheDevice().stored;
}

std::string WriteSettings(const std::string& text) {
  TheDevice().written_settings.push_back(text);
  return "";
}

void EndForClose() {
  TheDevice().ended_for_close = true;
  // Thrown directly, without the core::Leaving call that Exit makes.
  throw fake::Exited{0};
}

int SoundLoad(const std::string& file, const std::string& bytes) {
  int sample = TheDevice().next_sample++;
  TheDevice().sounds.push_back({"load", sample, file, false, 0});
  TheDevice().loaded_bytes = bytes;
  return sample;
}

void SoundPlay(int sample, const std::string& file, bool loop, int play,
               float level) {
  TheDevice().sounds.push_back({"play", sample, file, loop, play});
  TheDevice().levels.push_back(level);
}

void SoundStop(const std::string& file, int play) {
  TheDevice().sounds.push_back({"stop", 0, file, false, play});
}

void ErrorBox(const std::string& message) {
  TheDevice().error_boxes.push_back(message);
}

// The test sees the status core::Leaving returns, which is worked out before the throw.
void Exit(int status) { throw fake::Exited{core::Leaving(status)}; }

}  // namespace device
