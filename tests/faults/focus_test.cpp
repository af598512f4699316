// The focus lost during play holds the game in its next Flip; when the
// focus comes back, the first WaitTimer reports every tick missed, and
// all of them run before the next picture, which then shows the game as
// far on as if it had never stopped.
#include <cstdlib>

#include "tests/faults/outcome.h"

namespace {

const std::vector<std::pair<int, std::string>> kStart = {{500, "down space"},
                                                         {520, "up space"}};
// Within the first life of sheet 1 (play starts at about 1640 ms; the ship
// is first hit at about 3100 ms), so that the ticks decide the same game
// whether or not they are played at once.
constexpr long long kBlurMs = 1800, kFocusMs = 2900;

// What the ticks decide, leaving out the aliens' animation frames, which
// follow the pictures: positions and lives of aliens, missiles, the score.
std::string TickState(const TraceLine& p) {
  std::string aliens = p.text.substr(p.text.find("\"alien\":["));
  aliens = aliens.substr(0, aliens.find("]],") + 2);
  std::string state, number;
  int field = 0;
  for (char c : aliens) {
    if (c >= '0' && c <= '9') {
      number += c;
      continue;
    }
    if (!number.empty() && field++ % 4 != 3) state += number + ",";
    number.clear();
  }
  std::string theirs = p.text.substr(p.text.find("\"alienbullet\":"));
  return state + theirs.substr(0, theirs.find("]]") + 2) + " score " +
         std::to_string(p.num("score")) + " lives " +
         std::to_string(p.num("lives"));
}

TEST(FocusLostInPlay, HoldsTheGameThenRunsEveryMissedTick) {
  std::vector<std::pair<int, std::string>> events = kStart;
  events.push_back({kBlurMs, "blur"});
  events.push_back({kFocusMs, "focus"});
  Outcome held = Play(Script(events), "--until 4000");
  Outcome steady = Play(Script(kStart), "--until 4000");
  ASSERT_EQ(held.status, 0);
  ASSERT_EQ(steady.status, 0);
  std::vector<TraceLine> p = pictures(held.trace);

  std::size_t after = 0;  // the first picture after the focus is back
  while (after < p.size() && p[after].num("t") < kFocusMs * 1000) ++after;
  ASSERT_GT(after, 0u);
  ASSERT_LT(after, p.size());
  const TraceLine& before = p[after - 1];
  EXPECT_LT(before.num("t"), kBlurMs * 1000 + 16'667) << "no picture held";

  ASSERT_EQ(p[after].num("lives"), 3);
  long long gained = p[after].num("ticks") - before.num("ticks");
  long long span = (p[after].num("t") - before.num("t")) / 16'000;
  EXPECT_GT(gained, (kFocusMs - kBlurMs) / 16 - 2);
  EXPECT_LE(std::llabs(gained - span), 2) << "every missed tick, at once";

  // The same ticks played without a pause leave the same game.
  bool compared = false;
  for (const TraceLine& s : pictures(steady.trace)) {
    if (s.num("ticks") != p[after].num("ticks")) continue;
    EXPECT_EQ(TickState(s), TickState(p[after]));
    compared = true;
  }
  EXPECT_TRUE(compared) << "no picture of the steady run at tick "
                        << p[after].num("ticks");
}

}  // namespace
