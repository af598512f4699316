// The score panel drawn over every picture, and the message between
// sheets.
#include <string>

#include "platform/platform.h"
#include "shell/game.h"
#include "shell/state.h"

// The visible picture and the back buffer both black.
void blankscreen() {
  Cls();
  Flip(1);
  Cls();
}

// Called once per picture of play, of the warp-in, of the sheet message
// and of the game-over screen. Leaves the drawing colour white, which the
// warp-in's particles rely on.
void displayscore() {
  Color(255, 0, 0);
  Text(80, 0, "SCORE", 0, 0);
  Color(255, 255, 255);
  Text(100, 16, std::to_string(score), 1, 0);
  Color(255, 0, 0);
  Text(180, 0, "LIVES", 0, 0);
  Color(255, 255, 255);
  Text(190, 16, std::to_string(lives), 0, 0);
}

// Called by the end-of-sheet decision before `level` advances, so it names
// the sheet just played. Returns with both buffers black.
void displaylevelmsg() {
  blankscreen();
  displayscore();
  Color(255, 255, 255);
  Text(150, 50, "Sheet " + std::to_string(level), 1, 0);
  Text(150, 70, "of wave " + std::to_string(wave), 1, 0);
  Text(150, 90, "vapourized.", 1, 0);
  Flip(1);
  Delay(2000);
  blankscreen();
}
