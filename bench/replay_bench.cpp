// The headless replay's speed on ten minutes of random play: virtual
// seconds of game per real second, with the whole trace written (to
// /dev/null) and with --quiet; and the check of a demo of the same ten
// minutes, every picture hashed and compared.
#include <benchmark/benchmark.h>

#include <memory>

#include "bench/replays.h"
#include "tests/e2e/process.h"

namespace bench {
namespace {

constexpr std::int64_t kLengthMs = 600'000;

// The script, written once for both benchmarks.
const std::string& Script() {
  static const auto dir = std::make_unique<e2e::TempDir>();
  static const std::string file = [] {
    const std::string path = dir->path() + "/random-play";
    WriteRandomPlay(path, kLengthMs);
    return path;
  }();
  return file;
}

// The demo of the script's run, recorded once on the headless device.
const std::string& Demo() {
  static const std::string file = [] {
    const std::string path = Script() + ".demo";
    RunReplay({"--quiet", "--until", std::to_string(kLengthMs), "--record",
               path, Script()},
              "/dev/null");
    return path;
  }();
  return file;
}

// Times the runs with `arguments`: the virtual seconds they play, how
// many of them a real second plays, and the seconds a run takes.
void TimeRuns(benchmark::State& state,
              const std::vector<std::string>& arguments) {
  const double virtual_seconds = VirtualSeconds(arguments);
  double real_seconds = 0;
  for (auto _ : state) {
    const double took = RunReplay(arguments, "/dev/null");
    state.SetIterationTime(took);
    real_seconds += took;
  }
  state.counters["virtual_s"] = virtual_seconds;
  state.counters["virtual_per_real"] =
      virtual_seconds * double(state.iterations()) / real_seconds;
  state.counters["run_s"] = real_seconds / double(state.iterations());
}

void BM_Replay(benchmark::State& state, bool quiet) {
  try {
    std::vector<std::string> arguments = {"--until", std::to_string(kLengthMs),
                                          Script()};
    if (quiet) arguments.insert(arguments.begin(), "--quiet");
    TimeRuns(state, arguments);
  } catch (const std::exception& e) {
    state.SkipWithError(e.what());
  }
}

void BM_CheckDemo(benchmark::State& state) {
  try {
    TimeRuns(state, {"--quiet", "--demo", Demo()});
  } catch (const std::exception& e) {
    state.SkipWithError(e.what());
  }
}

BENCHMARK_CAPTURE(BM_Replay, trace, false)
    ->UseManualTime()
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Replay, quiet, true)
    ->UseManualTime()
    ->Iterations(5)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CheckDemo)
    ->UseManualTime()
    ->Iterations(5)
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace bench
