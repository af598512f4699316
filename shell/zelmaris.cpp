// The program as the game defines it, for a device that takes no command
// line (the browser's): start-up, then the title/game loop. The desktop
// program's main, which reads its options first, is platform/sdl/main.cpp.
#include "shell/game.h"

int main() {
  gamemain();
  return 0;
}
