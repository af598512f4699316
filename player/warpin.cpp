// The warp-in effect: 36 white particles fly in from beyond the corners
// and meet at the centre of the screen in 32 steps.
#include <cmath>

#include "platform/platform.h"
#include "shell/game.h"
#include "shell/state.h"

namespace {

constexpr float kTargetX = 160;
constexpr float kTargetY = 100;
constexpr float kSteps = 32;

// Appends a particle at (x, y) whose step points at the target; sx and sy
// are the signs of the step. The distance stays a float: it is never
// rounded to an int before the division. Each float step is rounded to
// single precision (Single), so every CPU steps the particles alike.
void addparticle(float x, float y, float sx, float sy) {
  rec::particle* p = New<rec::particle>();
  p->x = x;
  p->y = y;
  p->dx = Single(sx * Single(std::fabs(Single(kTargetX - x)) / kSteps));
  p->dy = Single(sy * Single(std::fabs(Single(kTargetY - y)) / kSteps));
}

// Four particles per pass, x drawn before y: above left, below left,
// below right, and above right (narrower and taller).
void makeparticles() {
  for (int pass = 0; pass <= 8; pass++) {
    float x = -Rnd(1, 160);
    addparticle(x, -Rnd(1, 100), 1, 1);
    x = -Rnd(1, 160);
    addparticle(x, Single(Rnd(1, 100) + 200), 1, -1);
    x = Single(Rnd(1, 160) + 320);
    addparticle(x, Single(Rnd(1, 100) + 200), -1, -1);
    x = Single(Rnd(1, 40) + 320);
    addparticle(x, -Rnd(1, 120), -1, 1);
  }
}

// One frame: the panel, then each particle where it stands, stepped on.
// displayscore leaves the colour white, so the particles are white.
void drawparticles() {
  Cls();
  displayscore();
  for (rec::particle* p : Each<rec::particle>()) {
    Rect(ToInt(p->x), ToInt(p->y), 4, 4, 1);
    p->x = Single(p->x + p->dx);
    p->y = Single(p->y + p->dy);
  }
  Flip(1);
  Delay(25);
}

}  // namespace

// Called by the game flow at a new game, at sheet 1 of a later wave with
// every life left, and after a death that leaves lives.
void zoomplayerin() {
  makeparticles();
  PlaySound(playerzoomin);
  for (int frame = 0; frame <= 32; frame++) drawparticles();
  Clear<rec::particle>();
}
