// The measures of the results table, each with its goal: where it comes
// from (a benchmark's counter, or the ratio of two benchmarks' times),
// how it is shown, and when it is met.
#include "bench/results.h"

#include <cmath>
#include <cstdio>
#include <functional>
#include <optional>

namespace bench {
namespace {

// A measure's value, or the reason there is none.
struct Value {
  std::optional<double> number;
  std::string missing;
};

Value Counter(const Results& results, const std::string& benchmark,
              const std::string& counter) {
  const auto run = results.find(benchmark);
  if (run == results.end()) return {std::nullopt, "not run"};
  if (!run->second.error.empty()) return {std::nullopt, run->second.error};
  const auto value = run->second.counters.find(counter);
  if (value == run->second.counters.end()) return {std::nullopt, "no value"};
  return {value->second, ""};
}

// How many times longer `slow` took than `fast` per iteration.
Value Ratio(const Results& results, const std::string& slow,
            const std::string& fast) {
  for (const std::string& name : {slow, fast}) {
    const auto run = results.find(name);
    if (run == results.end()) return {std::nullopt, "not run"};
    if (!run->second.error.empty()) return {std::nullopt, run->second.error};
  }
  return {results.at(slow).seconds_per_iteration /
              results.at(fast).seconds_per_iteration,
          ""};
}

struct Measure {
  std::string name;
  std::function<Value(const Results&)> value;
  const char* format;               // printf format of the value
  std::string goal;                 // "-" where there is none
  std::function<bool(double)> met;  // empty where there is no goal
};

std::function<Value(const Results&)> CounterOf(std::string benchmark,
                                               std::string counter) {
  return [=](const Results& r) { return Counter(r, benchmark, counter); };
}

std::function<Value(const Results&)> RatioOf(std::string slow,
                                             std::string fast) {
  return [=](const Results& r) { return Ratio(r, slow, fast); };
}

std::function<bool(double)> AtLeast(double goal) {
  return [goal](double v) { return v >= goal; };
}

std::function<bool(double)> AtMost(double goal) {
  return [goal](double v) { return v <= goal; };
}

const std::vector<Measure>& Measures() {
  static const std::vector<Measure> measures = {
      {"ImagesCollide over a per-pixel reference, the game's tests",
       RatioOf("BM_PerPixel/game", "BM_ImagesCollide/game"), "%.1fx", ">= 10x",
       AtLeast(10)},
      {"ImagesCollide over a per-pixel reference, boxes overlapping",
       RatioOf("BM_PerPixel/overlapping", "BM_ImagesCollide/overlapping"),
       "%.1fx",
       "-",
       {}},
      {"Replay of 10 min of random play, full trace to /dev/null",
       CounterOf("BM_Replay/trace", "virtual_per_real"), "%.0fx real time",
       ">= 150x", AtLeast(150)},
      {"Replay of 10 min of random play, --quiet",
       CounterOf("BM_Replay/quiet", "virtual_per_real"), "%.0fx real time",
       ">= 1500x", AtLeast(1500)},
      {"Window: ticks per second (game's clock)",
       CounterOf("BM_RealWindow", "ticks_per_s"), "%.4f", "62.5 +- 0.05 %",
       [](double v) { return std::fabs(v - 62.5) <= 62.5 * 0.0005; }},
      {"Window: picture interval in the main loop, median",
       CounterOf("BM_RealWindow", "interval_median_ms"),
       "%.2f ms",
       "-",
       {}},
      {"Window: picture interval in the main loop, 99th percentile",
       CounterOf("BM_RealWindow", "interval_p99_ms"),
       "%.2f ms",
       "-",
       {}},
      {"Window: picture interval in the main loop, longest",
       CounterOf("BM_RealWindow", "interval_longest_ms"),
       "%.2f ms",
       "-",
       {}},
      {"Window: CPU seconds per second, title screen",
       CounterOf("BM_RealWindow", "cpu_title"), "%.3f", "<= 0.10",
       AtMost(0.10)},
      {"Window: CPU seconds per second, play",
       CounterOf("BM_RealWindow", "cpu_play"), "%.3f", "<= 0.10", AtMost(0.10)},
      {"Window: peak resident memory",
       CounterOf("BM_RealWindow", "peak_rss_mib"),
       "%.1f MiB",
       "-",
       {}},
      {"Window: start to first picture shown",
       CounterOf("BM_RealWindow", "first_picture_ms"), "%.1f ms", "<= 100 ms",
       AtMost(100)},
  };
  return measures;
}

std::string Format(const char* format, double value) {
  char text[64];
  std::snprintf(text, sizeof text, format, value);
  return text;
}

}  // namespace

std::vector<Row> Table(const Results& results) {
  std::vector<Row> rows;
  for (const Measure& m : Measures()) {
    const Value value = m.value(results);
    Row row{m.name, value.missing, m.goal, "-"};
    if (value.number) {
      row.result = Format(m.format, *value.number);
      if (m.met) row.met = m.met(*value.number) ? "yes" : "**NO**";
    }
    rows.push_back(row);
  }
  return rows;
}

std::string Markdown(const std::vector<Row>& rows) {
  std::string text = "| Measure | Result | Goal | Met |\n|---|---|---|---|\n";
  for (const Row& r : rows)
    text += "| " + r.measure + " | " + r.result + " | " + r.goal + " | " +
            r.met + " |\n";
  return text;
}

}  // namespace bench
