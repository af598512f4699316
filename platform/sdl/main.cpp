// The desktop program: the game on the SDL device. Its command line
// chooses how the window is shown; run without one, the game opens full
// screen. It reads its assets from the working directory.
#include "platform/sdl/command_line.h"
#include "shell/game.h"

int main(int argc, char** argv) {
  sdl::ReadCommandLine(argc, argv);
  gamemain();
  return 0;
}
