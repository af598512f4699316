// The measures of the results table, each with its goal: where it comes
// from (a benchmark's counter, or the ratio of two benchmarks' times),
// how it is shown, and when it is met.
#include "bench/results.h"

#include <algorithm>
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
  // Empty when there is no figure to judge; `missing` then holds the text that Table shows in its
  // place.
  std::optional<double> number;
  std::string missing;
  // Table appends it in parentheses after the formatted number; left empty, nothing is appended.
  std::string detail;
};

// `format` must take exactly one double. As it is not a literal here, a mismatch may go unnoticed
// when compiling. Results longer than 63 characters are cut by snprintf.
std::string Format(const char* format, double value) {
  char text[64];
  std::snprintf(text, sizeof text, format, value);
  return text;
}

Value Missing(std::string why) { return {std::nullopt, std::move(why), ""}; }

// Keys into Results: the benchmark's name, then width and height. They must match the keys in
// Results to the letter, or every window measure reads "not run".
constexpr char k1280[] = "BM_Window/1280/800";
constexpr char k2160[] = "BM_Window/3840/2160";

// Looks for the benchmark, then its error, then the counter, so the table gives the first reason
// that applies. A benchmark's own error text is passed on as that reason.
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
  // Both names are checked before either time is read, because at() below throws for a name that
  // is not in the map.
  for (const std::string& name : {slow, fast}) {
    const auto run = results.find(name);
    if (run == results.end()) return Missing("not run");
    if (!run->second.error.empty()) return Missing(run->second.error);
  }
  // Seconds divide out, leaving a plain factor: 2 us for `slow` against 0.1 us for `fast` gives
  // 20, shown as "20.0x".
  return {results.at(slow).seconds_per_iteration /
              results.at(fast).seconds_per_iteration,
          "", ""};
}

// One row of the table before it is evaluated. `value` is called afresh with the results each time
// Table runs, so a Measure holds no figures itself.
struct Measure {
  std::string name;
  std::function<Value(const Results&)> value;
  const char* format;               // printf format of the value
  std::string goal;                 // "-" where there is none
  // Table tests this before calling it, since calling an empty std::function throws.
  std::function<bool(double)> met;  // empty where there is no goal
};

std::function<Value(const Results&)> CounterOf(const std::string& benchmark,
                                               const std::string& counter) {
  // The names are captured by copy. The lambda lives on in the static list of measures, long after
  // the arguments it was made from are gone.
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
    // The detail has to be built before `number` is overwritten with the quotient. With 220 and
    // 200 and the format "%.0f ms" it reads "220 ms vs 200 ms", and the number becomes 1.1.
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
    // Built first, as the next statement replaces the game's figure with the difference: 9 threads
    // against 7 give "9 vs 7" and 2, which the row's format shows as "+2".
    game.detail =
        Format("%.0f", *game.number) + " vs " + Format("%.0f", *ref.number);
    game.number = *game.number - *ref.number;
    return game;
  };
}

// The values "<counter>/0", "<counter>/1", ... of a benchmark's rounds.
std::vector<double> RoundsOf(const Measured& measured,
                             const std::string& counter) {
  std::vector<double> values;
  // Counts up until a number is absent, so rounds must be numbered from 0 without gaps: with "/0",
  // "/1" and "/3" present, only the first two are returned. A counter without rounds gives an
  // empty vector.
  for (int round = 0;; ++round) {
    const auto value =
        measured.counters.find(counter + "/" + std::to_string(round));
    if (value == measured.counters.end()) return values;
    values.push_back(value->second);
  }
}

// Takes its own copy to sort, so the caller's rounds keep their order. `values` must not be empty;
// RoundsVersusOf checks for that before it calls.
double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  const std::size_t middle = values.size() / 2;
  // An even count has two middle values, which are averaged: 1, 2, 3, 10 gives (2 + 3) / 2 = 2.5.
  // An odd count has one: 1, 2, 10 gives 2.
  return values.size() % 2 ? values[middle]
                           : (values[middle - 1] + values[middle]) / 2;
}

// The median over the rounds of the game's figure over the reference's
// in the same round; the detail gives the medians of both and the range
// of the rounds' ratios.
std::function<Value(const Results&)> RoundsVersusOf(
    const std::string& benchmark, const std::string& counter,
    const std::string& reference) {
  return [=](const Results& r) {
    const auto run = r.find(benchmark);
    if (run == r.end()) return Missing("not run");
    if (!run->second.error.empty()) return Missing(run->second.error);
    const std::vector<double> game = RoundsOf(run->second, counter);
    const std::vector<double> ref = RoundsOf(run->second, reference);
    // Rounds are paired by index, so both sides need the same number of them; otherwise some round
    // would have no partner.
    if (game.empty() || game.size() != ref.size()) return Missing("no value");
    std::vector<double> ratios;
    // A round whose reference figure is 0 is left out of the ratios, as it cannot be a divisor. It
    // still counts in the two medians of the detail, so the number of rounds shown there can be
    // smaller than the number measured.
    for (std::size_t i = 0; i < game.size(); ++i)
      if (ref[i] > 0) ratios.push_back(game[i] / ref[i]);
    if (ratios.empty()) return Missing("the reference took no CPU");
    // These are iterators into `ratios`, which must stay unchanged until they are read below.
    // Median sorts only its copy, so it does not disturb them.
    const auto [low, high] = std::minmax_element(ratios.begin(), ratios.end());
    // The median of the ratios need not equal the ratio of the medians shown beside it. Game 1, 2,
    // 9 over reference 1, 4, 3 gives ratios 1, 0.5, 3 and so a median of 1, while the detail shows
    // 2 vs 3.
    return Value{Median(ratios), "",
                 Format("%.4f", Median(game)) + " vs " +
                     Format("%.4f", Median(ref)) + "; " +
                     std::to_string(ratios.size()) + " rounds " +
                     Format("%.3fx", *low) + " to " + Format("%.3fx", *high)};
  };
}

// The goal itself counts as met, here and in AtMost. A NaN fails both, because its comparisons are
// false.
std::function<bool(double)> AtLeast(double goal) {
  return [goal](double v) { return v >= goal; };
}

std::function<bool(double)> AtMost(double goal) {
  return [goal](double v) { return v <= goal; };
}

// The game's CPU over the reference's in the same rounds, at most `goal`
// times it; `what` is "title" or "play".
Measure CpuRow(const std::string& what, const char* benchmark,
               const std::string& counter, double goal) {
  // For "title" this reads the counters "cpu_title/0", "ref_cpu_title/0" and so on, which must
  // match the names the window benchmark writes. The goal's text and its test come from the same
  // number: 0.1 is shown as "<= 0.1x".
  return {"Window: CPU " + what + ", over the reference",
          RoundsVersusOf(benchmark, "cpu_" + counter, "ref_cpu_" + counter),
          "%.3fx", Format("<= %gx", goal), AtMost(goal)};
}

// The X server's CPU while the game runs, over the reference's server's
// in the same rounds: shown beside the game's own, without a goal.
Measure ServerRow(const std::string& what, const char* benchmark,
                  const std::string& counter) {
  return {"Window: X server CPU, " + what + ", over the reference's",
          RoundsVersusOf(benchmark, "server_cpu_" + counter,
                         "ref_server_cpu_" + counter),
          "%.3fx",
          "-",
          {}};
}

// Built on the first call and kept until the program ends, so the returned reference stays valid.
const std::vector<Measure>& Measures() {
  // The order here is the order of the table's rows. Where a row spells out its goal, the text and
  // the test are separate and must be changed together. The tick rate may differ from 62.5 by 62.5
  // * 0.0005 = 0.03125, so 62.47 passes and 62.46 does not; the median interval may differ from
  // 16.667 ms by 0.1667 ms, which is 1 %.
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
      CpuRow("on the title screen, 1280x800", k1280, "title", 0.1),
      CpuRow("in play, 1280x800", k1280, "play", 0.2),
      CpuRow("on the title screen, 3840x2160", k2160, "title", 0.1),
      CpuRow("in play, 3840x2160", k2160, "play", 0.2),
      ServerRow("title, 1280x800", k1280, "title"),
      ServerRow("play, 1280x800", k1280, "play"),
      ServerRow("title, 3840x2160", k2160, "title"),
      ServerRow("play, 3840x2160", k2160, "play"),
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
    // Starts as the row of a measure without a value: the reason as the result, and "-" for met,
    // so that a benchmark that did not run is not reported as a missed goal.
    Row row{m.name, value.missing, m.goal, "-"};
    if (value.number) {
      row.result = Format(m.format, *value.number);
      if (!value.detail.empty()) row.result += " (" + value.detail + ")";
      // The asterisks make a missed goal stand out in bold once the Markdown is rendered.
      if (m.met) row.met = m.met(*value.number) ? "yes" : "**NO**";
    }
    rows.push_back(row);
  }
  return rows;
}

std::string RoundsMarkdown(const Results& results) {
  // Each game counter is followed directly by its reference, and the pairs follow the order of the
  // headings below. The loop over columns relies on both.
  static const char* const kColumns[] = {
      "cpu_title",       "ref_cpu_title",      "cpu_play",
      "ref_cpu_play",    "server_cpu_title",   "ref_server_cpu_title",
      "server_cpu_play", "ref_server_cpu_play"};
  std::string text;
  for (const auto& [benchmark, size] :
       {std::pair{k1280, "1280x800"}, std::pair{k2160, "3840x2160"}}) {
    const auto run = results.find(benchmark);
    // A size that did not run or failed gets no heading or table; the other is still written.
    if (run == results.end() || !run->second.error.empty()) continue;
    text += std::string("\n### ") + size +
            "\n\n| Round | CPU title (game, reference) | CPU play (game, "
            "reference) | X server title (game's, reference's) | X server "
            "play (game's, reference's) |\n|---|---|---|---|---|\n";
    std::vector<std::vector<double>> columns;
    for (const char* counter : kColumns)
      columns.push_back(RoundsOf(run->second, counter));
    // The first column, the game's CPU on the title screen, decides how many rows there are.
    // Rounds are shown from 1, though their counters are numbered from 0.
    for (std::size_t i = 0; i < columns[0].size(); ++i) {
      text += "| " + std::to_string(i + 1);
      // Steps by two, as each cell holds a game figure and its reference.
      for (std::size_t c = 0; c < columns.size(); c += 2) {
        if (i >= columns[c].size() || i >= columns[c + 1].size()) continue;
        text += " | " + Format("%.4f", columns[c][i]) + ", " +
                Format("%.4f", columns[c + 1][i]);
      }
      text += " |\n";
    }
  }
  return text;
}

std::string Markdown(const std::vector<Row>& rows) {
  std::string text = "| Measure | Result | Goal | Met |\n|---|---|---|---|\n";
  for (const Row& r : rows)
    text += "| " + r.measure + " | " + r.result + " | " + r.goal + " | " +
            r.met + " |\n";
  return text;
}

}  // namespace bench
