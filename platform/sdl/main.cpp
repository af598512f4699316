// The desktop program: the game and its controls on the SDL device. Its
// command line chooses how the window is shown; run without one, the game
// opens full screen. It reads its assets from the working directory.
#include "platform/core/input.h"
#include "platform/sdl/command_line.h"
#include "shell/controls.h"
#include "shell/game.h"

int main(int argc, char** argv) {
  core::UseControls(GameControls());
  sdl::ReadCommandLine(argc, argv);
  gamemain();
  return 0;
}
