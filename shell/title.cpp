// The title screen: the logo, the nine species by image and name, and the
// wait for Space. Not paced by a timer: one pass per Flip.
#include "platform/platform.h"
#include "shell/game.h"
#include "shell/state.h"

namespace {

// Draws over what the buffer holds; the picture is the same every pass.
void drawtitle() {
  DrawImage(zelmaristitle, 90, 0, 0);
  for (int n = 1; n <= kSpecies; n++) {
    Color(0, 0, 255);
    DrawImage(alien[n], 120, 32 + 12 * n, framenumber);
    Text(150, 30 + 12 * n, alienname[n], 0, 0);
  }
  Color(255, 0, 0);
  Text(70, 184, "PRESS [SPACE] TO START", 0, 0);
}

}  // namespace

// Called by gamemain; returns when Space is hit. Space is asked first, so
// an Escape hit in the same pass stays unreported for the game to see.
void titlescreen() {
  blankscreen();
  FlushKeys();
  for (;;) {
    if (KeyHit(key::Start) != 0) return;
    if (KeyHit(key::Escape) != 0) End();
    drawtitle();
    Flip(1);
  }
}
