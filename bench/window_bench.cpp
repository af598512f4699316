// The real program on Xvfb at 1280 x 800, built with the SDL device's
// timing log: ten seconds on the title screen, then a minute of scripted
// play. From the log: the game's tick rate, the intervals between
// pictures and the time from start to the first picture. From /proc: the
// CPU seconds per wall second on the title screen and in play, and the
// peak resident memory.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <sstream>
#include <thread>

#include "bench/timing.h"
#include "tests/e2e/game.h"
#include "tests/e2e/xserver.h"

namespace bench {
namespace {

using std::chrono::milliseconds;
using std::chrono::seconds;
using Clock = std::chrono::steady_clock;

constexpr seconds kTitle(10);
constexpr seconds kPlay(60);

std::int64_t MonotonicUs(Clock::time_point t) {
  return std::chrono::duration_cast<std::chrono::microseconds>(
             t.time_since_epoch())
      .count();
}

// The process's user and system time so far, from /proc/PID/stat (fields
// 14 and 15, counted after the parenthesised command name).
double CpuSeconds(pid_t pid) {
  const std::string stat =
      e2e::ReadFile("/proc/" + std::to_string(pid) + "/stat");
  std::istringstream fields(stat.substr(stat.rfind(')') + 2));
  std::string skip;
  for (int field = 3; field < 14; ++field) fields >> skip;
  long long user = 0, system = 0;
  fields >> user >> system;
  return double(user + system) / double(sysconf(_SC_CLK_TCK));
}

// The process's peak resident set (VmHWM), in MiB.
double PeakRssMib(pid_t pid) {
  std::istringstream status(
      e2e::ReadFile("/proc/" + std::to_string(pid) + "/status"));
  std::string line;
  while (std::getline(status, line)) {
    if (line.rfind("VmHWM:", 0) == 0) return std::stod(line.substr(6)) / 1024;
  }
  return 0;
}

struct Sample {
  Clock::time_point at;
  double cpu;
};

Sample Take(pid_t pid) { return {Clock::now(), CpuSeconds(pid)}; }

double CpuPerWall(const Sample& a, const Sample& b) {
  return (b.cpu - a.cpu) / std::chrono::duration<double>(b.at - a.at).count();
}

// A player's minute: runs left and right, fires, and presses Space now
// and then so that a game lost meanwhile starts again.
void Play(const e2e::XServer& x, Clock::duration length) {
  const Clock::time_point end = Clock::now() + length;
  for (int round = 0; Clock::now() < end; ++round) {
    const char* side = round % 2 ? "a" : "s";
    x.KeyDown(side);
    for (int shot = 0; shot < 4; ++shot) x.Tap("Return");
    x.KeyUp(side);
    if (round % 8 == 7) x.Tap("space");
  }
}

// Escape until the program ends: it leaves the game, then the title.
bool Quit(const e2e::XServer& x, e2e::Game& game) {
  for (int tries = 0; tries < 15; ++tries) {
    x.Tap("Escape");
    if (game.process().Wait(milliseconds(600))) return true;
  }
  return false;
}

// What one session gave: when it started, the CPU samples around the
// title screen and the play, the peak memory, and the timing log.
struct Session {
  Clock::time_point started;
  Sample title_from, title_to, play_from, play_to;
  double peak_rss_mib = 0;
  std::vector<LogLine> log;
};

// The game started, a while on the title screen, Space, the minute of
// play, then Escape until it ends.
Session RunSession() {
  e2e::XServer x(1280, 800);
  e2e::GameFolder folder;
  e2e::GameOptions options;
  options.env = {"ZELMARIS_TIMING_LOG=" + folder.Asset("timing.log")};
  Session s;
  s.started = Clock::now();
  e2e::Game game(x, folder, options);
  const pid_t pid = game.process().pid();
  game.Window();
  std::this_thread::sleep_for(seconds(1));
  s.title_from = Take(pid);
  std::this_thread::sleep_for(kTitle);
  s.title_to = Take(pid);
  x.Tap("space");
  std::this_thread::sleep_for(milliseconds(1500));  // the warp-in
  s.play_from = Take(pid);
  Play(x, kPlay);
  s.play_to = Take(pid);
  s.peak_rss_mib = PeakRssMib(pid);
  if (!Quit(x, game)) throw std::runtime_error("the game did not end");
  s.log = ReadTimingLog(folder.Asset("timing.log"));
  return s;
}

void Report(const Session& s, benchmark::State& state) {
  const auto first = std::find_if(s.log.begin(), s.log.end(),
                                  [](const LogLine& l) { return l.shown; });
  if (first == s.log.end())
    throw std::runtime_error("no picture in the timing log: a bench build?");
  const std::int64_t from = MonotonicUs(s.play_from.at);
  const std::int64_t to = MonotonicUs(s.play_to.at);
  const Intervals intervals = PictureIntervals(s.log, from, to);
  state.counters["ticks_per_s"] = TicksPerSecond(s.log, from, to);
  state.counters["interval_median_ms"] = intervals.median_ms;
  state.counters["interval_p99_ms"] = intervals.p99_ms;
  state.counters["interval_longest_ms"] = intervals.longest_ms;
  state.counters["cpu_title"] = CpuPerWall(s.title_from, s.title_to);
  state.counters["cpu_play"] = CpuPerWall(s.play_from, s.play_to);
  state.counters["peak_rss_mib"] = s.peak_rss_mib;
  state.counters["first_picture_ms"] =
      double(first->us - MonotonicUs(s.started)) / 1000;
}

void BM_RealWindow(benchmark::State& state) {
  for (auto _ : state) {
    const Session session = RunSession();
    state.SetIterationTime(
        std::chrono::duration<double>(session.play_to.at - session.play_from.at)
            .count());
    Report(session, state);
  }
}

void BM_RealWindowGuarded(benchmark::State& state) {
  try {
    BM_RealWindow(state);
  } catch (const std::exception& e) {
    state.SkipWithError(e.what());
  }
}

BENCHMARK(BM_RealWindowGuarded)
    ->Name("BM_RealWindow")
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kSecond);

}  // namespace
}  // namespace bench
