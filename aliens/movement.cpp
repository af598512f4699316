// How the aliens move: the marching block of sheet 1 sweeps and steps down
// at the bounds, the swarm of sheets 2 to 9 jitters and sinks. The random
// draws come alien by alien in list order; their sequence is part of the
// game.
#include "platform/platform.h"
#include "shell/game.h"
#include "shell/state.h"

namespace {

// An alien more than half below the bottom ends the attempt.
void bottomtest(const rec::alien* a) {
  if (a->y + 4 > 200) playerdead = 1;
}

// The first live alien that would cross a bound turns the whole block,
// so the formation turns at most once a tick.
void marchedge() {
  for (rec::alien* a : Each<rec::alien>()) {
    if (a->dead != 0) continue;
    if (a->x + speedx < 0 || a->x + speedx > 320) {
      speedx = -speedx;
      for (rec::alien* b : Each<rec::alien>()) {
        if (b->dead != 0) continue;
        b->y = b->y + 8;
        bottomtest(b);
      }
      return;
    }
  }
}

void marchstep() {
  for (rec::alien* a : Each<rec::alien>()) {
    if (a->dead != 0) continue;
    a->x = a->x + speedx;
    if (ToInt(Rnd(1, 800)) == 7) alienshoot(a->x, a->y);
  }
}

// A jitter that would cross a bound is mirrored; on a fall tick the alien
// sinks 1 to 10 pixels, the sum formed as a float and rounded.
void swarmstep() {
  for (rec::alien* a : Each<rec::alien>()) {
    if (a->dead != 0) continue;
    int j = ToInt(Rnd(-4, 4));
    if (a->x + j > 320) j = -j;
    if (a->x + j < 0) j = -j;
    a->x = a->x + j;
    if (falldelay == 0) {
      a->y = ToInt(a->y + Rnd(1, 10));
      bottomtest(a);
    }
    if (ToInt(Rnd(1, 400)) == 7) alienshoot(a->x, a->y);
  }
}

}  // namespace

// Called once per tick by the main loop, after moveplayer1missiles. Only
// ever sets playerdead; the flow ends the attempt at its next pass.
void movealiens() {
  falldelay = falldelay - 1;
  if (level == 1) {
    marchedge();
    marchstep();
  } else {
    swarmstep();
  }
  if (falldelay == 0) falldelay = 25;
}
