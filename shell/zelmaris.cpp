// The program as the game defines it, for a device that takes no command
// line (the browser's): start-up, then the title/game loop. The desktop
// and Windows programs' mains, which read their options first, are
// platform/sdl/main.cpp and platform/win32/main.cpp.
#include "shell/game.h"

int main() {
  gamemain();
  return 0;
}
