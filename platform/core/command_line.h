// The programs' command lines: a table of options, each with the line of
// the usage that explains it and the setter that stores its value. Every
// program's table is its device's own rows followed by the shared ones
// (--record, --play, --help, --version). Read before anything opens, so
// that a bad command line ends the program with the usage and status 2,
// and no window ever flashes.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace core {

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

// A program's table: `device_rows`, then --record FILE, --play FILE,
// --help and --version, in the order the usage lists them.
std::vector<Option> OptionTable(std::span<const Option> device_rows);

struct Parsed {
  Request request = Request::kPlay;
  std::string error;  // what is wrong with the command line, or ""
};

// Reads argv[1..argc-1] against `options`, calling the setters in order;
// stops at the first error. The request is the last option's that asks
// for one. "--name=value" is taken as "--name value".
Parsed ParseCommandLine(std::span<const Option> options, int argc,
                        const char* const* argv);

// The usage: a synopsis, one line an option, then `after` (the keys and
// where the game looks for its data).
std::string Usage(std::span<const Option> options, std::string_view after);

// Called first by a program's main: returns when the game is to be
// played; prints the usage (ending in `after`) or the version and exits
// 0 when asked for them; prints what is wrong and the usage on stderr and
// exits 2 for a bad command line.
void ReadCommandLine(std::span<const Option> options, std::string_view after,
                     int argc, const char* const* argv);

}  // namespace core
