// The desktop program's command line read against its table, its own
// rows and the shared ones: what each option sets, what it asks for, and
// the message for every kind of bad argument.
#include "platform/sdl/command_line.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "platform/sdl/options.h"

namespace {

// Each case goes through Parse, which puts a program name in front of the arguments, as argv has
// it, and runs the core's parser over the program's option table. The options leave their results
// in the shared sdl::display_options, while the request and the error come back in the returned
// value. Parse clears those shared options first, so no case sees what an earlier one set, and a
// test must read them after its own call and before the next.
core::Parsed Parse(std::vector<const char*> args) {
  args.insert(args.begin(), "zelmaris");
  sdl::display_options = {};
  return core::ParseCommandLine(sdl::ProgramOptions(),
                                static_cast<int>(args.size()), args.data());
}

// A scale of 0 is what stays when no --scale is given.
struct Good {
  std::vector<const char*> args;
  bool windowed;
  int scale;
  core::Request request;
};

TEST(CommandLine, OptionsSetTheDisplayAndAskForHelpOrVersion) {
  using core::Request;
  // Where options repeat or contradict each other the last one wins: --scale 2 and then --scale 5
  // leaves 5. The values 1 and 32 are the two ends of the accepted range, one given as a separate
  // argument and one after an equals sign.
  const Good cases[] = {
      {{}, false, 0, Request::kPlay},
      {{"--window"}, true, 0, Request::kPlay},
      {{"--window", "--fullscreen"}, false, 0, Request::kPlay},
      {{"--fullscreen", "--window"}, true, 0, Request::kPlay},
      {{"--scale", "1"}, false, 1, Request::kPlay},
      {{"--scale=32", "--window"}, true, 32, Request::kPlay},
      {{"--scale", "2", "--scale", "5"}, false, 5, Request::kPlay},
      {{"--help"}, false, 0, Request::kHelp},
      {{"-h"}, false, 0, Request::kHelp},
      {{"--window", "--version"}, true, 0, Request::kVersion},
  };
  for (const Good& c : cases) {
    const std::string said = ::testing::PrintToString(c.args);
    core::Parsed parsed = Parse(c.args);
    EXPECT_EQ(parsed.error, "") << said;
    EXPECT_EQ(parsed.request, c.request) << said;
    EXPECT_EQ(sdl::display_options.windowed, c.windowed) << said;
    EXPECT_EQ(sdl::display_options.scale, c.scale) << said;
  }
}

struct Bad {
  std::vector<const char*> args;
  std::string error;
};

TEST(CommandLine, BadArgumentsAreNamed) {
  const std::string range = " is not a whole number from 1 to 32";
  // A --scale at the end of the line lacks a value, but --scale= has an empty one and so fails the
  // range check instead. The argument after --scale is taken as its value even if it looks like an
  // option. The eleven-digit number is too big for a 32-bit int and must be refused, not wrapped.
  const Bad cases[] = {
      {{"--frobnicate"}, "unknown option '--frobnicate'"},
      {{"-x"}, "unknown option '-x'"},
      {{"-"}, "unknown option '-'"},
      {{"--Window"}, "unknown option '--Window'"},
      {{"--win"}, "unknown option '--win'"},
      {{"--frob=1"}, "unknown option '--frob=1'"},
      {{"bmp"}, "unexpected argument 'bmp'"},
      {{""}, "unexpected argument ''"},
      {{"--window=yes"}, "--window takes no value"},
      {{"--help=all"}, "--help takes no value"},
      {{"--window", "--scale"}, "--scale needs a value"},
      {{"--scale", "0"}, "--scale '0'" + range},
      {{"--scale", "33"}, "--scale '33'" + range},
      {{"--scale", "-2"}, "--scale '-2'" + range},
      {{"--scale", "3x"}, "--scale '3x'" + range},
      {{"--scale", " 3"}, "--scale ' 3'" + range},
      {{"--scale", "99999999999"}, "--scale '99999999999'" + range},
      {{"--scale="}, "--scale ''" + range},
      {{"--scale", "--window"}, "--scale '--window'" + range},
      // The first error ends the reading, also before a --help.
      {{"--bogus", "--help"}, "unknown option '--bogus'"},
  };
  for (const Bad& c : cases) {
    EXPECT_EQ(Parse(c.args).error, c.error) << ::testing::PrintToString(c.args);
  }
}

TEST(CommandLine, TheUsageNamesEveryOptionWithItsHelp) {
  const std::string usage = sdl::ProgramUsage();
  EXPECT_TRUE(
      usage.starts_with("usage: zelmaris [--window] [--fullscreen] "
                        "[--scale N]"))
      << usage;
  for (const core::Option& option : sdl::ProgramOptions()) {
    // The two leading spaces make this match the option's own row, since in the summary line each
    // name follows a bracket.
    std::string line = std::string("  ") + option.name;
    EXPECT_NE(usage.find(line), std::string::npos) << line;
    EXPECT_NE(usage.find(option.help), std::string::npos) << option.help;
  }
  EXPECT_NE(usage.find("bmp/ and wav/"), std::string::npos) << usage;
  std::istringstream lines(usage);
  for (std::string line; std::getline(lines, line);)
    EXPECT_LT(line.size(), 80u) << "too wide for a terminal: " << line;
}

}  // namespace
