// The desktop program: the game and its controls on the SDL device. The
// player's settings, then its command line choose how the window is
// shown; run without either, the game opens full screen. Its window
// carries the game's icon and the desktop entry's name as its class. It
// reads its assets from the working folder, else from beside itself,
// else from the installed data folder.
#include "platform/core/asset_folder.h"
#include "platform/core/input.h"
#include "platform/core/settings.h"
#include "platform/sdl/command_line.h"
#include "platform/sdl/options.h"
#include "shell/controls.h"
#include "shell/game.h"

#ifndef ZELMARIS_DATA_FROM_PROGRAM
#define ZELMARIS_DATA_FROM_PROGRAM ""
#endif

int main(int argc, char** argv) {
  core::UseControls(GameControls());
  core::LoadSettings();
  sdl::TakeSettings();
  sdl::ReadCommandLine(argc, argv);
  core::ChooseAssetFolder(ZELMARIS_DATA_FROM_PROGRAM);
  sdl::display_options.icon = sdl::kProgramIcon;
  sdl::display_options.window_class = ZELMARIS_APP_ID;
  gamemain();
  return 0;
}
