// The real program on Xvfb, measured from outside beside a minimal SDL2
// program (zelmaris-reference) as a player meets them: the time from exec
// to the title screen on screen (the reference: to its first picture),
// polling the X server, in turns; the CPU of the process and of the X
// server on the title screen and in a stretch of play with a player's
// keys, at 1280 x 800 and 3840 x 2160, the game and the reference at the
// same time, each on an X server of its own, in rounds that alternate
// which starts first, so that the machine's load falls on both alike;
// resident memory and threads; and, from the game's timing log, its tick
// rate and the intervals between pictures.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <thread>

#include "bench/screen.h"
#include "bench/timing.h"
#include "tests/e2e/game.h"
#include "tests/e2e/xserver.h"

namespace bench {
namespace {

using std::chrono::milliseconds;
using std::chrono::seconds;
using Clock = std::chrono::steady_clock;

constexpr int kStarts = 5;  // start-ups timed of each
constexpr int kRounds = 5;  // side-by-side rounds of CPU
constexpr seconds kSettle(1);
constexpr seconds kStill(10);
constexpr seconds kPlay(10);

std::int64_t MonotonicUs(Clock::time_point t) {
  return std::chrono::duration_cast<std::chrono::microseconds>(
             t.time_since_epoch())
      .count();
}

// The CPU seconds so far of a process and of the X server.
struct Sample {
  Clock::time_point at;
  double cpu, server_cpu;
};

Sample Take(pid_t pid, const e2e::XServer& x) {
  return {Clock::now(), CpuSeconds(pid), CpuSeconds(x.Pid())};
}

// CPU seconds per second between two samples, of the process and of the
// X server.
struct Load {
  double cpu = 0, server_cpu = 0;
};

Load Between(const Sample& a, const Sample& b) {
  const double wall = std::chrono::duration<double>(b.at - a.at).count();
  return {(b.cpu - a.cpu) / wall, (b.server_cpu - a.server_cpu) / wall};
}

// A player's while on every server at once: runs left and right, fires,
// and presses Space now and then so that a game lost meanwhile starts
// again.
void Play(const std::vector<const e2e::XServer*>& servers,
          Clock::duration length) {
  const auto all = [&](auto key) {
    for (const e2e::XServer* x : servers) key(*x);
  };
  const Clock::time_point end = Clock::now() + length;
  for (int round = 0; Clock::now() < end; ++round) {
    const char* side = round % 2 ? "a" : "s";
    all([&](const e2e::XServer& x) { x.KeyDown(side); });
    for (int shot = 0; shot < 4; ++shot)
      all([](const e2e::XServer& x) { x.Tap("Return"); });
    all([&](const e2e::XServer& x) { x.KeyUp(side); });
    if (round % 8 == 7) all([](const e2e::XServer& x) { x.Tap("space"); });
  }
}

// Escape until the program ends: it leaves the game, then the title.
void Quit(const e2e::XServer& x, e2e::Process& program) {
  for (int tries = 0; tries < 15; ++tries) {
    x.Tap("Escape");
    if (program.Wait(milliseconds(600))) return;
  }
  throw std::runtime_error("the program did not end");
}

void Quit(const e2e::XServer& x, e2e::Game& game) { Quit(x, game.process()); }

// The reference covering the screen by hand, as the game does where no
// window manager runs; or, with `sdl_full_screen`, asking SDL for full
// screen as a minimal program does (on a server without a window
// manager SDL then waits for an answer, and the window keeps its first
// size: fit for timing its start, not its load).
std::unique_ptr<e2e::Process> StartReference(const e2e::XServer& x,
                                             bool sdl_full_screen = false) {
  e2e::Spawn spawn({ZELMARIS_REFERENCE});
  if (sdl_full_screen) spawn.argv.push_back("--sdl-full-screen");
  return std::make_unique<e2e::Process>(
      spawn.With(x.DisplayEnv()).Without("SDL_VIDEODRIVER"));
}

// From exec until the screen shows `expected`, asked of the X server
// every millisecond or so: one pixel that is not black is watched, and
// once it is there a grab of the whole screen confirms the picture. The
// time is that of the watched pixel, so that the grab's own length (tens
// of milliseconds on a busy machine) counts for neither program.
template <typename Start>
double MsUntilShown(ScreenReader& screen, const e2e::Image& expected,
                    const Start& start_program, const e2e::XServer& x) {
  int px = 0, py = 0;
  while (expected.At(px, py) == 0) {
    if (++px == expected.width) px = 0, ++py;
  }
  screen.Clear();
  const Clock::time_point start = Clock::now();
  const auto program = start_program();
  const Clock::time_point give_up = start + seconds(10);
  for (;;) {
    const Clock::time_point asked = Clock::now();
    if (screen.At(px, py) == expected.At(px, py) && screen.Shows(expected)) {
      Quit(x, *program);
      return std::chrono::duration<double, std::milli>(asked - start).count();
    }
    if (asked > give_up) throw std::runtime_error("nothing shown");
    std::this_thread::sleep_for(milliseconds(1));
  }
}

// The screen with a width x height rectangle in zelmaris-reference's
// colour at its centre, black around it.
e2e::Image Framed(const e2e::XServer& x, int width, int height) {
  e2e::Image screen{x.width(), x.height(), {}};
  screen.rgb.assign(std::size_t(x.width()) * x.height() * 3, 0);
  const int left = (x.width() - width) / 2, top = (x.height() - height) / 2;
  for (int y = top; y < top + height; ++y) {
    for (int column = left; column < left + width; ++column) {
      std::uint8_t* pixel =
          &screen.rgb[(std::size_t(y) * x.width() + column) * 3];
      pixel[0] = 0x33, pixel[1] = 0x66, pixel[2] = 0x99;
    }
  }
  return screen;
}

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

// Start-up of each, taken in turns so that the machine's load falls on
// all alike: the game to its title screen, the reference to its first
// picture, covering the screen by hand and through SDL's full screen.
void TimeStartUps(const e2e::XServer& x, benchmark::State& state) {
  e2e::GameFolder folder;
  const e2e::Image title =
      e2e::Enlarge(e2e::HeadlessPicture(folder, 1000), x.width(), x.height());
  const e2e::Image covered = Framed(x, x.width(), x.height());
  const e2e::Image sdl_full_screen = Framed(x, 320, 200);
  ScreenReader screen(x.DisplayEnv().substr(8));
  std::vector<double> game, reference, reference_sdl;
  for (int i = 0; i < kStarts; ++i) {
    reference.push_back(MsUntilShown(
        screen, covered, [&] { return StartReference(x); }, x));
    reference_sdl.push_back(MsUntilShown(
        screen, sdl_full_screen, [&] { return StartReference(x, true); }, x));
    game.push_back(MsUntilShown(
        screen, title, [&] { return std::make_unique<e2e::Game>(x, folder); },
        x));
  }
  state.counters["title_ms"] = Median(game);
  state.counters["ref_first_ms"] = Median(reference);
  state.counters["ref_sdl_first_ms"] = Median(reference_sdl);
}

// One program on an X server of its own, as the round measures it.
struct Side {
  const e2e::XServer& x;
  pid_t pid;
};

// The load of each side while `during` runs.
template <typename During>
std::pair<Load, Load> SideBySide(const Side& game, const Side& reference,
                                 const During& during) {
  const Sample game_from = Take(game.pid, game.x);
  const Sample reference_from = Take(reference.pid, reference.x);
  during();
  const Sample game_to = Take(game.pid, game.x);
  const Sample reference_to = Take(reference.pid, reference.x);
  return {Between(game_from, game_to), Between(reference_from, reference_to)};
}

void Count(benchmark::State& state, const std::string& name, int round,
           double value) {
  state.counters[name + "/" + std::to_string(round)] = value;
}

void CountLoads(benchmark::State& state, const std::string& what, int round,
                const std::pair<Load, Load>& loads) {
  Count(state, "cpu_" + what, round, loads.first.cpu);
  Count(state, "server_cpu_" + what, round, loads.first.server_cpu);
  Count(state, "ref_cpu_" + what, round, loads.second.cpu);
  Count(state, "ref_server_cpu_" + what, round, loads.second.server_cpu);
}

// The game's timing log of a stretch of play: its tick rate and the
// intervals between its pictures.
void CountTiming(benchmark::State& state, const std::string& log_file,
                 Clock::time_point from, Clock::time_point to) {
  const std::vector<LogLine> log = ReadTimingLog(log_file);
  const Intervals intervals =
      PictureIntervals(log, MonotonicUs(from), MonotonicUs(to));
  state.counters["ticks_per_s"] =
      TicksPerSecond(log, MonotonicUs(from), MonotonicUs(to));
  state.counters["interval_median_ms"] = intervals.median_ms;
  state.counters["interval_p99_ms"] = intervals.p99_ms;
  state.counters["interval_longest_ms"] = intervals.longest_ms;
}

// One round: the game on `game_x` and the reference on `reference_x`,
// started one after the other (which first, as `game_first` says), then
// measured at the same time on the title screen (the reference drawing
// its picture every 1/60 s all along), after Space through the warp-in,
// and in a stretch of play with the same keys pressed on both servers.
void MeasureRound(const e2e::XServer& game_x, const e2e::XServer& reference_x,
                  int round, benchmark::State& state) {
  e2e::GameFolder folder;
  e2e::GameOptions options;
  options.env = {"ZELMARIS_TIMING_LOG=" + folder.Asset("timing.log")};
  std::unique_ptr<e2e::Game> game;
  std::unique_ptr<e2e::Process> reference;
  if (round % 2 == 0)
    game = std::make_unique<e2e::Game>(game_x, folder, options);
  reference = StartReference(reference_x);
  if (!game) game = std::make_unique<e2e::Game>(game_x, folder, options);
  game->Window();
  std::this_thread::sleep_for(kSettle);
  const Side g{game_x, game->process().pid()}, r{reference_x, reference->pid()};
  CountLoads(state, "title", round,
             SideBySide(g, r, [] { std::this_thread::sleep_for(kStill); }));
  game_x.Tap("space");
  reference_x.Tap("space");
  std::this_thread::sleep_for(milliseconds(1500));  // the warp-in
  const Clock::time_point from = Clock::now();
  CountLoads(state, "play", round, SideBySide(g, r, [&] {
               Play({&game_x, &reference_x}, kPlay);
             }));
  const Clock::time_point to = Clock::now();
  if (round == 0) {
    state.counters["rss_mib"] = PeakRssMib(g.pid);
    state.counters["threads"] = Threads(g.pid);
    state.counters["ref_rss_mib"] = PeakRssMib(r.pid);
    state.counters["ref_threads"] = Threads(r.pid);
  }
  Quit(game_x, game->process());
  Quit(reference_x, *reference);
  if (round == 0) CountTiming(state, folder.Asset("timing.log"), from, to);
}

void BM_Window(benchmark::State& state) {
  const int width = int(state.range(0)), height = int(state.range(1));
  try {
    for (auto _ : state) {
      e2e::XServer game_x(width, height), reference_x(width, height);
      if (width == 1280) TimeStartUps(game_x, state);
      for (int round = 0; round < kRounds; ++round)
        MeasureRound(game_x, reference_x, round, state);
      state.counters["rounds"] = kRounds;
    }
  } catch (const std::exception& e) {
    state.SkipWithError(e.what());
  }
}

BENCHMARK(BM_Window)
    ->Args({1280, 800})
    ->Args({3840, 2160})
    ->Iterations(1)
    ->Unit(benchmark::kSecond);

}  // namespace
}  // namespace bench
