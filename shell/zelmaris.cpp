// The real program: the game on the desktop device. It takes no command
// line and reads its assets from the working directory.
#include "shell/game.h"

int main() {
  gamemain();
  return 0;
}
