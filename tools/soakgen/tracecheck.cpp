// Checking the trace's records, read with tools/trace.
#include "tools/soakgen/tracecheck.h"

#include <algorithm>
#include <optional>

#include "tools/trace/fields.h"

namespace soakgen {
namespace {

// Bounds that follow from the lifecycles: a sheet builds at most 44
// aliens; the warp-in makes exactly 36 particles; player missiles leave
// the screen 22 ticks after launch, launches being two ticks apart at
// best; each live alien fires at most once a tick and a missile falls off
// the screen within 104 ticks.
constexpr std::size_t kAlienMost = 44;
constexpr std::size_t kParticles = 36;
// Launches at ticks 0, 2, ... 22 make 12, counting the one made as the first missile leaves.
constexpr std::size_t kPlayerBulletMost = 12;
// 44 aliens times 104 ticks is 4576, a ceiling rather than a number that play is expected to
// reach.
constexpr std::size_t kAlienBulletMost = kAlienMost * 104;
constexpr std::size_t kProblemsKept = 20;

using Rows = TraceCheck::Rows;

using trace::Int;
using trace::List;

// substr stops at the end of the line, so a line shorter than the prefix simply compares unequal.
bool Starts(std::string_view line, std::string_view prefix) {
  return line.substr(0, prefix.size()) == prefix;
}

// Rows whose value in `column` lies outside [lo, hi], or that are short.
int OutOfRange(const Rows& rows, std::size_t column, double lo, double hi) {
  // A row too short for the column counts as bad whatever the bounds, so missing values show up as
  // range problems.
  int bad = 0;
  for (const std::vector<double>& r : rows)
    if (r.size() <= column || r[column] < lo || r[column] > hi) ++bad;
  return bad;
}

}  // namespace

void TraceCheck::Problem(const std::string& what) {
  // Past the first 20 problems the rest are dropped, so one early fault in a long trace cannot
  // fill the report.
  if (problems_.size() < kProblemsKept)
    problems_.push_back("line " + std::to_string(line_number_) + ": " + what);
}

void TraceCheck::Line(std::string_view line) {
  ++line_number_;
  // Later records are reported but not read, so the totals taken from the end record stay as they
  // are.
  if (ended_) return Problem("a record after the end record");
  if (Starts(line, "{\"picture\":")) return Picture(line);
  if (Starts(line, "{\"end\":")) return End(line);
  if (!Starts(line, "{\"sound\":")) Problem("not a trace record");
}

void TraceCheck::Picture(std::string_view line) {
  std::optional<std::int64_t> number = Int(line, "picture"), t = Int(line, "t"),
                              ticks = Int(line, "ticks"),
                              left = Int(line, "aliensleft");
  std::optional<Rows> alien = List(line, "alien"),
                      mine = List(line, "player1bullet"),
                      theirs = List(line, "alienbullet"),
                      particle = List(line, "particle");
  // Counted before the fields are checked, so one broken record does not make the numbers of all
  // later pictures look wrong.
  ++pictures_;
  if (!number || !t || !ticks || !left || !alien || !mine || !theirs ||
      !particle)
    return Problem("a picture record without its fields");
  if (*number != pictures_) Problem("picture " + std::to_string(*number));
  if (*t < last_us_ || *ticks < last_ticks_) Problem("the clock went back");
  // Must be worked out before last_ticks_ is updated below, or it would always be false.
  bool played = *ticks > last_ticks_;  // a picture of the main loop
  last_us_ = *t;
  last_ticks_ = *ticks;
  CheckLists(*alien, *mine, *theirs, *particle, *left, played);
}

void TraceCheck::CheckLists(const Rows& alien, const Rows& mine,
                            const Rows& theirs, const Rows& particle,
                            std::int64_t aliensleft, bool played) {
  maxima_.alien = std::max(maxima_.alien, alien.size());
  maxima_.player1bullet = std::max(maxima_.player1bullet, mine.size());
  maxima_.alienbullet = std::max(maxima_.alienbullet, theirs.size());
  maxima_.particle = std::max(maxima_.particle, particle.size());
  if (alien.size() > kAlienMost) Problem("more than 44 aliens");
  // The range [0, 0] on the dead column counts the rows that are not alive: of 44 aliens with 4
  // dead, 44 - 4 = 40 are live. The next test also demands that the flag be 0 or 1.
  int live = static_cast<int>(alien.size()) - OutOfRange(alien, 2, 0, 0);
  if (OutOfRange(alien, 2, 0, 1) != 0 || live != aliensleft)
    Problem("aliensleft is not the number of live aliens");
  if (mine.size() > kPlayerBulletMost) Problem("more than 12 player missiles");
  if (OutOfRange(mine, 1, 8, 176) != 0)
    Problem("a player missile off its rows 8 to 176");
  if (theirs.size() > kAlienBulletMost) Problem("too many alien missiles");
  // The lower bound is so far off that in effect only the bottom edge is checked.
  if (OutOfRange(theirs, 1, -1e9, 199) != 0)
    Problem("an alien missile below the screen");
  if (particle.size() != 0 && particle.size() != kParticles)
    Problem("a particle count other than 0 or 36");
  // Particles belong to the warp-in, during which the tick count stands still; a picture whose
  // ticks moved on must have none.
  if (particle.size() != 0 && played) Problem("particles during play");
}

void TraceCheck::End(std::string_view line) {
  // Set before the fields are read, so a damaged end record is reported once, and Finish does not
  // add that there was none.
  ended_ = true;
  std::optional<std::int64_t> t = Int(line, "t"),
                              pictures = Int(line, "pictures"),
                              ticks = Int(line, "ticks");
  if (!t || !pictures || !ticks) return Problem("an end record without fields");
  end_us_ = *t;
  end_pictures_ = *pictures;
  if (!Starts(line, "{\"end\":\"close\"") &&
      !Starts(line, "{\"end\":\"until\""))
    Problem("the run ended otherwise than by close or the stop time");
  if (*t < min_us_)
    Problem("the run ended at " + std::to_string(*t) + " us, before " +
            std::to_string(min_us_));
  // Skipped when no picture was seen, as in a trace written with --quiet, which holds just the end
  // record.
  if (pictures_ != 0 && *pictures != pictures_)
    Problem("the end record counts other pictures than the trace");
  if (*ticks < last_ticks_) Problem("the tick count went back");
}

std::vector<std::string> TraceCheck::Finish() {
  // Call it once, after the last line: without an end record each call adds the problem again,
  // numbered with the last line read.
  if (!ended_) Problem("no end record");
  return problems_;
}

}  // namespace soakgen
