// The options' docs: the README's table of options and the man page's
// OPTIONS list name the desktop program's options, and the man page's
// REPLAY list the replay tool's, each in the order of its program's
// table, with the values they take.
#include <gtest/gtest.h>

#include "platform/core/command_line.h"
#include "platform/sdl/command_line.h"
#include "tests/docs/doc_check.h"
#include "tests/docs/doc_names.h"
#include "tools/replay/arguments.h"

namespace {

// What the usage names the options by; with `answers`, --help and
// --version too.
std::vector<std::string> NamesOf(std::span<const core::Option> options,
                                 bool answers) {
  std::vector<std::string> names;
  for (const core::Option& option : options)
    if (answers || option.request == core::Request::kPlay)
      names.push_back(core::Names(option));
  return names;
}

TEST(OptionsDocs, TheReadmeTableNamesTheGamesOptions) {
  EXPECT_EQ(docs::TableColumn(docs::ReadSource("README.md"), "## Options"),
            NamesOf(sdl::ProgramOptions(), true));
}

TEST(OptionsDocs, TheManPageNamesTheGamesOptions) {
  EXPECT_EQ(docs::ManTags(docs::ReadSource("dist/zelmaris.6"), "OPTIONS"),
            NamesOf(sdl::ProgramOptions(), true));
}

// --help and --version of the tool are told in a sentence of their own.
TEST(OptionsDocs, TheManPageNamesTheReplayToolsOptions) {
  EXPECT_EQ(docs::ManTags(docs::ReadSource("dist/zelmaris.6"), "REPLAY"),
            NamesOf(ReplayOptions(), false));
}

// The readers of the docs find what they must: a change of the docs'
// layout fails here, not as a list that is empty on both sides.
TEST(OptionsDocs, TheReadersFindTheirLists) {
  EXPECT_EQ(
      docs::TableColumn("## Keys\n\nText.\n\n| Key | Does |\n|---|---|\n"
                        "| `A`, `S` | steer |\n| Enter | fires |\n\nEnd\n",
                        "## Keys"),
      (std::vector<std::string>{"A, S", "Enter"}));
  EXPECT_EQ(docs::ManTags(".SH ONE\n.TP\n.B \\-\\-quiet\nQuiet.\n.TP\n"
                          ".BI \\-\\-every \" N\"\nText.\n.TP\n"
                          ".BR \\-\\-help \", \" \\-h\nHelp.\n.SH TWO\n.TP\n"
                          ".B \\-\\-not\n",
                          "ONE"),
            (std::vector<std::string>{"--quiet", "--every N", "--help, -h"}));
}

}  // namespace
