// The game's flow through whole runs of the real program on the virtual
// clock: title screen, game start, the main loop's passes and the
// end-of-sheet decision.
#include <gtest/gtest.h>

#include "tests/game/replay_run.h"

namespace {

// The title screen draws the same picture on every pass: the second
// picture of a run (after the blank one) is the title screen.
std::string titlehash(const std::vector<TraceLine>& p) {
  return p.at(1).str("fb");
}

std::size_t firstwhere(const std::vector<TraceLine>& p, std::size_t from,
                       const std::string& field, long long value) {
  for (std::size_t i = from; i < p.size(); i++)
    if (p[i].num(field) == value) return i;
  return p.size();
}

TEST(FlowTest, EscapeOnTheTitleScreenEnds) {
  int status = -1;
  std::vector<TraceLine> t = replay("100 down escape\n", "", &status);
  EXPECT_EQ(status, 0);
  ASSERT_FALSE(t.empty());
  EXPECT_EQ(t.back().str("end"), "End");
  EXPECT_LE(t.back().num("t"), 100000 + 16667);
}

// Space is asked first: the game starts, and the Escape of the same pass
// ends it in its first pass, which still runs and draws.
TEST(FlowTest, SpaceAndEscapeInOneTitlePass) {
  std::vector<TraceLine> p =
      pictures(replay("100 down space\n100 down escape\n", "--until 3000"));
  std::size_t quit = firstwhere(p, 0, "quitgame", 1);
  ASSERT_LT(quit, p.size());
  EXPECT_TRUE(p[quit].has("\"particle\":[]"));
  EXPECT_EQ(p[quit - 1].num("quitgame"), 0);
  EXPECT_GE(p[quit].num("ticks"), 1);
  // Back on the title screen right after that pass.
  ASSERT_LT(quit + 3, p.size());
  EXPECT_EQ(p[quit + 2].str("fb"), titlehash(p));
}

TEST(FlowTest, LOnTheTitleScreenSkipsTheFirstSheet) {
  std::vector<TraceLine> p =
      pictures(replay("50 down l\n100 down space\n", "--until 5000"));
  std::size_t done = firstwhere(p, 0, "levelcomplete", 1);
  ASSERT_LT(done, p.size());
  EXPECT_EQ(p[done].num("level"), 1);
  EXPECT_EQ(p[done - 1].num("levelcomplete"), 0);
  EXPECT_LT(firstwhere(p, done, "level", 2), p.size());
}

// Escape wins over the end of the sheet: no sheet message, no sheet 2.
TEST(FlowTest, EscapeAndSkipInOnePass) {
  std::vector<TraceLine> p = pictures(replay(
      "100 down space\n1500 down l\n1500 down escape\n", "--until 4000"));
  std::size_t quit = firstwhere(p, 0, "quitgame", 1);
  ASSERT_LT(quit, p.size());
  EXPECT_EQ(p[quit].num("levelcomplete"), 1);
  EXPECT_EQ(firstwhere(p, 0, "level", 2), p.size());
  EXPECT_EQ(p[quit + 2].str("fb"), titlehash(p));
}

// 62.5 ticks a second against 60 pictures: some passes run two ticks, and
// the tick count keeps to the timer.
TEST(FlowTest, PassesCatchUpOnTicks) {
  std::vector<TraceLine> p =
      pictures(replay("100 down space\n", "--until 20000"));
  long long twice = 0;
  for (std::size_t i = 1; i < p.size(); i++) {
    long long d = p[i].num("ticks") - p[i - 1].num("ticks");
    EXPECT_LE(d, 2);
    twice += d == 2;
  }
  EXPECT_GT(twice, 0);
}

// A stall (the focus lost) is caught up in the first pass after it.
TEST(FlowTest, FocusLossIsCaughtUpBeforeTheNextPicture) {
  std::vector<TraceLine> p = pictures(
      replay("100 down space\n2000 blur\n3000 focus\n", "--until 4000"));
  long long most = 0;
  for (std::size_t i = 1; i < p.size(); i++)
    most = std::max(most, p[i].num("ticks") - p[i - 1].num("ticks"));
  EXPECT_GE(most, 1000000 / 16000 - 2);
}

// Three attempts end when the marching block lands; the game-over screen
// shows for 2000 ms, and presses made meanwhile are forgotten.
TEST(FlowTest, GameOverShowsTwoSecondsAndForgetsPresses) {
  std::vector<TraceLine> p =
      pictures(replay("100 down space\n200 up space\n", "--until 70000"));
  std::size_t over = firstwhere(p, 0, "lives", 0);
  ASSERT_LT(over + 1, p.size());
  long long shown = p[over].num("t");
  EXPECT_GE(p[over + 1].num("t") - shown, 2000000);
  // Space pressed during the pause does not start a game.
  std::string script = "100 down space\n200 up space\n" +
                       std::to_string(shown / 1000 + 500) + " down space\n";
  std::vector<TraceLine> q = pictures(
      replay(script, "--until " + std::to_string(shown / 1000 + 4000)));
  std::size_t again = firstwhere(q, over + 1, "lives", 3);
  EXPECT_EQ(again, q.size());
  EXPECT_EQ(q.back().str("fb"), titlehash(q));
}

}  // namespace
