// The formation of each sheet: the marching block of sheet 1 and the
// swarm of sheets 2 to 9, built column by column. That list order decides
// the random draws, the edge test, the fire order and which alien dies.
#include "platform/platform.h"
#include "shell/game.h"
#include "shell/state.h"

namespace {

void buildformation(int columns, int rows, bool randomframes) {
  for (int c = 0; c < columns; c++) {
    for (int r = 0; r < rows; r++) {
      rec::alien* a = New<rec::alien>();
      a->x = 80 + 16 * c;
      a->y = 32 + 16 * r;
      a->frame = randomframes ? ToInt(Rnd(0, 1)) : 0;
      a->dead = 0;
      aliensleft = aliensleft + 1;
    }
  }
}

}  // namespace

// Called at every sheet start, the restart after a death included: the
// formation comes back whole, and every missile still in flight is gone.
void initlevel() {
  Clear<rec::alien>();
  aliensleft = 0;
  Clear<rec::player1bullet>();
  Clear<rec::alienbullet>();
  if (level == 1) {
    buildformation(11, 4, false);
    speedx = 2;
  } else {
    buildformation(10, 2, true);
  }
  player1x = 160;
  player1y = 184;
  levelcomplete = 0;
  playerdead = 0;
  falldelay = 25;
}
