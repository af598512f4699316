// zelmaris-bench [--results FILE] [benchmark options]: runs the
// benchmarks, prints Google Benchmark's report and then the results table
// with each goal, and with --results writes the table, the machine's core
// count and the date to FILE (make bench: bench/results.md).
#include <benchmark/benchmark.h>

#include <cstring>
#include <ctime>
#include <fstream>
#include <iostream>
#include <sstream>
#include <thread>

#include "bench/results.h"
#include "tests/e2e/process.h"

namespace {

// The console report, keeping each run's time and counters for the table.
class Collector : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
      // By function and arguments: "BM_Replay/trace", without the
      // iteration and time options that benchmark_name() adds.
      std::string name = run.run_name.function_name;
      if (!run.run_name.args.empty()) name += "/" + run.run_name.args;
      bench::Measured& m = results_[name];
      m.error = run.error_occurred ? "error: " + run.error_message : "";
      m.seconds_per_iteration =
          run.iterations ? run.real_accumulated_time / double(run.iterations)
                         : 0;
      for (const auto& [name, counter] : run.counters)
        m.counters[name] = counter.value;
    }
  }
  const bench::Results& results() const { return results_; }

 private:
  bench::Results results_;
};

// The processor's model name from /proc/cpuinfo; empty when unknown.
std::string CpuModel() {
  std::istringstream info(e2e::ReadFile("/proc/cpuinfo"));
  std::string line;
  while (std::getline(info, line)) {
    if (line.rfind("model name", 0) == 0)
      return line.substr(line.find(':') + 2);
  }
  return "";
}

// The first three fields of /proc/loadavg: other work on the machine
// slows the benchmarks, so the results say how busy it was.
std::string LoadAverage() {
  std::istringstream fields(e2e::ReadFile("/proc/loadavg"));
  std::string one, five, fifteen;
  fields >> one >> five >> fifteen;
  return one + " " + five + " " + fifteen;
}

std::string Today() {
  const std::time_t now = std::time(nullptr);
  char text[32];
  std::strftime(text, sizeof text, "%Y-%m-%d %H:%M UTC", std::gmtime(&now));
  return text;
}

void WriteResults(const std::string& file, const std::string& load,
                  const std::string& table, const std::string& rounds) {
  std::ofstream out(file);
  out << "# Benchmark results\n\n"
      << "Written by `make bench` on " << Today() << ", on a machine with "
      << std::thread::hardware_concurrency() << " cores (" << CpuModel()
      << "), load average " << load
      << " at the start (the machine runs other work besides). The window "
         "measures run the real program on Xvfb at 1280x800 and 3840x2160 "
         "beside zelmaris-reference, a minimal SDL2 program that presents a "
         "320x200 texture scaled on SDL's software renderer every 1/60 s: "
         "both at the same time, each on an Xvfb of its own, with the same "
         "keys pressed on both in play, in rounds that alternate which "
         "starts first. A CPU ratio is the median of the rounds' ratios; in "
         "parentheses the medians of the game's figure and the reference's, "
         "and the range of the rounds' ratios. Start-up is timed in turns "
         "on one server, the medians of 5 starts of each.\n\n"
      << table << "\n## Rounds of the window measures\n\n"
      << "CPU seconds per wall second of each process and of its X server.\n"
      << rounds;
}

}  // namespace

int main(int argc, char** argv) {
  std::string results_file;
  std::vector<char*> args;
  for (int i = 0; i < argc; ++i) {
    if (std::strcmp(argv[i], "--results") == 0 && i + 1 < argc)
      results_file = argv[++i];
    else
      args.push_back(argv[i]);
  }
  int count = static_cast<int>(args.size());
  benchmark::Initialize(&count, args.data());
  if (benchmark::ReportUnrecognizedArguments(count, args.data())) return 2;
  const std::string load = LoadAverage();
  Collector collector;
  benchmark::RunSpecifiedBenchmarks(&collector);
  benchmark::Shutdown();
  const std::string table = bench::Markdown(bench::Table(collector.results()));
  std::cout << "\n" << table;
  if (!results_file.empty())
    WriteResults(results_file, load, table,
                 bench::RoundsMarkdown(collector.results()));
  return 0;
}
