// Scripts and runs of the headless replay for the benchmarks.
#include "bench/replays.h"

#include <chrono>
#include <fstream>
#include <stdexcept>

#include "tests/e2e/game.h"
#include "tests/e2e/process.h"
#include "tools/soakgen/soakgen.h"

namespace bench {

// The seed is fixed, so equal lengths give the same script. The temporary stream closes at the end
// of its statement, so the file is complete before a replay reads it.
void WriteRandomPlay(const std::string& file, std::int64_t length_ms) {
  const soakgen::Plan plan{.seed = 1, .length_ms = length_ms};
  std::ofstream(file) << soakgen::MakeScript(plan);
}

double RunReplay(const std::vector<std::string>& arguments,
                 const std::string& output) {
  e2e::Spawn spawn({e2e::ReplayProgram()});
  spawn.argv.insert(spawn.argv.end(), arguments.begin(), arguments.end());
  spawn.In(e2e::SourceDir()).stdout_file = output;
  // Started before the process is made, so the time includes the program's start-up.
  const auto start = std::chrono::steady_clock::now();
  e2e::Process replay(spawn);
  const std::optional<int> code = replay.Wait(std::chrono::minutes(10));
  const std::chrono::duration<double> took =
      std::chrono::steady_clock::now() - start;
  // An empty optional also differs from 0, so a run that yields no exit code throws too.
  if (code != 0) throw std::runtime_error("zelmaris-replay failed");
  return took.count();
}

// A separate run, outside RunReplay's timing, just to learn how much game time the arguments
// cover.
double VirtualSeconds(const std::vector<std::string>& arguments) {
  e2e::Spawn spawn({e2e::ReplayProgram(), "--quiet"});
  spawn.argv.insert(spawn.argv.end(), arguments.begin(), arguments.end());
  // The one line: {"end":"until","t":US,"pictures":N,"ticks":T}
  const std::string end =
      e2e::RunOutput(spawn.In(e2e::SourceDir()), std::chrono::minutes(10));
  const std::size_t at = end.find("\"t\":");
  if (end.rfind("{\"end\":", 0) != 0 || at == std::string::npos)
    throw std::runtime_error("no end record from zelmaris-replay: " + end);
  // Skips the four characters of the key; stod stops at the comma, so "t":600000000 gives 600
  // seconds.
  return std::stod(end.substr(at + 4)) / 1e6;
}

}  // namespace bench
