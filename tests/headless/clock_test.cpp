// The virtual clock: where each blocking call returns, how a lost focus
// holds pictures and sleeps but not timer waits, and how a close request
// or the stop time ends the run inside a call.
#include "platform/headless/clock.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/headless/script.h"

namespace headless {
namespace {

// Drives VirtualClock through a table of cases and checks, after each blocking call, the time it
// returned at and whether it ended the run. Each case has a script of focus and close events, a
// stop time and a list of steps. The one test parses the script, builds a fresh clock from it and
// makes the calls in order, so each step starts at the time the step before it left.
enum class Call { kPresent, kSleep, kWaitUntil };

struct Step {
  Call call;
  // Present takes no time, so its steps hold 0 here.
  std::int64_t us;  // Sleep's length or WaitUntil's time
  // The clock's time once the call has returned, counted from the start of the run and not from
  // the step before.
  std::int64_t now;
  Ending ending = Ending::kNone;
};

struct ClockCase {
  const char* what;
  const char* script;
  std::int64_t until_ms;
  std::vector<Step> steps;
};

constexpr Call P = Call::kPresent, S = Call::kSleep, W = Call::kWaitUntil;
constexpr Ending kClose = Ending::kClose, kUntil = Ending::kUntil;

// Script times and until_ms are in milliseconds, step times in microseconds. Refreshes fall on
// multiples of 16667: a picture made at 66668, itself the fourth, returns at the fifth, 83335. A
// picture held until 300000 returns at the eighteenth, 300006.
const ClockCase kCases[] = {
    {"pictures go to the next refresh, strictly after now",
     "",
     5000,
     {{P, 0, 16667},
      {P, 0, 33334},
      {S, 1000, 34334},
      {P, 0, 50001},
      {W, 66668, 66668},
      {P, 0, 83335},
      {W, 10, 83335},
      {S, 0, 83335},
      {S, -5, 83335}}},
    {"a lost focus holds a picture or a sleep made while it lasts",
     "100 blur\n300 focus\n",
     5000,
     {{W, 99999, 99999},
      {P, 0, 100002},  // began with the focus still here
      {S, 1000, 301000},
      {W, 100000, 301000},
      {P, 0, 316673}}},
    {"the hold begins at the blur itself and ends at the focus",
     "100 blur\n300 focus\n",
     5000,
     {{W, 100000, 100000}, {P, 0, 300006}, {W, 300000, 300006}}},
    {"a timer wait is never held",
     "100 blur\n300 focus\n",
     5000,
     {{W, 150000, 150000}, {W, 250000, 250000}, {S, 0, 300000}}},
    {"blurs in a row count from the first; a focus after a focus is nothing",
     "10 focus\n100 blur\n200 blur\n300 focus\n400 focus\n",
     5000,
     {{W, 150000, 150000},
      {S, 0, 300000},
      {W, 350000, 350000},
      {S, 0, 350000}}},
    {"a blur at the very time of the focus holds on",
     "100 blur\n200 focus\n200 blur\n300 focus\n",
     5000,
     {{W, 150000, 150000}, {S, 7, 300007}}},
    {"a blur and a focus at one time hold nothing",
     "100 blur\n100 focus\n",
     5000,
     {{W, 100000, 100000}, {S, 7, 100007}}},
    {"a blur for good ends the run at the stop time",
     "100 blur\n",
     1000,
     {{W, 200000, 200000}, {S, 5, 1000000, kUntil}}},
    {"a blur for good ends the run at a close even after the stop time",
     "100 blur\n2000 close\n",
     1000,
     {{P, 0, 16667}, {W, 100000, 100000}, {P, 0, 2000000, kClose}}},
    {"a close ends the call that would return at or after it",
     "50 close\n",
     5000,
     {{P, 0, 16667}, {P, 0, 33334}, {P, 0, 50000, kClose}}},
    {"a close ends a sleep at its own time",
     "50 close\n",
     5000,
     {{S, 60000, 50000, kClose}}},
    {"a close ends a timer wait that reaches it",
     "50 close\n",
     5000,
     {{W, 49999, 49999}, {W, 50000, 50000, kClose}}},
    {"a close at start-up ends the first call",
     "0 close\n",
     0,
     {{P, 0, 0, kClose}}},
    {"the first close counts",
     "40 close\n30000 close\n",
     5000,
     {{S, 100000, 40000, kClose}}},
    {"a close during a hold ends the run when it comes",
     "100 blur\n200 close\n300 focus\n",
     5000,
     {{W, 150000, 150000}, {P, 0, 200000, kClose}}},
    {"the run stops at the first call at or after the stop time",
     "",
     100,
     {{W, 99999, 99999},
      {S, 50000, 149999},  // began before the stop time: completes
      {P, 0, 149999, kUntil}}},
    {"a call that ends at the stop time completes; the next one stops",
     "",
     100,
     {{W, 100000, 100000}, {W, 200000, 100000, kUntil}}},
    {"a stop time of 0 ends the first call", "", 0, {{P, 0, 0, kUntil}}},
    {"a hold that began before the stop time completes",
     "50 blur\n500 focus\n",
     100,
     {{W, 60000, 60000}, {S, 0, 500000}, {S, 0, 500000, kUntil}}},
};

std::string Name(Call call) {
  return call == P ? "Present" : call == S ? "Sleep" : "WaitUntil";
}

TEST(VirtualClockTest, FollowsTheRulesOfEveryBlockingCall) {
  for (const ClockCase& c : kCases) {
    ScriptResult script = ParseScript(c.script);
    ASSERT_TRUE(script.ok()) << c.what << ": " << script.error;
    // A new clock for every case, so no time or hold carries over; the stop time is turned into
    // microseconds here.
    VirtualClock clock(script.events, c.until_ms * 1000);
    int number = 0;
    for (const Step& step : c.steps) {
      ++number;
      Ending ending = step.call == P   ? clock.Present()
                      : step.call == S ? clock.Sleep(step.us)
                                       : clock.WaitUntil(step.us);
      // The time is checked for a call that ends the run too. With a close at 50 ms, the picture
      // due at 50001 must leave the clock at 50000.
      EXPECT_EQ(clock.now(), step.now)
          << c.what << ", step " << number << ": " << Name(step.call);
      EXPECT_EQ(ending, step.ending)
          << c.what << ", step " << number << ": " << Name(step.call);
      // Comes after both checks, so an ending that was not expected is reported once, and the
      // clock is not called again after the run has ended.
      if (ending != Ending::kNone) break;
    }
  }
}

}  // namespace
}  // namespace headless
