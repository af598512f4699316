// Hits and score on the game's own images.
#include "tests/game/frames.h"
#include "tests/game/game_fixture.h"

namespace {

using CollisionTest = GameTest;

// A missile position that hits the alien at (x, y) shown in `frame`; with
// `only`, one that also misses the alien's other frame.
bool findhit(int x, int y, int frame, bool only, int* mx, int* my) {
  for (int dy = -8; dy <= 8; dy++) {
    for (int dx = -8; dx <= 8; dx++) {
      bool here = ImagesCollide(alien[level], x, y, frame, playerbullet, x + dx,
                                y + dy, 0) != 0;
      bool there = ImagesCollide(alien[level], x, y, 1 - frame, playerbullet,
                                 x + dx, y + dy, 0) != 0;
      if (here && (!only || !there)) {
        *mx = x + dx, *my = y + dy;
        return true;
      }
    }
  }
  return false;
}

rec::player1bullet* missileat(int x, int y) {
  rec::player1bullet* m = New<rec::player1bullet>();
  m->x = x, m->y = y;
  return m;
}

TEST_F(CollisionTest, OneMissileKillsOnlyTheFirstAlienInListOrder) {
  addalien(100, 60);
  addalien(100, 60);
  int mx, my;
  ASSERT_TRUE(findhit(100, 60, 0, false, &mx, &my));
  missileat(mx, my);
  collisiondetect();
  std::vector<rec::alien> a = records<rec::alien>();
  EXPECT_EQ(a[0].dead, 1);
  EXPECT_EQ(a[1].dead, 0);
  EXPECT_EQ(aliensleft, 1);
  EXPECT_EQ(Count<rec::player1bullet>(), 0u);
}

// The second missile finds the first alien dead, is not spent, and kills
// the next alien in the list.
TEST_F(CollisionTest, SecondMissileOverAShotAlienGoesOn) {
  addalien(100, 60);
  addalien(100, 60);
  int mx, my;
  ASSERT_TRUE(findhit(100, 60, 0, false, &mx, &my));
  missileat(mx, my);
  missileat(mx, my);
  collisiondetect();
  for (const rec::alien& a : records<rec::alien>()) EXPECT_EQ(a.dead, 1);
  EXPECT_EQ(aliensleft, 0);
  EXPECT_EQ(Count<rec::player1bullet>(), 0u);
}

TEST_F(CollisionTest, ScoreIsTenTimesTheSheet) {
  for (int lv = 1; lv <= kSheetsPerWave; lv++) {
    level = lv;
    Clear<rec::alien>();
    addalien(100, 60);
    int mx, my;
    ASSERT_TRUE(findhit(100, 60, 0, false, &mx, &my));
    missileat(mx, my);
    int before = score;
    collisiondetect();
    EXPECT_EQ(score - before, 10 * lv);
  }
}

TEST_F(CollisionTest, TheFrameDecidesTheHit) {
  for (int lv = 1; lv <= kSheetsPerWave; lv++) {
    level = lv;
    for (int frame : {0, 1}) {
      int mx, my;
      if (!findhit(100, 60, frame, true, &mx, &my)) continue;
      Clear<rec::alien>();
      addalien(100, 60, 1 - frame);
      missileat(mx, my);
      collisiondetect();
      EXPECT_EQ(records<rec::alien>()[0].dead, 0);
      (*Each<rec::alien>().begin())->frame = frame;
      collisiondetect();
      EXPECT_EQ(records<rec::alien>()[0].dead, 1) << lv << " " << frame;
      return;
    }
  }
  FAIL() << "no species has frames that differ under a missile";
}

TEST_F(CollisionTest, AlienMissileHitsTheShipOnlyBelowItsTopRow) {
  int hitx = -1;
  for (int x = player1x - 2; x < player1x + 16 && hitx < 0; x++) {
    if (ImagesCollide(alienbullet, x, 184, 0, player1bitmap, player1x, 184,
                      0) &&
        ImagesCollide(alienbullet, x, 185, 0, player1bitmap, player1x, 184, 0))
      hitx = x;
  }
  ASSERT_GE(hitx, 0);
  rec::alienbullet* b = New<rec::alienbullet>();
  b->x = hitx, b->y = 184;
  collisiondetect();
  EXPECT_EQ(playerdead, 0);
  b->y = 185;
  collisiondetect();
  EXPECT_EQ(playerdead, 1);
  EXPECT_EQ(Count<rec::alienbullet>(), 1u);  // the missile flies on
}

TEST_F(CollisionTest, ShotAlienIsPassedThrough) {
  addalien(100, 60)->dead = 1;
  aliensleft = 0;
  int mx, my;
  ASSERT_TRUE(findhit(100, 60, 0, false, &mx, &my));
  missileat(mx, my);
  collisiondetect();
  EXPECT_EQ(Count<rec::player1bullet>(), 1u);
  EXPECT_EQ(score, 0);
}

// What the main loop shows at each of its pictures, for a test that steps
// in between two passes.
int passes = 0;
void betweenpasses(std::string&) {
  if (++passes != 1) return;
  // After the first pass: the last alien is shot, and an alien missile is
  // one tick above the ship.
  for (rec::alien* a : Each<rec::alien>()) a->dead = 1;
  aliensleft = 0;
  rec::alienbullet* b = New<rec::alienbullet>();
  b->x = player1x + 6, b->y = 184;
}

// The sheet ends one whole pass after its last alien is shot, and in that
// pass an alien missile can still kill the player.
TEST_F(CollisionTest, SheetEndsOnePassAfterTheLastAlienIsShot) {
  ASSERT_TRUE(ImagesCollide(alienbullet, player1x + 6, 186, 0, player1bitmap,
                            player1x, 184, 0));
  startheadless(betweenpasses);
  level = 2;
  startlevel();
  EXPECT_EQ(passes, 2);
  EXPECT_EQ(levelcomplete, 1);
  EXPECT_EQ(playerdead, 1);
}

}  // namespace
