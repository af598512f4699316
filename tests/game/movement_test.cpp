// The march of sheet 1, the swarm of sheets 2 to 9, and alien missiles.
#include "tests/game/game_fixture.h"

namespace {

using MovementTest = GameTest;

// The calls of movealiens on which the formation turned, up to `calls`.
std::vector<int> turns(int calls) {
  std::vector<int> at;
  for (int n = 1; n <= calls; n++) {
    int before = speedx;
    movealiens();
    if (speedx != before) at.push_back(n);
  }
  return at;
}

TEST_F(MovementTest,
       WholeFormationTurnsEveryEightyCallsAndLandsOnTheFifteenth) {
  initlevel();
  std::vector<int> at = turns(1160);
  ASSERT_EQ(at.size(), 14u);
  EXPECT_EQ(at[0], 41);
  for (std::size_t i = 1; i < at.size(); i++) EXPECT_EQ(at[i] - at[i - 1], 80);
  EXPECT_EQ(playerdead, 0);
  EXPECT_EQ(turns(1), std::vector<int>{1});  // call 1161: the 15th turn
  EXPECT_EQ(playerdead, 1);
  // On a turn the block steps down 8 once and moves 2 back inward.
  std::vector<rec::alien> a = records<rec::alien>();
  EXPECT_EQ(a[3].y, 80 + 15 * 8);
  EXPECT_EQ(a[43].x, 320 - 2);
}

TEST_F(MovementTest, NarrowerBlockTurnsLater) {
  initlevel();
  for (rec::alien* a : Each<rec::alien>())
    if (a->x >= 224) a->dead = 1;  // the two right columns shot away
  EXPECT_EQ(turns(60), std::vector<int>{57});
}

TEST_F(MovementTest, SeveralAliensAtABoundTurnOnce) {
  addalien(320, 40);
  addalien(320, 56);
  addalien(319, 72)->dead = 1;
  speedx = 2;
  movealiens();
  std::vector<rec::alien> a = records<rec::alien>();
  EXPECT_EQ(speedx, -2);
  EXPECT_EQ(a[0].y, 48);
  EXPECT_EQ(a[1].y, 64);
  EXPECT_EQ(a[0].x, 318);
  EXPECT_EQ(a[2].y, 72);  // the dead neither move nor count
  EXPECT_EQ(a[2].x, 319);
}

TEST_F(MovementTest, SwarmJitterIsMirroredAtTheBounds) {
  struct Case {
    int x, jitter, after;
  };
  level = 2;
  for (Case c : {Case{318, 4, 314}, Case{320, 1, 319}, Case{316, 4, 320},
                 Case{0, -4, 4}, Case{3, -4, 7}, Case{2, -2, 0}}) {
    Clear<rec::alien>();
    addalien(c.x, 40);
    core::SetRandomState(findstate(-4, 4, {c.jitter}));
    movealiens();
    EXPECT_EQ(records<rec::alien>()[0].x, c.after) << c.x << " " << c.jitter;
  }
}

// The swarm sinks on every 25th call only, 1 to 10 pixels, and is tested
// at the bottom only then.
TEST_F(MovementTest, SwarmFallsOnFallTicksOnly) {
  level = 4;
  addalien(160, 197);
  std::vector<int> fell;
  for (int n = 1; n <= 75; n++) {
    int y = records<rec::alien>()[0].y;
    movealiens();
    int dy = records<rec::alien>()[0].y - y;
    if (dy != 0) fell.push_back(n);
    EXPECT_GE(dy, 0);
    EXPECT_LE(dy, 10);
    EXPECT_EQ(falldelay, 25 - n % 25);
    if (n < 25) {
      EXPECT_EQ(playerdead, 0);  // low, but not tested yet
    }
  }
  EXPECT_EQ(fell, (std::vector<int>{25, 50, 75}));
  EXPECT_EQ(playerdead, 1);
}

TEST_F(MovementTest, FireOrderFollowsTheList) {
  addalien(100, 40);
  addalien(120, 60);
  speedx = 2;
  core::SetRandomState(findstate(1, 800, {7, 7}));
  movealiens();
  std::vector<rec::alienbullet> b = records<rec::alienbullet>();
  ASSERT_EQ(b.size(), 2u);
  EXPECT_EQ(b[0].x, 105);  // from the position after this tick's move
  EXPECT_EQ(b[0].y, 34);
  EXPECT_EQ(b[1].x, 125);
  EXPECT_EQ(b[1].y, 54);
}

TEST_F(MovementTest, AllDeadOnlyCountsDown) {
  for (int lv : {1, 5}) {
    level = lv;
    initlevel();
    for (rec::alien* a : Each<rec::alien>()) a->dead = 1;
    std::int32_t state = core::RandomState();
    for (int n = 0; n < 30; n++) movealiens();
    EXPECT_EQ(core::RandomState(), state);
    EXPECT_EQ(falldelay, 20);
    EXPECT_EQ(records<rec::alien>()[0].x, 80);
    EXPECT_EQ(Count<rec::alienbullet>(), 0u);
  }
}

TEST_F(MovementTest, AlienMissileFallsOutInEightySevenTicks) {
  alienshoot(80, 32);
  ASSERT_EQ(records<rec::alienbullet>()[0].x, 83);
  ASSERT_EQ(records<rec::alienbullet>()[0].y, 26);
  for (int t = 0; t < 86; t++) movealienmissiles();
  ASSERT_EQ(Count<rec::alienbullet>(), 1u);
  EXPECT_EQ(records<rec::alienbullet>()[0].y, 198);
  movealienmissiles();
  EXPECT_EQ(Count<rec::alienbullet>(), 0u);
}

}  // namespace
