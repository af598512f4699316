// The program as the game defines it, for a device that takes no command
// line (the browser's): start-up, then the title/game loop. The desktop
// and Windows programs' mains, which read their options first, are
// platform/sdl/main.cpp and platform/win32/main.cpp.
#include "platform/core/input.h"
#include "platform/core/settings.h"
#include "shell/controls.h"
#include "shell/game.h"

int main() {
  core::UseControls(GameControls());
  core::LoadSettings();
  gamemain();
  return 0;
}
