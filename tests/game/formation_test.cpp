// The formations of each sheet, and the aliens' two-frame animation.
#include "tests/game/game_fixture.h"

namespace {

using FormationTest = GameTest;

struct Formation {
  int level, columns, rows;
  bool random;
};

TEST_F(FormationTest, BuildsEachSheetColumnByColumn) {
  for (Formation f : {Formation{1, 11, 4, false}, Formation{2, 10, 2, true},
                      Formation{9, 10, 2, true}}) {
    SCOPED_TRACE(f.level);
    level = f.level;
    speedx = -2;
    core::SetRandomState(4660);
    ReferenceRandom ref(4660);
    initlevel();
    std::vector<rec::alien> a = records<rec::alien>();
    ASSERT_EQ(a.size(), std::size_t(f.columns * f.rows));
    EXPECT_EQ(aliensleft, f.columns * f.rows);
    for (int c = 0; c < f.columns; c++) {
      for (int r = 0; r < f.rows; r++) {
        const rec::alien& al = a[c * f.rows + r];
        EXPECT_EQ(al.x, 80 + 16 * c);
        EXPECT_EQ(al.y, 32 + 16 * r);
        EXPECT_EQ(al.dead, 0);
        int frame = f.random ? ToInt(ref.next(0, 1)) : 0;
        EXPECT_EQ(al.frame, frame);
      }
    }
    // Sheet 1 draws no random number and always starts moving right; the
    // swarm draws one per alien and leaves speedx alone.
    EXPECT_EQ(core::RandomState(), ref.state);
    EXPECT_EQ(speedx, f.random ? -2 : 2);
  }
}

TEST_F(FormationTest, SheetStartClearsThePlayAndPutsTheShipBack) {
  addalien(10, 10)->dead = 1;
  New<rec::player1bullet>()->y = 50;
  New<rec::alienbullet>()->y = 60;
  New<rec::particle>();
  player1x = 300, playerdead = 1, levelcomplete = 1, falldelay = 3;
  score = 120, animframecount = 7;
  initlevel();
  EXPECT_EQ(Count<rec::alien>(), 44u);
  EXPECT_EQ(aliensleft, 44);
  EXPECT_EQ(Count<rec::player1bullet>(), 0u);
  EXPECT_EQ(Count<rec::alienbullet>(), 0u);
  EXPECT_EQ(Count<rec::particle>(), 1u);  // the warp-in's own business
  EXPECT_EQ(player1x, 160);
  EXPECT_EQ(player1y, 184);
  EXPECT_EQ(playerdead, 0);
  EXPECT_EQ(levelcomplete, 0);
  EXPECT_EQ(falldelay, 25);
  EXPECT_EQ(score, 120);
  EXPECT_EQ(animframecount, 7);
}

// The count runs on across sheets: with 7 pictures already counted, the
// new formation switches frame after its third picture.
TEST_F(FormationTest, AnimationCountsPicturesAcrossSheets) {
  animframecount = 7;
  initlevel();
  rec::alien* shot = *Each<rec::alien>().begin();
  shot->dead = 1;
  drawaliens();
  drawaliens();
  EXPECT_EQ(animframecount, 9);
  EXPECT_EQ(records<rec::alien>()[1].frame, 0);
  drawaliens();
  EXPECT_EQ(animframecount, 0);
  std::vector<rec::alien> a = records<rec::alien>();
  EXPECT_EQ(a[0].frame, 0);  // dead: neither drawn nor switched
  for (std::size_t i = 1; i < a.size(); i++) EXPECT_EQ(a[i].frame, 1);
  for (int n = 0; n < 10; n++) drawaliens();
  EXPECT_EQ(records<rec::alien>()[1].frame, 0);
}

TEST_F(FormationTest, DeadAliensAreNotDrawn) {
  level = 3;
  addalien(40, 100);
  addalien(80, 100)->dead = 1;
  for (int n = 0; n < 10; n++) {
    Cls();
    drawaliens();
  }
  auto drawn = [](int x0) {
    for (int y = 100; y < 108; y++)
      for (int x = x0; x < x0 + 8; x++)
        if (pixel(x, y) != 0) return true;
    return false;
  };
  EXPECT_TRUE(drawn(40));
  EXPECT_FALSE(drawn(80));
  EXPECT_EQ(animframecount, 0);
}

}  // namespace
