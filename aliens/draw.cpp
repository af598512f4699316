// Drawing the aliens and their two-frame animation, which counts pictures,
// not ticks, and runs on across sheets and games.
#include "platform/platform.h"
#include "shell/game.h"
#include "shell/state.h"

// Called once per picture by the main loop, after drawplayer1missiles. On
// the tenth picture every live alien switches frame after it is drawn, so
// the new frame shows in the next picture.
void drawaliens() {
  animframecount = animframecount + 1;
  for (rec::alien* a : Each<rec::alien>()) {
    if (a->dead != 0) continue;
    DrawImage(alien[level], a->x, a->y, a->frame);
    if (animframecount == 10) a->frame = 1 - a->frame;
  }
  if (animframecount == 10) animframecount = 0;
}
