// zelmaris-padgame: the desktop program with a virtual gamepad that its
// test plugs in and works through descriptor 3, one command a line:
//   plug | unplug | press BUTTON 0|1 | push AXIS VALUE
// BUTTON and AXIS by SDL's game-controller numbers. The pad is an SDL
// virtual joystick, so it can only be made inside the game's process;
// everything else is the real program in its real window.
#include <SDL.h>
#include <unistd.h>

#include <cstdio>
#include <memory>
#include <sstream>
#include <string>
#include <thread>

#include "platform/core/input.h"
#include "platform/sdl/command_line.h"
#include "shell/controls.h"
#include "shell/game.h"
#include "tests/sdl/virtual_pad.h"

namespace {

void Obey(const std::string& line, std::unique_ptr<VirtualPad>& pad) {
  std::istringstream in(line);
  std::string verb;
  int what = 0;
  int value = 0;
  in >> verb >> what >> value;
  if (verb == "plug") pad = std::make_unique<VirtualPad>();
  if (verb == "unplug") pad.reset();
  if (!pad) return;
  if (verb == "press")
    pad->Press(static_cast<SDL_GameControllerButton>(what), value != 0);
  if (verb == "push")
    pad->Push(static_cast<SDL_GameControllerAxis>(what),
              static_cast<Sint16>(value));
}

// Blocks on the test's pipe; ends when the test closes it.
void ReadCommands() {
  std::FILE* commands = fdopen(3, "r");
  if (!commands) return;
  std::unique_ptr<VirtualPad> pad;
  char line[256];
  while (std::fgets(line, sizeof line, commands)) Obey(line, pad);
}

}  // namespace

int main(int argc, char** argv) {
  core::UseControls(GameControls());
  sdl::ReadCommandLine(argc, argv);
  // Before the reader starts, so that the two threads never initialise
  // SDL at the same time: the pad's side of SDL is up already.
  if (SDL_InitSubSystem(SDL_INIT_JOYSTICK) != 0) return 1;
  std::thread(ReadCommands).detach();
  gamemain();
  return 0;
}
