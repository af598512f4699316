// Start-up: the display, the first values of the state and the assets,
// loaded once in the order of shell/assets.h.
#include "platform/platform.h"
#include "shell/assets.h"
#include "shell/game.h"
#include "shell/state.h"

namespace {

// No load is checked: a file that fails leaves its handle 0.
int load(const Asset& a) {
  switch (a.kind) {
    case AssetKind::image:
      return LoadImage(a.file);
    case AssetKind::animimage:
      return LoadAnimImage(a.file, a.cellwidth, a.cellheight, 0, a.cellcount);
    case AssetKind::sound:
      return LoadSound(a.file);
  }
  return 0;
}

void openscreen() {
  AppTitle("Zelmaris Windows Native");
  Graphics(320, 200, 0, 0);
  SetBuffer(BackBuffer());
  ClsColor(0, 0, 0);
  Cls();
}

}  // namespace

// Called once by gamemain, after the display is open.
void init() {
  falldelay = 25;
  level = 1;
  wave = 1;
  lives = 3;
  player1x = 160;
  player1y = 184;
  playerdead = 0;
  fireheld = 0;
  for (const Asset& a : GameAssets()) *a.handle = load(a);
  for (int n = 1; n <= kSpecies; n++) alienname[n] = kAlienNames[n];
  animframecount = 0;
  score = 0;
  levelcomplete = 0;
  quitgame = 0;
}

void startup() {
  openscreen();
  init();
}
