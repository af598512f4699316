// The measures of the results table, each with its goal: where it comes
// from (a benchmark's counter, or the ratio of two benchmarks' times),
// how it is shown, and when it is met.
#include "bench/results.h"

#include <cmath>
#include <cstdio>
#include <functional>
#include <optional>
#include <utility>

namespace bench {
namespace {

// A measure's value, or the reason there is none; `detail` shows what
// a ratio was made of.
struct Value {
  std::optional<double> number;
  std::string missing;
  std::string detail;
};

std::string Format(const char* format, double value) {
  char text[64];
  std::snprintf(text, sizeof text, format, value);
  return text;
}

Value Missing(std::string why) { return {std::nullopt, std::move(why), ""}; }

constexpr char k1280[] = "BM_Window/1280/800";
constexpr char k2160[] = "BM_Window/3840/2160";

Value Counter(const Results& results, const std::string& benchmark,
              const std::string& counter) {
  const auto run = results.find(benchmark);
  if (run == results.end()) return Missing("not run");
  if (!run->second.error.empty()) return Missing(run->second.error);
  const auto value = run->second.counters.find(counter);
  if (value == run->second.counters.end()) return Missing("no value");
  return {value->second, "", ""};
}

// How many times longer `slow` took than `fast` per iteration.
Value Ratio(const Results& results, const std::string& slow,
            const std::string& fast) {
  for (const std::string& name : {slow, fast}) {
    const auto run = results.find(name);
    if (run == results.end()) return Missing("not run");
    if (!run->second.error.empty()) return Missing(run->second.error);
  }
  return {results.at(slow).seconds_per_iteration /
              results.at(fast).seconds_per_iteration,
          "", ""};
}

struct Measure {
  std::string name;
  std::function<Value(const Results&)> value;
  const char* format;               // printf format of the value
  std::string goal;                 // "-" where there is none
  std::function<bool(double)> met;  // empty where there is no goal
};

std::function<Value(const Results&)> CounterOf(const std::string& benchmark,
                                               const std::string& counter) {
  return [=](const Results& r) { return Counter(r, benchmark, counter); };
}

std::function<Value(const Results&)> RatioOf(const std::string& slow,
                                             const std::string& fast) {
  return [=](const Results& r) { return Ratio(r, slow, fast); };
}

// The game's figure over the reference's, with both in the detail.
std::function<Value(const Results&)> VersusOf(const std::string& benchmark,
                                              const std::string& counter,
                                              const std::string& reference,
                                              const char* format) {
  return [=](const Results& r) {
    Value game = Counter(r, benchmark, counter);
    const Value ref = Counter(r, benchmark, reference);
    if (!game.number || !ref.number || *ref.number <= 0) return game;
    game.detail =
        Format(format, *game.number) + " vs " + Format(format, *ref.number);
    game.number = *game.number / *ref.number;
    return game;
  };
}

// The game's figure less the reference's, with both in the detail.
std::function<Value(const Results&)> BeyondOf(const std::string& benchmark,
                                              const std::string& counter,
                                              const std::string& reference) {
  return [=](const Results& r) {
    Value game = Counter(r, benchmark, counter);
    const Value ref = Counter(r, benchmark, reference);
    if (!game.number || !ref.number) return game;
    game.detail =
        Format("%.0f", *game.number) + " vs " + Format("%.0f", *ref.number);
    game.number = *game.number - *ref.number;
    return game;
  };
}

std::function<bool(double)> AtLeast(double goal) {
  return [goal](double v) { return v >= goal; };
}

std::function<bool(double)> AtMost(double goal) {
  return [goal](double v) { return v <= goal; };
}

// The game's CPU over the reference's, at most `goal` times it.
Measure CpuRow(const std::string& what, const char* benchmark,
               const char* counter, double goal) {
  return {"Window: CPU " + what + ", over the reference",
          VersusOf(benchmark, counter, "ref_cpu", "%.4f"), "%.3fx",
          Format("<= %gx", goal), AtMost(goal)};
}

// The X server's CPU while the game runs, over the reference's: shown
// beside the game's own, without a goal.
Measure ServerRow(const std::string& what, const char* benchmark,
                  const char* counter) {
  return {"Window: X server CPU, " + what + ", over the reference's",
          VersusOf(benchmark, counter, "ref_server_cpu", "%.4f"),
          "%.3fx",
          "-",
          {}};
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
      {"Demo of the same 10 min checked picture for picture, --quiet",
       CounterOf("BM_CheckDemo", "run_s"),
       "%.2f s",
       "-",
       {}},
      {"Window: ticks per second (game's clock)",
       CounterOf(k1280, "ticks_per_s"), "%.4f", "62.5 +- 0.05 %",
       [](double v) { return std::fabs(v - 62.5) <= 62.5 * 0.0005; }},
      {"Window: picture interval in play, median",
       CounterOf(k1280, "interval_median_ms"), "%.2f ms", "16.67 ms +- 1 %",
       [](double v) { return std::fabs(v - 1000.0 / 60) <= 1000.0 / 6000; }},
      {"Window: picture interval in play, 99th percentile",
       CounterOf(k1280, "interval_p99_ms"),
       "%.2f ms",
       "-",
       {}},
      {"Window: picture interval in play, longest",
       CounterOf(k1280, "interval_longest_ms"),
       "%.2f ms",
       "-",
       {}},
      {"Window: exec to title on screen, over the reference's first picture "
       "(SDL full screen)",
       VersusOf(k1280, "title_ms", "ref_sdl_first_ms", "%.0f ms"), "%.2fx",
       "<= 1.2x", AtMost(1.2)},
      {"Window: exec to title on screen, over the reference's first picture "
       "(window covering the screen)",
       VersusOf(k1280, "title_ms", "ref_first_ms", "%.0f ms"), "%.2fx",
       "<= 1.2x", AtMost(1.2)},
      CpuRow("on the title screen, 1280x800", k1280, "cpu_title", 0.15),
      CpuRow("in play, 1280x800", k1280, "cpu_play", 0.6),
      CpuRow("on the title screen, 3840x2160", k2160, "cpu_title", 0.15),
      CpuRow("in play, 3840x2160", k2160, "cpu_play", 0.6),
      ServerRow("title, 1280x800", k1280, "server_cpu_title"),
      ServerRow("play, 1280x800", k1280, "server_cpu_play"),
      ServerRow("title, 3840x2160", k2160, "server_cpu_title"),
      ServerRow("play, 3840x2160", k2160, "server_cpu_play"),
      {"Window: peak resident memory, over the reference's",
       VersusOf(k1280, "rss_mib", "ref_rss_mib", "%.1f MiB"), "%.2fx", "<= 2x",
       AtMost(2)},
      {"Window: threads, beyond the reference's",
       BeyondOf(k1280, "threads", "ref_threads"), "%+.0f", "<= +2", AtMost(2)},
  };
  return measures;
}

}  // namespace

std::vector<Row> Table(const Results& results) {
  std::vector<Row> rows;
  for (const Measure& m : Measures()) {
    const Value value = m.value(results);
    Row row{m.name, value.missing, m.goal, "-"};
    if (value.number) {
      row.result = Format(m.format, *value.number);
      if (!value.detail.empty()) row.result += " (" + value.detail + ")";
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
