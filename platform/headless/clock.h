// The virtual clock of a headless run: where each blocking call of the
// platform (a picture, a sleep, a wait for the timer) returns, held up
// while the script has taken the focus away, or why the run ends in it,
// a close request or the stop time. Pure: the device acts on the answer.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/headless/script.h"

namespace headless {

enum class Ending { kNone, kClose, kUntil };

class VirtualClock {
 public:
  static constexpr std::int64_t kRefreshUs = 16667;  // the display's period

  // `events` in script order; the run stops at `until_us`.
  VirtualClock(const std::vector<Event>& events, std::int64_t until_us);

  std::int64_t now() const { return now_; }

  // The three blocking calls. Each moves now() to where the call returns,
  // or to where the run ends in it, and says which of the two it is.
  Ending Present();                   // to the next refresh
  Ending Sleep(std::int64_t us);      // held by a focus loss first
  Ending WaitUntil(std::int64_t us);  // never held

 private:
  struct Hold {  // the focus is away from `from` until `to`
    std::int64_t from, to;
  };
  static constexpr std::int64_t kNever = INT64_MAX;

  Ending Begin();
  bool Held(std::int64_t* resume);
  Ending EndHeldForGood();
  Ending Return(std::int64_t at);

  std::int64_t now_ = 0;
  std::int64_t until_;
  std::int64_t close_ = kNever;  // the first close request
  std::vector<Hold> holds_;      // in time order, apart from each other
};

}  // namespace headless
