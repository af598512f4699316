// The window benchmark's reading of the SDL device's timing log: the tick
// rate and the picture intervals of the main loop, from logs written the
// way the device writes them (WaitTimer's wait, the picture, Present's
// own pacing wait), with the game's pauses and a new timer in between.
#include "bench/timing.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>

#include "tests/e2e/process.h"

namespace bench {
namespace {

class LogWriter {
 public:
  // One main loop of `length` us: a timer of `period` us made at `start`,
  // a picture every `picture` us at best. WaitTimer sleeps to the next
  // tick when none is due; Present then sleeps to the next refresh.
  void Loop(std::int64_t start, std::int64_t length, std::int64_t period,
            std::int64_t picture) {
    std::int64_t reported = 0;
    for (std::int64_t pass = start + 3000; pass < start + length;) {
      std::int64_t wait = pass;
      std::int64_t due = (wait - start) / period;
      if (due <= reported) {
        due = reported + 1;
        wait = start + due * period;
      }
      Line("woke", wait);
      ticks_ += due - reported;
      reported = due;
      const std::int64_t shown = wait + 1500;
      Line("shown", shown);
      const std::int64_t next = std::max(shown, pass + picture);
      if (next > shown) Line("woke", next);  // Present's own wait
      pass = next;
    }
  }

  // A pause of the game (warp-in, sheet message): pictures and Delays,
  // no timer.
  void Pause(std::int64_t start, std::int64_t length) {
    for (std::int64_t t = start; t < start + length; t += 16667) {
      Line("woke", t);
      Line("shown", t + 1000);
    }
  }

  std::vector<LogLine> Read() {
    e2e::TempDir dir;
    const std::string file = dir.path() + "/timing.log";
    std::ofstream(file) << text_;
    return ReadTimingLog(file);
  }

 private:
  void Line(const char* kind, std::int64_t us) {
    text_ += std::string(kind) + " " + std::to_string(us) + " " +
             std::to_string(ticks_) + "\n";
  }

  std::string text_;
  std::int64_t ticks_ = 0;
};

struct Case {
  std::int64_t period_us;   // the timer's period
  std::int64_t picture_us;  // the pictures' period in the main loop
};

void PrintTo(const Case& c, std::ostream* out) {
  *out << "ticks every " << c.period_us << " us, pictures every "
       << c.picture_us << " us";
}

class TimingLogTest : public testing::TestWithParam<Case> {};

TEST_P(TimingLogTest, TickRateAndIntervalsOfTheMainLoopOnly) {
  const Case c = GetParam();
  LogWriter log;
  const std::int64_t t0 = 5'000'000'000;
  log.Pause(t0, 1'000'000);  // the title screen and the warp-in
  log.Loop(t0 + 1'000'000, 20'000'000, c.period_us, c.picture_us);
  log.Pause(t0 + 21'000'000, 2'000'000);  // a sheet message
  // A new timer whose ticks fall between the old one's.
  log.Loop(t0 + 23'007'000, 20'000'000, c.period_us, c.picture_us);
  const std::vector<LogLine> lines = log.Read();
  ASSERT_FALSE(lines.empty());

  const double expected = 1e6 / double(c.period_us);
  EXPECT_NEAR(TicksPerSecond(lines, 0, t0 * 2), expected, expected * 1e-4);
  const Intervals intervals = PictureIntervals(lines, 0, t0 * 2);
  const double longest_ms = double(std::max(c.period_us, c.picture_us)) / 1000;
  EXPECT_LE(intervals.longest_ms, longest_ms + 0.001)
      << "a pause counted as an interval of the main loop";
  EXPECT_GE(intervals.median_ms, double(c.picture_us) / 1000 - 0.001);
  EXPECT_LE(intervals.p99_ms, intervals.longest_ms);
}

// Pictures faster than ticks (WaitTimer sleeps), slower (some passes run
// two ticks), and a timer of another rate.
INSTANTIATE_TEST_SUITE_P(Rates, TimingLogTest,
                         testing::Values(Case{16000, 10000}, Case{16000, 16667},
                                         Case{16000, 33333},
                                         Case{20000, 16667}));

TEST(TimingLog, OutsideTheSpanNothingCounts) {
  LogWriter log;
  log.Loop(1'000'000, 2'000'000, 16000, 16667);
  const std::vector<LogLine> lines = log.Read();
  EXPECT_EQ(TicksPerSecond(lines, 10'000'000, 20'000'000), 0);
  EXPECT_EQ(PictureIntervals(lines, 10'000'000, 20'000'000).longest_ms, 0);
}

}  // namespace
}  // namespace bench
