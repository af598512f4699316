// The two programs' command lines as a user meets them: --help and
// --version answer on standard output with status 0; a bad argument gets
// one line naming it and the usage on standard error, status 2. Each runs
// in an empty folder with no X display, so a program that opened its
// display or read its assets would fail with status 1 instead.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/headless/child.h"

namespace {

namespace fs = std::filesystem;

// The test's folder, empty but for what a test puts there.
fs::path Folder() {
  return fs::path(::testing::TempDir()) /
         ("programs_test_" + std::to_string(getpid()));
}

// Takes the folder away as the test program ends; the children it forks
// never get here, they exec or _exit.
struct FolderRemovedAtExit {
  ~FolderRemovedAtExit() {
    std::error_code error;
    fs::remove_all(Folder(), error);
  }
} folder_removed_at_exit;

ChildOutput RunProgram(const char* program, std::vector<std::string> args) {
  const fs::path folder = Folder();
  fs::create_directories(folder);
  return RunChild([&] {
    if (chdir(folder.c_str()) != 0) _exit(96);
    unsetenv("DISPLAY");
    unsetenv("WAYLAND_DISPLAY");
    setenv("SDL_VIDEODRIVER", "x11", 1);
    std::vector<char*> argv = {const_cast<char*>(program)};
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    execv(program, argv.data());
  });
}

std::string FirstLine(const std::string& text) {
  return text.substr(0, text.find('\n'));
}

struct Answer {
  const char* program;
  std::vector<std::string> args;
  std::string first_line;  // of standard output
};

TEST(Programs, AnswerHelpAndVersionOnStandardOutput) {
  const std::string version = ZELMARIS_VERSION;
  const Answer answers[] = {
      {ZELMARIS_PROGRAM, {"--help"}, "usage: zelmaris [--window]"},
      {ZELMARIS_PROGRAM, {"-h"}, "usage: zelmaris [--window]"},
      {ZELMARIS_PROGRAM, {"--window", "--help"}, "usage: zelmaris [--window]"},
      {ZELMARIS_PROGRAM, {"--version"}, "zelmaris " + version},
      {ZELMARIS_REPLAY, {"--help"}, "usage: zelmaris-replay [--until MS]"},
      {ZELMARIS_REPLAY, {"-h"}, "usage: zelmaris-replay [--until MS]"},
      {ZELMARIS_REPLAY, {"--quiet", "-h"}, "usage: zelmaris-replay [--until"},
      {ZELMARIS_REPLAY, {"--version"}, "zelmaris-replay " + version},
  };
  for (const Answer& a : answers) {
    const std::string said = a.program + (" " + a.args[0]);
    ChildOutput run = RunProgram(a.program, a.args);
    EXPECT_EQ(run.status, 0) << said << ": " << run.err;
    EXPECT_EQ(run.err, "") << said;
    EXPECT_TRUE(FirstLine(run.out).starts_with(a.first_line)) << run.out;
    if (a.first_line.starts_with("usage"))
      EXPECT_NE(run.out.find("--version"), std::string::npos) << run.out;
    else
      EXPECT_EQ(run.out, a.first_line + "\n");
  }
}

struct Refusal {
  std::vector<std::string> args;
  std::string message;  // the first line on standard error
};

TEST(Programs, TheGameRefusesABadCommandLineWithItsUsage) {
  const Refusal refusals[] = {
      {{"--frobnicate"}, "zelmaris: unknown option '--frobnicate'"},
      {{"--window", "extra"}, "zelmaris: unexpected argument 'extra'"},
      {{"--scale"}, "zelmaris: --scale needs a value"},
      {{"--scale", "0"},
       "zelmaris: --scale '0' is not a whole number from 1 to 32"},
      {{"--play", "none.demo"},
       "zelmaris: cannot read the demo 'none.demo': No such file or "
       "directory"},
      {{"--record", "no/folder/x.demo"},
       "zelmaris: cannot write the demo 'no/folder/x.demo': No such file or "
       "directory"},
      {{"--record", "r.demo", "--play", "r.demo"},
       "zelmaris: one demo at a time: --record or --play, once"},
      // Control bytes spelt out, a long value cut short.
      {{"--\x1b]0;x\x07"}, "zelmaris: unknown option '--\\x1b]0;x\\x07'"},
      {{"--scale", std::string(100000, '9')},
       "zelmaris: --scale '" + std::string(160, '9') +
           "...' is not a whole number from 1 to 32"},
  };
  const std::string usage = RunProgram(ZELMARIS_PROGRAM, {"--help"}).out;
  for (const Refusal& r : refusals) {
    ChildOutput run = RunProgram(ZELMARIS_PROGRAM, r.args);
    EXPECT_EQ(run.status, 2) << r.message << ": " << run.err;
    EXPECT_EQ(run.out, "") << r.message;
    EXPECT_EQ(run.err, r.message + "\n" + usage);
  }
}

// A run that only answers, is refused or cannot open its window leaves
// the demo it was to record into as it was, and no file beside it; nor
// is a file that holds no demo ever recorded over.
TEST(Programs, ARunThatDoesNotPlayLeavesTheDemoToRecord) {
  const fs::path dir = Folder();
  fs::create_directories(dir);
  const std::string earlier = "zelmaris-demo 1\n1000 wait 1\n2000 close\n";
  const std::vector<std::string> runs[] = {
      {"--record", "best.demo", "--help"},
      {"--record", "best.demo", "--version"},
      {"--record", "best.demo", "--frobnicate"},
      {"--record", "best.demo", "--record", "other.demo"},
      {"--record", "best.demo", "--play", "best.demo"},
      {"--record", "best.demo", "--window"},  // no display
      {"--record", "ship.bmp"},
  };
  for (const std::vector<std::string>& args : runs) {
    SCOPED_TRACE(args.back());
    std::ofstream(dir / "best.demo", std::ios::binary) << earlier;
    std::ofstream(dir / "ship.bmp", std::ios::binary) << "BM";
    ChildOutput run = RunProgram(ZELMARIS_PROGRAM, args);
    EXPECT_NE(run.status, 97);
    std::ifstream in(dir / "best.demo", std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), earlier);
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir))
      names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"best.demo", "ship.bmp"}));
    if (args.back() == "ship.bmp") {
      EXPECT_EQ(run.status, 2);
      EXPECT_TRUE(run.err.starts_with("zelmaris: 'ship.bmp' is not a demo"))
          << run.err;
    }
  }
  fs::remove(dir / "best.demo");
  fs::remove(dir / "ship.bmp");
}

// Without an X display the game cannot open its window: proof that the
// runs above ended before they tried.
TEST(Programs, WithoutADisplayTheGameFailsToOpen) {
  ChildOutput run = RunProgram(ZELMARIS_PROGRAM, {"--window"});
  EXPECT_EQ(run.status, 1) << run.err;
  EXPECT_EQ(run.out, "");
}

}  // namespace
