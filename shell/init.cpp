// Start-up: the display, the first values of the state and the sixteen
// assets, loaded once in a fixed order.
#include <string>

#include "platform/platform.h"
#include "shell/game.h"
#include "shell/state.h"

namespace {

const char* const kAlienNames[10] = {
    "",       "Cyber",     "Spazmoid", "Galactic Hulk", "Hep-Hep",
    "Graber", "Bum-Fluff", "Phantom",  "Orb",           "Mega Bod"};

void openscreen() {
  AppTitle("Zelmaris Windows Native");
  Graphics(320, 200, 0, 0);
  SetBuffer(BackBuffer());
  ClsColor(0, 0, 0);
  Cls();
}

}  // namespace

// Called once by gamemain, after the display is open. No load is checked:
// a file that fails leaves its handle 0 and the game goes on.
void init() {
  falldelay = 25;
  level = 1;
  wave = 1;
  lives = 3;
  player1x = 160;
  player1y = 184;
  playerdead = 0;
  fireheld = 0;
  zelmaristitle = LoadImage("bmp/zelmaris.bmp");
  player1bitmap = LoadImage("bmp/ship.bmp");
  playerbullet = LoadImage("bmp/playerbullett.bmp");
  player1fire = LoadSound("wav/playerfire.wav");
  playerzoomin = LoadSound("wav/appear.wav");
  for (int n = 1; n <= 9; n++) {
    alien[n] =
        LoadAnimImage("bmp/alien" + std::to_string(n) + ".bmp", 8, 8, 0, 2);
  }
  alienbullet = LoadImage("bmp/alienbullett.bmp");
  for (int n = 1; n <= 9; n++) alienname[n] = kAlienNames[n];
  alienswarm = LoadSound("wav/invaders.wav");
  animframecount = 0;
  score = 0;
  levelcomplete = 0;
  quitgame = 0;
}

void startup() {
  openscreen();
  init();
}
