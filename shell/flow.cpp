// The flow of a game: game start, the attempt at a sheet with its main
// loop, the end-of-sheet decision and the game-over screen, tied together
// by the program's state machine.
#include "platform/platform.h"
#include "shell/game.h"
#include "shell/state.h"

namespace {

enum class Step { title, sheet, over };

void gamestart() {
  Color(255, 255, 255);
  blankscreen();
  score = 0;
  lives = 3;
  level = 1;
  wave = 1;
}

// One pass: keys, then every tick the timer reported, then one picture.
// The flags are looked at only before the next pass.
void mainlooppass() {
  if (KeyHit(key::Escape) != 0) {
    quitgame = 1;
    StopChannel(swarmchannel);
  }
  int skip = KeyHit(key::Skip);
  if (aliensleft == 0 || skip != 0) levelcomplete = 1;
  ticks = WaitTimer(timer);
  for (int t = 0; t < ticks; t++) {
    moveplayer1();
    moveplayer1missiles();
    movealiens();
    movealienmissiles();
    collisiondetect();
  }
  Cls();
  drawplayer1();
  drawplayer1missiles();
  drawaliens();
  drawalienmissiles();
  displayscore();
  Flip(1);
}

// The tests in their order: a death first, then Escape, then a cleared or
// skipped sheet; what is left is the end of the game.
Step endofsheet() {
  if (playerdead != 0) {
    StopChannel(swarmchannel);
    playerdead = 0;
    lives = lives - 1;
    if (lives > 0) {
      zoomplayerin();
      return Step::sheet;
    }
  }
  if (quitgame == 1) return Step::title;
  if (levelcomplete == 1) {
    StopChannel(swarmchannel);
    displaylevelmsg();
    level = level + 1;
    if (level > kSheetsPerWave) {
      level = 1;
      wave = wave + 1;
    }
    return Step::sheet;
  }
  return Step::over;
}

}  // namespace

// One attempt at the sheet `level`; returns when its main loop ends. The
// timer lives only while the loop runs, so pauses never count as ticks.
void startlevel() {
  initlevel();
  if (level == 1 && lives == 3) zoomplayerin();
  timer = CreateTimer(kTickHz);
  quitgame = 0;
  LoopSound(alienswarm);
  swarmchannel = PlaySound(alienswarm);
  while (quitgame == 0 && levelcomplete == 0 && playerdead == 0) {
    mainlooppass();
  }
  FreeTimer(timer);
}

// Called by gamemain when the last life is gone.
void gameover() {
  Cls();
  displayscore();
  Color(0, 0, 255);
  Text(90, 100, "G A M E  O V E R", 0, 0);
  Flip(1);
  Delay(2000);
  Cls();
}

// The program. It never returns: it ends in End, on Escape at the title
// screen, or inside a blocking call once the window is closed.
void gamemain() {
  startup();
  Step step = Step::title;
  for (;;) {
    switch (step) {
      case Step::title:
        titlescreen();
        gamestart();
        step = Step::sheet;
        break;
      case Step::sheet:
        startlevel();
        step = endofsheet();
        break;
      case Step::over:
        gameover();
        step = Step::title;
        break;
    }
  }
}
