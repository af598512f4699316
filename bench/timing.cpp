// Reading the timing log and the statistics over it.
#include "bench/timing.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <limits>
#include <sstream>

namespace bench {
namespace {

// A longer gap between two passes ends a stretch: the timer was paused
// (warp-in, sheet message, game over) or made anew.
constexpr std::int64_t kStretchGapUs = 100'000;

// The log's time of a wait's end comes a little before the timer reads
// the clock: microseconds, more when the process is preempted there.
constexpr double kSlackUs = 200;

// One pass of the main loop: its WaitTimer's return, its picture shown,
// and the ticks reported by then.
struct Pass {
  double wait_us;
  double shown_us;
  double ticks;
};

using Stretch = std::vector<Pass>;

// The passes of the main loop within the span, in stretches.
std::vector<Stretch> Stretches(const std::vector<LogLine>& log,
                               std::int64_t from_us, std::int64_t to_us) {
  std::vector<Stretch> stretches;
  const LogLine* wait = nullptr;
  for (const LogLine& line : log) {
    if (!line.shown) {
      wait = &line;
      continue;
    }
    if (wait && line.ticks > wait->ticks && wait->us >= from_us &&
        line.us <= to_us) {
      if (stretches.empty() ||
          wait->us - stretches.back().back().wait_us > kStretchGapUs)
        stretches.emplace_back();
      stretches.back().push_back(
          {double(wait->us), double(line.us), double(line.ticks)});
    }
    wait = nullptr;
  }
  return stretches;
}

// The least-squares slope of ticks over time within each stretch, in
// ticks per microsecond: a first guess, off by a part of a tick at each
// stretch's ends.
double Slope(const std::vector<Stretch>& stretches) {
  double sxy = 0, sxx = 0;
  for (const Stretch& stretch : stretches) {
    double mean_us = 0, mean_ticks = 0;
    for (const Pass& p : stretch) {
      mean_us += p.wait_us / double(stretch.size());
      mean_ticks += p.ticks / double(stretch.size());
    }
    for (const Pass& p : stretch) {
      sxy += (p.wait_us - mean_us) * (p.ticks - mean_ticks);
      sxx += (p.wait_us - mean_us) * (p.wait_us - mean_us);
    }
  }
  return sxx > 0 ? sxy / sxx : 0;
}

// A timer of `period` us made at some time c reports floor((w - c) /
// period) ticks at time w. How much room the passes leave for c in the
// tightest stretch; negative when no c fits one of them.
double Room(const std::vector<Stretch>& stretches, double period) {
  double room = std::numeric_limits<double>::infinity();
  for (const Stretch& stretch : stretches) {
    double lowest = -std::numeric_limits<double>::infinity();
    double highest = std::numeric_limits<double>::infinity();
    for (const Pass& p : stretch) {
      const double n = p.ticks - stretch.front().ticks;
      lowest = std::max(lowest, p.wait_us - (n + 1) * period);
      highest = std::min(highest, p.wait_us + kSlackUs - n * period);
    }
    room = std::min(room, highest - lowest);
  }
  return room;
}

// The period that fits every pass with the most room, searched within
// 1 % of `guess` (Room is concave in the period); 0 when none fits.
double FittingPeriod(const std::vector<Stretch>& stretches, double guess) {
  double low = guess * 0.99, high = guess * 1.01;
  for (int step = 0; step < 200; ++step) {
    const double a = low + (high - low) / 3, b = high - (high - low) / 3;
    if (Room(stretches, a) < Room(stretches, b))
      low = a;
    else
      high = b;
  }
  const double best = (low + high) / 2;
  return Room(stretches, best) > 0 ? best : 0;
}

}  // namespace

std::vector<LogLine> ReadTimingLog(const std::string& file) {
  std::vector<LogLine> log;
  std::ifstream in(file);
  std::string kind;
  LogLine line;
  while (in >> kind >> line.us >> line.ticks) {
    line.shown = kind == "shown";
    log.push_back(line);
  }
  return log;
}

double TicksPerSecond(const std::vector<LogLine>& log, std::int64_t from_us,
                      std::int64_t to_us) {
  const std::vector<Stretch> stretches = Stretches(log, from_us, to_us);
  const double slope = Slope(stretches);
  if (slope <= 0) return 0;
  const double period = FittingPeriod(stretches, 1 / slope);
  return 1e6 / (period > 0 ? period : 1 / slope);
}

Intervals PictureIntervals(const std::vector<LogLine>& log,
                           std::int64_t from_us, std::int64_t to_us) {
  std::vector<double> ms;
  for (const auto& stretch : Stretches(log, from_us, to_us)) {
    for (std::size_t i = 1; i < stretch.size(); ++i)
      ms.push_back((stretch[i].shown_us - stretch[i - 1].shown_us) / 1000);
  }
  if (ms.empty()) return {};
  std::sort(ms.begin(), ms.end());
  const std::size_t p99 =
      std::min(ms.size() - 1, std::size_t(std::ceil(0.99 * ms.size())) - 1);
  return {ms[ms.size() / 2], ms[p99], ms.back()};
}

}  // namespace bench
