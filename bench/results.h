// The results table of `make bench`: each measure with its goal and
// whether it was met, printed and written to bench/results.md.
#pragma once

#include <map>
#include <string>
#include <vector>

namespace bench {

// What one benchmark left, by its name ("BM_Replay/trace").
struct Measured {
  double seconds_per_iteration = 0;
  std::map<std::string, double> counters;
  std::string error;  // why it could not run; empty when it ran
};
using Results = std::map<std::string, Measured>;

struct Row {
  std::string measure, result, goal, met;
};

// One row per measure; a measure whose benchmark did not run says so.
std::vector<Row> Table(const Results& results);

// The rows as a Markdown table.
std::string Markdown(const std::vector<Row>& rows);

// Each round of the window measures, by screen size, as Markdown tables.
std::string RoundsMarkdown(const Results& results);

}  // namespace bench
