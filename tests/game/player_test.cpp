// The ship's movement and fire control, and the flight of its missiles.
#include "tests/game/game_fixture.h"

namespace {

using PlayerTest = GameTest;

constexpr int kA = key::Left, kS = key::Right, kEnter = key::Fire;

// Both runs start at x 160 and move 4 a tick: 39 ticks left cover 156 down to 4, 37 ticks right
// cover 148 up to 308.
TEST_F(PlayerTest, HeldKeyStopsAtTheLimits) {
  struct Case {
    int key, ticks, limit;
  };
  for (Case c : {Case{kA, 39, 4}, Case{kS, 37, 308}}) {
    SCOPED_TRACE(c.key);
    player1x = 160;
    key(c.key, true);
    // Stops one tick short, so the call after the loop must be the one that reaches the limit.
    for (int t = 1; t < c.ticks; t++) moveplayer1();
    EXPECT_NE(player1x, c.limit);
    moveplayer1();
    EXPECT_EQ(player1x, c.limit);
    for (int t = 0; t < 5; t++) moveplayer1();
    EXPECT_EQ(player1x, c.limit);
    key(c.key, false);
  }
}

// The expected values need the left step before the right one. From 4 the left step is refused and
// the right one gives 8; the next tick goes to 4 and back to 8.
TEST_F(PlayerTest, BothKeysHeldCancelOutButAtTheLeftLimit) {
  key(kA, true);
  key(kS, true);
  for (auto [from, to] : {std::pair{160, 160}, {4, 8}, {8, 8}, {308, 308}}) {
    player1x = from;
    moveplayer1();
    moveplayer1();
    EXPECT_EQ(player1x, to) << "from " << from;
  }
}

TEST_F(PlayerTest, OneShotPerPress) {
  key(kEnter, true);
  for (int t = 0; t < 10; t++) moveplayer1();
  EXPECT_EQ(Count<rec::player1bullet>(), 1u);
  EXPECT_EQ(fireheld, 1);
  key(kEnter, false);
  // fireheld clears only in a tick that sees the key up; without this call the second press would
  // count as the same hold.
  moveplayer1();  // the release tick
  EXPECT_EQ(fireheld, 0);
  key(kEnter, true);
  moveplayer1();
  EXPECT_EQ(Count<rec::player1bullet>(), 2u);
}

TEST_F(PlayerTest, PressHeldThroughASheetEndFiresNothing) {
  key(kEnter, true);
  moveplayer1();
  // Clears the missile already fired but must leave fireheld set, or the key still down would fire
  // again.
  initlevel();
  for (int t = 0; t < 5; t++) moveplayer1();
  EXPECT_EQ(Count<rec::player1bullet>(), 0u);
  key(kEnter, false);
  moveplayer1();
  key(kEnter, true);
  moveplayer1();
  EXPECT_EQ(Count<rec::player1bullet>(), 1u);
}

// The shot leaves from the position after this tick's move.
TEST_F(PlayerTest, ShotLeavesSixRightOfTheShip) {
  for (auto [x, keyheld, bulletx] :
       {std::tuple{308, 0, 314}, {4, 0, 10}, {100, kS, 110}}) {
    Clear<rec::player1bullet>();
    player1x = x;
    // The previous case released the key without a tick, so fireheld is still 1 and would block
    // this shot.
    fireheld = 0;
    if (keyheld) key(keyheld, true);
    key(kEnter, true);
    moveplayer1();
    key(kEnter, false);
    if (keyheld) key(keyheld, false);
    ASSERT_EQ(Count<rec::player1bullet>(), 1u);
    EXPECT_EQ(records<rec::player1bullet>()[0].x, bulletx);
    EXPECT_EQ(records<rec::player1bullet>()[0].y, 184);
  }
}

// From 184 in steps of 8: 176 after the first call, 8 after the 22nd, removed on the 23rd.
TEST_F(PlayerTest, MissileTakesTwentyTwoPositionsThenGoes) {
  player1shoot();
  std::vector<int> rows;
  for (int t = 0; t < 23; t++) {
    moveplayer1missiles();
    if (Count<rec::player1bullet>() == 1)
      rows.push_back(records<rec::player1bullet>()[0].y);
  }
  ASSERT_EQ(rows.size(), 22u);
  EXPECT_EQ(rows.front(), 176);
  EXPECT_EQ(rows.back(), 8);
  EXPECT_EQ(Count<rec::player1bullet>(), 0u);
}

TEST_F(PlayerTest, DeletingAtTheTopDoesNotSkipTheNext) {
  rec::player1bullet* top = New<rec::player1bullet>();
  top->y = 8;
  New<rec::player1bullet>()->y = 100;
  moveplayer1missiles();
  ASSERT_EQ(Count<rec::player1bullet>(), 1u);
  // 92 is one step from 100: moved once, neither skipped nor moved twice.
  EXPECT_EQ(records<rec::player1bullet>()[0].y, 92);
}

}  // namespace
