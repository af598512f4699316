// The desktop program's command line: a table of options, each with the
// line of the usage that explains it and the setter that stores its
// value. Read before anything opens, so that a bad command line ends the
// program with the usage and status 2, and no window ever flashes.
#pragma once

#include <span>
#include <string>
#include <string_view>

namespace sdl {

// What a command line asks the program to do.
enum class Request { kPlay, kHelp, kVersion };

struct Option {
  const char* name;   // "--scale"
  const char* alias;  // a second name ("-h"), or nullptr
  const char* value;  // the name of the value it takes ("N"), or nullptr
  const char* help;   // what it does, for the usage
  // Stores the value ("" for an option without one); returns what is
  // wrong with it, or "". Null for --help and --version.
  std::string (*set)(std::string_view value);
  Request request = Request::kPlay;  // what giving the option asks for
};

// Every option of the program, in the order the usage lists them.
std::span<const Option> ProgramOptions();

struct Parsed {
  Request request = Request::kPlay;
  std::string error;  // what is wrong with the command line, or ""
};

// Reads argv[1..argc-1] against `options`, calling the setters in order;
// stops at the first error. The request is the last option's that asks
// for one. "--name=value" is taken as "--name value".
Parsed ParseCommandLine(std::span<const Option> options, int argc,
                        const char* const* argv);

// The usage: a synopsis, one line an option, the keys and where the game
// looks for its data.
std::string Usage(std::span<const Option> options);

// Called first by main: returns when the game is to be played; prints
// the usage or the version and exits 0 when asked for them; prints what
// is wrong and the usage on stderr and exits 2 for a bad command line.
void ReadCommandLine(int argc, const char* const* argv);

}  // namespace sdl
