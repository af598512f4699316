// The player's ship: moved and fired once per tick, drawn once per picture.
#include "platform/platform.h"
#include "shell/game.h"
#include "shell/state.h"

// Called once per tick by the main loop, first of the update steps. Each
// step reads its key afresh; the tests combine as the game's bitwise ANDs
// do, so every key is read whatever the other operand gives.
void moveplayer1() {
  if (KeyDown(key::Left) & (player1x - 4 > 0)) player1x = player1x - 4;
  if (KeyDown(key::Right) & (player1x + 4 < 312)) player1x = player1x + 4;
  if ((fireheld == 1) & (KeyDown(key::Fire) == 0)) fireheld = 0;
  if ((KeyDown(key::Fire) == 1) & (fireheld == 0)) {
    player1shoot();
    fireheld = 1;
  }
}

// Called by moveplayer1. The new missile is appended, so the flight walk
// of this same tick moves it before anything tests or draws it.
void player1shoot() {
  rec::player1bullet* b = New<rec::player1bullet>();
  b->x = player1x + 6;
  b->y = player1y;
  PlaySound(player1fire);
}

// Called once per picture by the main loop, first after Cls.
void drawplayer1() { DrawImage(player1bitmap, player1x, player1y, 0); }
