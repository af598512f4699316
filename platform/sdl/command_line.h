// The desktop program's command line: the rows of its own that say how
// the window is shown (--window, --fullscreen, --scale), before the ones
// every program shares (platform/core/command_line.h).
#pragma once

#include <span>
#include <string>

#include "platform/core/command_line.h"

namespace sdl {

// Every option of the program, in the order the usage lists them.
std::span<const core::Option> ProgramOptions();

// The usage of --help: the options, the keys and where the game looks
// for its data.
std::string ProgramUsage();

// Called first by main: returns when the game is to be played; exits
// for --help, --version and a bad command line (core::ReadCommandLine).
void ReadCommandLine(int argc, const char* const* argv);

}  // namespace sdl
