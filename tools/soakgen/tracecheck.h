// Checks a replay trace against what the game's record lists may hold:
// the list sizes their lifecycles allow, the fields that show a record
// outliving its time, the picture count and clock, and a proper end.
// Fed line by line by zelmaris-tracecheck (the soak runner) and by tests.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "tools/trace/fields.h"

namespace soakgen {

// The most records of a kind that any picture showed.
struct Maxima {
  std::size_t alien = 0, player1bullet = 0, alienbullet = 0, particle = 0;
};

class TraceCheck {
 public:
  using Rows = trace::Rows;

  // The run must end by a close request or the stop time, at `min_us` or
  // later.
  explicit TraceCheck(std::int64_t min_us) : min_us_(min_us) {}

  void Line(std::string_view line);
  // Call after the last line: the problems found, each with its line.
  std::vector<std::string> Finish();

  const Maxima& maxima() const { return maxima_; }
  // The pictures the end record counts (checked against the picture
  // records when the trace has them).
  std::int64_t pictures() const { return end_pictures_; }
  std::int64_t end_us() const { return end_us_; }

 private:
  void Picture(std::string_view line);
  void CheckLists(const Rows& alien, const Rows& mine, const Rows& theirs,
                  const Rows& particle, std::int64_t aliensleft, bool played);
  void End(std::string_view line);
  void Problem(const std::string& what);

  std::int64_t min_us_;
  std::int64_t line_number_ = 0;
  std::int64_t pictures_ = 0;
  std::int64_t last_us_ = 0, last_ticks_ = 0;
  std::int64_t end_us_ = -1, end_pictures_ = 0;
  bool ended_ = false;
  Maxima maxima_;
  std::vector<std::string> problems_;
};

}  // namespace soakgen
