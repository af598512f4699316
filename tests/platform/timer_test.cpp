// Timers and Delay on the fake clock: the period in whole milliseconds,
// one tick per period, every missed tick after a stall, and the wait that
// is always made even when its time has passed.
#include <gtest/gtest.h>

#include "platform/core/core.h"
#include "platform/platform.h"
#include "tests/platform/fake_device.h"
#include "tests/platform/fixtures.h"

namespace {

class Timers : public fixtures::CoreTest {
 protected:
  fake::Device& clock = fake::TheDevice();
};

TEST_F(Timers, PeriodIsWholeMillisecondsOfTheRate) {
  struct Case {
    int hertz;
    std::int64_t period;
  } cases[] = {{60, 16000},  {30, 33000},  {7, 142000},
               {1000, 1000}, {1, 1000000}, {3000, 1000}};
  for (const Case& c : cases) {
    clock.now = 5000;
    int timer = CreateTimer(c.hertz);
    ASSERT_NE(timer, 0);
    EXPECT_EQ(WaitTimer(timer), 1) << c.hertz << " Hz";
    EXPECT_EQ(clock.waits.back(), 5000 + c.period) << c.hertz << " Hz";
    FreeTimer(timer);
  }
}

TEST_F(Timers, ReportsOneTickPerPeriodAndAllTicksMissed) {
  clock.now = 1000;
  int timer = CreateTimer(60);
  std::int64_t before = core::TicksReported();
  EXPECT_EQ(WaitTimer(timer), 1);  // waits to 17000
  EXPECT_EQ(clock.now, 17000);
  clock.now += 5000;  // part of a period: still waits
  EXPECT_EQ(WaitTimer(timer), 1);
  EXPECT_EQ(clock.waits.back(), 33000);
  clock.now = 1000 + 7 * 16000 + 15999;  // a stall past tick 7
  std::size_t waits = clock.waits.size();
  EXPECT_EQ(WaitTimer(timer), 5);
  ASSERT_EQ(clock.waits.size(), waits + 1);  // waited, though the time passed
  EXPECT_EQ(clock.waits.back(), 1000 + 3 * 16000);
  EXPECT_EQ(clock.now, 1000 + 7 * 16000 + 15999);  // and returned at once
  EXPECT_EQ(WaitTimer(timer), 1);
  EXPECT_EQ(clock.waits.back(), 1000 + 8 * 16000);
  EXPECT_EQ(core::TicksReported() - before, 1 + 1 + 5 + 1);
  FreeTimer(timer);
}

TEST_F(Timers, ReportsATickEvenWhenTheWaitEndsEarly) {
  int timer = CreateTimer(60);
  clock.frozen = true;  // a device whose clock has not reached the tick
  EXPECT_EQ(WaitTimer(timer), 1);
  EXPECT_EQ(WaitTimer(timer), 1);
  EXPECT_EQ(clock.waits, (std::vector<std::int64_t>{16000, 32000}));
  clock.frozen = false;
  clock.now = 40000;  // ticks 1 and 2 were reported already
  EXPECT_EQ(WaitTimer(timer), 1);
  EXPECT_EQ(clock.now, 48000);
  FreeTimer(timer);
}

TEST_F(Timers, TimersRunApartAndFreedOnesAreInert) {
  int a = CreateTimer(60);
  clock.now = 8000;
  int b = CreateTimer(60);
  EXPECT_NE(a, b);
  EXPECT_EQ(WaitTimer(b), 1);
  EXPECT_EQ(clock.now, 24000);
  EXPECT_EQ(WaitTimer(a), 1);  // a's first tick, at 16000, has passed
  FreeTimer(a);
  std::size_t waits = clock.waits.size();
  EXPECT_EQ(WaitTimer(a), 0);
  EXPECT_EQ(clock.waits.size(), waits);
  FreeTimer(a);  // twice: nothing happens
  EXPECT_EQ(WaitTimer(b), 1);
  FreeTimer(b);
  EXPECT_EQ(CreateTimer(0), 0);
  EXPECT_EQ(CreateTimer(-60), 0);
}

TEST_F(Timers, DelaySleepsItsMilliseconds) {
  Delay(2000);
  Delay(0);
  Delay(-5);
  EXPECT_EQ(clock.sleeps, (std::vector<std::int64_t>{2000000, 0, 0}));
  EXPECT_EQ(clock.now, 2000000);
}

}  // namespace
