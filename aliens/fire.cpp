// Alien missiles: fired from the alien's centre, falling 2 pixels a tick,
// gone past the bottom row.
#include "platform/platform.h"
#include "shell/game.h"
#include "shell/state.h"

// Called by movealiens with the firing alien's position after its move.
void alienshoot(int x, int y) {
  rec::alienbullet* b = New<rec::alienbullet>();
  b->x = x + 3;
  b->y = y - 6;
}

// Called once per tick by the main loop, after movealiens.
void movealienmissiles() {
  for (rec::alienbullet* b : Each<rec::alienbullet>()) {
    b->y = b->y + 2;
    if (b->y > 199) Delete(b);
  }
}

// Called once per picture by the main loop, after drawaliens.
void drawalienmissiles() {
  for (rec::alienbullet* b : Each<rec::alienbullet>()) {
    DrawImage(alienbullet, b->x, b->y, 0);
  }
}
