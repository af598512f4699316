// The desktop program: the game and its controls on the SDL device. Its
// command line chooses how the window is shown; run without one, the game
// opens full screen. It reads its assets from the working folder, else
// from beside itself, else from the installed data folder.
#include "platform/core/asset_folder.h"
#include "platform/core/input.h"
#include "platform/sdl/command_line.h"
#include "shell/controls.h"
#include "shell/game.h"

#ifndef ZELMARIS_DATA_FROM_PROGRAM
#define ZELMARIS_DATA_FROM_PROGRAM ""
#endif

int main(int argc, char** argv) {
  core::UseControls(GameControls());
  sdl::ReadCommandLine(argc, argv);
  core::ChooseAssetFolder(ZELMARIS_DATA_FROM_PROGRAM);
  gamemain();
  return 0;
}
