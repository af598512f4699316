// A request to close the window, made in each state of the game, ends the
// run at the next Flip, WaitTimer or Delay: the trace up to then is the
// one the same play gives without the close, then comes the end record
// "close" at the time of the request, and the exit status is 0.
#include <functional>

#include "tests/faults/outcome.h"

namespace {

// Space starts a game at 500 ms; L at 3000 ms ends sheet 1.
const std::vector<std::pair<int, std::string>> kPlay = {
    {500, "down space"}, {520, "up space"}, {3000, "down l"}, {3020, "up l"}};

using Where = std::function<bool(const std::vector<TraceLine>&, std::size_t)>;

bool WarpIn(const std::vector<TraceLine>& p, std::size_t i) {
  return p[i].has("\"particle\":[[");
}
bool Playing(const std::vector<TraceLine>& p, std::size_t i) {
  return p[i].num("ticks") > 0 && p[i].num("levelcomplete") == 0;
}
// A picture of the sheet message: the sheet is over and no tick runs.
bool Message(const std::vector<TraceLine>& p, std::size_t i) {
  return i > 0 && p[i].num("levelcomplete") == 1 &&
         p[i].num("ticks") == p[i - 1].num("ticks");
}
// The game-over picture: no lives left, and two seconds until the next.
bool GameOver(const std::vector<TraceLine>& p, std::size_t i) {
  return p[i].num("lives") == 0 && i + 1 < p.size() &&
         p[i + 1].num("t") - p[i].num("t") >= 2'000'000;
}

// The first picture of `probe` in a state, or -1.
long long FirstTime(const std::vector<TraceLine>& probe, const Where& where) {
  std::vector<TraceLine> p = pictures(probe);
  for (std::size_t i = 0; i < p.size(); ++i)
    if (where(p, i)) return p[i].num("t");
  return -1;
}

// Everything before the end record matches the probe's trace, line for
// line, up to the close; the probe's next line comes at the close or later.
void ExpectEndsAtTheClose(const Outcome& closed, const Outcome& probe,
                          long long close_ms) {
  ASSERT_EQ(closed.status, 0);
  EXPECT_TRUE(closed.errors.empty());
  ASSERT_FALSE(closed.trace.empty());
  const TraceLine& end = closed.trace.back();
  EXPECT_EQ(end.str("end"), "close");
  EXPECT_EQ(end.num("t"), close_ms * 1000);
  EXPECT_EQ(end.num("pictures"),
            static_cast<long long>(pictures(closed.trace).size()));
  std::size_t kept = closed.trace.size() - 1;
  ASSERT_LT(kept, probe.trace.size());
  for (std::size_t i = 0; i < kept; ++i)
    ASSERT_EQ(closed.trace[i].text, probe.trace[i].text) << "line " << i + 1;
  EXPECT_GE(probe.trace[kept].num("t"), close_ms * 1000) << "a later line";
}

TEST(CloseInEveryState, EndsAtTheNextBlockingCall) {
  struct Case {
    const char* state;
    Where where;        // a picture of the state; null for the title
    long long into_ms;  // the close this long after its first picture
  };
  const Case cases[] = {
      {"title screen", nullptr, 200}, {"warp-in", WarpIn, 100},
      {"play", Playing, 500},         {"sheet message", Message, 1000},
      {"game over", GameOver, 1000},
  };
  Outcome probe = Play(Script(kPlay), "--until 60000");
  ASSERT_EQ(probe.status, 0);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.state);
    long long first_us = c.where ? FirstTime(probe.trace, c.where) : 0;
    ASSERT_GE(first_us, 0) << "the probe never reaches the state";
    long long close_ms = first_us / 1000 + c.into_ms;
    std::vector<std::pair<int, std::string>> events = kPlay;
    events.push_back({static_cast<int>(close_ms), "close"});
    Outcome closed = Play(Script(events), "--until 60000");
    ExpectEndsAtTheClose(closed, probe, close_ms);
    // The last picture is of the state; the game-over screen has just one,
    // held by its pause.
    std::vector<TraceLine> p = pictures(closed.trace);
    ASSERT_FALSE(p.empty());
    bool held =
        c.where && p.back().num("t") == first_us && p.back().num("lives") == 0;
    EXPECT_TRUE(c.where ? c.where(p, p.size() - 1) || held
                        : p.back().num("ticks") == 0)
        << "the last picture: " << p.back().text;
  }
}

// A focus lost for good holds the game in its next Flip; a later close
// still ends the run, at the time of the close.
TEST(CloseInEveryState, EndsAGameHeldByALostFocus) {
  Outcome o = Play(Script({{500, "down space"},
                           {520, "up space"},
                           {2500, "blur"},
                           {4000, "close"}}));
  ASSERT_EQ(o.status, 0);
  EXPECT_EQ(o.trace.back().str("end"), "close");
  EXPECT_EQ(o.trace.back().num("t"), 4'000'000);
  std::vector<TraceLine> p = pictures(o.trace);
  ASSERT_FALSE(p.empty());
  EXPECT_GE(p.back().num("t"), 2'500'000 - 16'667);
  EXPECT_LT(p.back().num("t"), 2'500'000 + 16'667);
}

}  // namespace
