// The programs' command lines: a table of options, each with the line of
// the usage that explains it and the setter that stores its value. Every
// program's table is its device's own rows followed by the shared ones
// (--volume, --record, --play, --help, --version). Read before anything
// opens, so that a bad command line ends the program with the usage and
// status 2, and no window ever flashes.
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

// A program's table: `device_rows`, then --volume N, --record FILE,
// --play FILE, --help and --version, in the order the usage lists them.
std::vector<Option> OptionTable(std::span<const Option> device_rows);

// --help and --version alone, for a tool's table that records and plays
// demos its own way (zelmaris-replay).
std::span<const Option> AnswerOptions();

// An option as the usage and the docs name it: "--help, -h", "--scale N".
std::string Names(const Option& option);

struct Parsed {
  Request request = Request::kPlay;
  std::string error;  // what is wrong with the command line, or ""
};

// Stores an argument that is no option (a file, or "-"), for a program
// that takes some; returns what is wrong with it, or "".
using Operand = std::string (*)(std::string_view argument);

// Reads argv[1..argc-1] against `options`, calling the setters in order;
// stops at the first error. The request is the last option's that asks
// for one. "--name=value" is taken as "--name value". An argument that is
// no option goes to `operand`; without one it is an error.
Parsed ParseCommandLine(std::span<const Option> options, int argc,
                        const char* const* argv, Operand operand = nullptr);

// "usage: PROGRAM [--window] ... OPERANDS", the options that play wrapped
// within 80 columns under the first, and a line's end.
std::string Synopsis(std::span<const Option> options, std::string_view program,
                     std::string_view operands = "");

// One line an option: its names, then what it does.
std::string OptionLines(std::span<const Option> options);

// The usage: a synopsis, one line an option, then `after` (the keys and
// where the game looks for its data).
std::string Usage(std::span<const Option> options, std::string_view after);

// Shows an answer of ReadCommandLine: the usage or the version (`error`
// false), or what is wrong with the usage (`error` true). True when it
// was shown. By default they go to standard output and standard error; a
// program with no console may show them in a box instead.
using Tell = bool (*)(const std::string& text, bool error);
bool TellOnConsole(const std::string& text, bool error);

// Called first by a program's main: returns when the game is to be
// played; tells the usage (ending in `after`) or the version and exits 0
// when asked for them; tells what is wrong and the usage and exits 2 for
// a bad command line; exits 1 when the answer could not be told.
void ReadCommandLine(std::span<const Option> options, std::string_view after,
                     int argc, const char* const* argv,
                     Tell tell = TellOnConsole);

}  // namespace core
