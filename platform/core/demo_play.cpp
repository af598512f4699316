// Playing a demo: each blocking call takes its line from the demo and
// waits on the device's clock for the moment it was recorded at; each key
// query applies the key events recorded for it; each picture is checked
// against its recorded hash. Also the hooks that play and record share.
#include <algorithm>
#include <cinttypes>
#include <cstdio>
#include <memory>
#include <utility>

#include "platform/core/core.h"
#include "platform/core/demo.h"
#include "platform/core/demo_hooks.h"
#include "platform/device.h"

namespace demo {
namespace {

// How late the device may come to a line before the pace gives way.
constexpr std::int64_t kSlackUs = 100'000;

struct Playback {
  std::vector<Line> lines;
  std::size_t next = 0;      // the first line not yet played
  std::int64_t queries = 0;  // key queries since the last blocking call
  std::int64_t pictures = 0;
  std::int64_t late_us = 0;  // how far the device's clock is behind
  Stop stop = nullptr;
  std::string disagreement;     // found by BeforeFlip, told by AfterFlip
  const Line* shown = nullptr;  // the picture line of the Flip under way
};

std::unique_ptr<Playback> playback;

bool IsKey(const Line& line) {
  return line.kind == Kind::kDown || line.kind == Kind::kUp;
}
// Lines that only say where the recorded game stood still.
bool StoodStill(const Line& line) {
  return line.kind == Kind::kBlur || line.kind == Kind::kFocus ||
         line.kind == Kind::kPause || line.kind == Kind::kResume;
}

// Applies the key events at the head of the demo that the key query
// `query` sees (all of them when it is the largest), passing over the
// focus and pause lines, which only say where the recorded game stood
// still.
void ApplyKeys(std::int64_t query) {
  Playback& p = *playback;
  for (; p.next < p.lines.size(); ++p.next) {
    const Line& line = p.lines[p.next];
    if (IsKey(line) && line.query <= query)
      core::ApplyKey(static_cast<int>(line.value), line.kind == Kind::kDown);
    else if (!StoodStill(line))
      return;
  }
}

// Waits for the moment of the demo's clock `us`. A device that stood
// still (a window without the focus) goes on from where it stands rather
// than rushing to catch up; a headless clock is never late.
void PaceTo(std::int64_t us) {
  Playback& p = *playback;
  const std::int64_t now = device::Now();
  if (now > us + p.late_us + kSlackUs) p.late_us = now - us;
  device::WaitUntil(us + p.late_us);
}

// The run ends as the demo does, at the time of its last event.
[[noreturn]] void Finish(const char* how, std::int64_t us) {
  PaceTo(us);
  if (playback->stop) playback->stop(how);
  device::Exit(0);
}

std::string Hex(std::uint64_t hash) {
  char text[17];
  std::snprintf(text, sizeof text, "%016" PRIx64, hash);
  return text;
}

// A line that claims what the game cannot have seen: the demo is bad,
// as if it had been refused when it was read.
[[noreturn]] void Refuse(const Line& line, const std::string& what) {
  std::fprintf(stderr, "demo: line %d: %s\n", line.number, what.c_str());
  std::fflush(stderr);
  device::Exit(2);
}

[[noreturn]] void Disagree(const std::string& what) {
  std::fprintf(stderr, "demo: picture %" PRId64 " at %" PRId64 " us: %s\n",
               playback->pictures, device::Now(), what.c_str());
  std::fflush(stderr);
  device::Exit(3);
}

// The next line but key events that came while the game waited and
// focus and pause lines; none at the demo's end, which ends the run.
const Line& Next() {
  Playback& p = *playback;
  ApplyKeys(INT64_MAX);
  if (p.next == p.lines.size())
    Finish("until", p.lines.empty() ? device::Now() : p.lines.back().us);
  return p.lines[p.next];
}

// The line of the blocking call `call`, which must be of kind `want`;
// a close ends the run instead.
const Line& Expect(Kind want, const char* call) {
  Playback& p = *playback;
  const Line& line = Next();
  if (line.kind == Kind::kClose) Finish("close", line.us);
  if (line.kind != want)
    Disagree(std::string("the game called ") + call + " where the demo has '" +
             std::string(Name(line.kind)) + "'");
  ++p.next;
  p.queries = 0;
  return line;
}

}  // namespace

void StartPlaying(std::vector<Line> lines, Stop stop) {
  playback = std::make_unique<Playback>();
  playback->lines = std::move(lines);
  playback->stop = stop;
}

bool Playing() { return playback != nullptr; }

bool TakeDeviceKey(int scancode, bool down) {
  if (!playback) {
    RecordKey(scancode, down);
    return true;
  }
  return false;
}

void KeyQuery() {
  if (!playback) return RecordQuery();
  ApplyKeys(playback->queries++);
}

// Weighed before the wait: a wait of more ticks than the timer counts
// by the line's time (with the slack of a device come late) would have
// the game catch up for as long.
std::int64_t PlayWait(std::int64_t start_us, std::int64_t period_us,
                      std::int64_t reported) {
  const Line& line = Expect(Kind::kWait, "WaitTimer");
  const std::int64_t elapsed = std::max<std::int64_t>(
      line.us + playback->late_us + kSlackUs - start_us, 0);
  const std::int64_t most = elapsed / period_us - reported;
  if (line.value > most)
    Refuse(line, "a wait of " + std::to_string(line.value) +
                     " ticks, more than the " +
                     std::to_string(std::max<std::int64_t>(most, 0)) +
                     " its timer counts by then");
  PaceTo(line.us);
  return line.value;
}

void PlayDelay(std::int64_t ms) {
  const Line& line = Expect(Kind::kDelay, "Delay");
  PaceTo(line.us);
  if (line.value != ms)
    Disagree("the game called Delay(" + std::to_string(ms) +
             ") where the demo has Delay(" + std::to_string(line.value) + ")");
}

bool BeforeFlip(const std::uint32_t* pixels, std::size_t count, bool vwait) {
  if (!playback) {
    if (Recording()) RecordPicture(core::PictureHash(pixels, count));
    return vwait;
  }
  ++playback->pictures;
  // A close in this Flip: the picture is shown, then the run ends.
  if (Next().kind == Kind::kClose) return false;
  const Line& line = Expect(Kind::kPicture, "Flip");
  playback->shown = &line;
  PaceTo(line.us - line.value);
  std::uint64_t hash = core::PictureHash(pixels, count);
  if (line.hash != hash)
    playback->disagreement =
        "the game drew " + Hex(hash) + ", the demo recorded " + Hex(line.hash);
  return false;  // paced by the demo's clock, not the display
}

void AtEnd() {
  if (!playback) return RecordEnd();
  Playback& p = *playback;
  ApplyKeys(INT64_MAX);
  if (p.next < p.lines.size() && p.lines[p.next].kind == Kind::kEnd)
    PaceTo(p.lines[p.next].us);
}

void AfterFlip() {
  if (!playback) return RecordShown();
  Playback& p = *playback;
  if (!p.disagreement.empty()) Disagree(p.disagreement);
  if (!p.shown) Finish("close", Next().us);
  PaceTo(p.shown->us);  // where the Flip returned
  p.shown = nullptr;
}

}  // namespace demo
