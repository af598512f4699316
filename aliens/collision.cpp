// Every hit of the game, pixel-exact: alien missiles on the ship, then the
// player's missiles on the aliens, with the score for each alien shot.
#include "platform/platform.h"
#include "shell/game.h"
#include "shell/state.h"

namespace {

// Only a missile whose top row is below the ship's top row is tested; a
// hit leaves the missile in flight.
void hitship() {
  for (rec::alienbullet* b : Each<rec::alienbullet>()) {
    if (b->y <= 184) continue;
    if (ImagesCollide(alienbullet, b->x, b->y, 0, player1bitmap, player1x,
                      player1y, 0) != 0) {
      playerdead = 1;
    }
  }
}

// Alien by alien in list order, each against every missile afresh. A
// missile is spent on its first hit; an alien already hit lets the rest
// pass through, since its flag is tested anew for every missile.
void hitaliens() {
  for (rec::alien* a : Each<rec::alien>()) {
    for (rec::player1bullet* m : Each<rec::player1bullet>()) {
      if (a->dead != 0) continue;
      if (ImagesCollide(alien[level], a->x, a->y, a->frame, playerbullet, m->x,
                        m->y, 0) != 0) {
        a->dead = 1;
        aliensleft = aliensleft - 1;
        score = score + 10 * level;
        Delete(m);
      }
    }
  }
}

}  // namespace

// Called once per tick by the main loop, the last update step.
void collisiondetect() {
  hitship();
  hitaliens();
}
