// The player's missiles: straight up, 8 pixels a tick, gone at the top.
#include "platform/platform.h"
#include "shell/game.h"
#include "shell/state.h"

// Called once per tick by the main loop, after moveplayer1.
void moveplayer1missiles() {
  for (rec::player1bullet* b : Each<rec::player1bullet>()) {
    b->y = b->y - 8;
    if (b->y < 1) Delete(b);
  }
}

// Called once per picture by the main loop, after drawplayer1.
void drawplayer1missiles() {
  for (rec::player1bullet* b : Each<rec::player1bullet>()) {
    DrawImage(playerbullet, b->x, b->y, 0);
  }
}
