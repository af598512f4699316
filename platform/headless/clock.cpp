// The virtual clock: the script's focus losses as spans of held time, the
// first close request, and the rules by which a blocking call returns.
#include "platform/headless/clock.h"

#include <algorithm>

namespace headless {

VirtualClock::VirtualClock(const std::vector<Event>& events,
                           std::int64_t until_us)
    : until_(until_us) {
  std::int64_t blurred_at = -1;  // -1 while the focus is here
  for (const Event& e : events) {
    std::int64_t us = e.ms * 1000;
    if (e.kind == EventKind::kClose) close_ = std::min(close_, us);
    if (e.kind == EventKind::kBlur && blurred_at < 0) blurred_at = us;
    if (e.kind == EventKind::kFocus && blurred_at >= 0) {
      holds_.push_back({blurred_at, us});
      blurred_at = -1;
    }
  }
  if (blurred_at >= 0) holds_.push_back({blurred_at, kNever});
}

Ending VirtualClock::Present() {
  if (Ending end = Begin(); end != Ending::kNone) return end;
  std::int64_t start = now_;
  if (!Held(&start)) return EndHeldForGood();
  return Return((start / kRefreshUs + 1) * kRefreshUs);
}

Ending VirtualClock::Sleep(std::int64_t us) {
  if (Ending end = Begin(); end != Ending::kNone) return end;
  std::int64_t start = now_;
  if (!Held(&start)) return EndHeldForGood();
  return Return(start + std::max<std::int64_t>(us, 0));
}

Ending VirtualClock::WaitUntil(std::int64_t us) {
  if (Ending end = Begin(); end != Ending::kNone) return end;
  return Return(std::max(now_, us));
}

// A call made once the window was closed, or at or after the stop time,
// ends the run where it stands.
Ending VirtualClock::Begin() {
  if (close_ <= now_) return Ending::kClose;
  if (now_ >= until_) return Ending::kUntil;
  return Ending::kNone;
}

// Moves *resume past every span without focus that it falls in; false
// when one of them never ends.
bool VirtualClock::Held(std::int64_t* resume) {
  for (const Hold& h : holds_) {
    if (*resume < h.from || *resume >= h.to) continue;
    if (h.to == kNever) return false;
    *resume = h.to;
  }
  return true;
}

// Held without a focus to come: a later close ends the run, else the
// stop time does.
Ending VirtualClock::EndHeldForGood() {
  bool closed = close_ != kNever;
  now_ = std::max(now_, closed ? close_ : until_);
  return closed ? Ending::kClose : Ending::kUntil;
}

// A close request made before the call would return ends the run at the
// moment it came; otherwise the call returns at `at`.
Ending VirtualClock::Return(std::int64_t at) {
  if (close_ <= at) {
    now_ = std::max(now_, close_);
    return Ending::kClose;
  }
  now_ = at;
  return Ending::kNone;
}

}  // namespace headless
