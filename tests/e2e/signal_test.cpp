// How the real program ends when it is told to from outside: SIGTERM and
// SIGINT, on the title screen, in play, over the "Error!" box and while a
// demo shown holds the game for an hour to its next line, end it within
// a second by its own exit with 128 + the signal's number (so that
// a supervisor tells a kill from a quit), leaving no window behind.
#include <gtest/gtest.h>
#include <signal.h>

#include <chrono>
#include <fstream>
#include <string>

#include "tests/e2e/game.h"
#include "tests/e2e/xserver.h"

namespace e2e {
namespace {

using std::chrono::milliseconds;

struct Moment {
  const char* name;
  int signal;
  bool in_play;    // Space pressed first
  bool error_box;  // an alien picture of one cell: the box is up
  bool long_demo;  // --play a demo whose first line is an hour away
};

class SignalTest : public testing::TestWithParam<Moment> {
 protected:
  XServer x_{640, 400};
  GameFolder folder_;
};

TEST_P(SignalTest, EndsTheProgramWith128PlusTheSignal) {
  const Moment& m = GetParam();
  if (m.error_box) {
    const std::string alien = folder_.Asset("bmp/alien1.bmp");
    RunOutput(Spawn(
        {"convert", alien, "-crop", "8x8+0+0", "+repage", "BMP3:" + alien}));
  }
  GameOptions options;
  if (m.long_demo) {
    const std::string demo = folder_.path() + "/hour.demo";
    std::ofstream(demo) << "zelmaris-demo 1\n3600000000 close\n";
    options.args = {"--play", demo};
  }
  Game game(x_, folder_, options);
  if (m.error_box) {
    ASSERT_TRUE(x_.FindInTree("Error!", milliseconds(10000)));
  } else if (m.long_demo) {
    // Held before its first picture: the window may not show yet.
    ASSERT_FALSE(game.process().Wait(milliseconds(1000))) << game.Stderr();
  } else {
    game.Window();
    if (m.in_play) x_.Tap("space");
  }
  ASSERT_FALSE(game.process().Wait(milliseconds(300))) << game.Stderr();
  game.process().Signal(m.signal);
  const std::optional<int> code = game.process().Wait(milliseconds(1000));
  ASSERT_TRUE(code) << "still running a second after the signal";
  EXPECT_EQ(*code, 128 + m.signal) << game.Stderr();
  EXPECT_FALSE(game.process().KilledBySignal()) << "the program did not end "
                                                   "itself";
  EXPECT_TRUE(
      WaitUntil([&] { return !x_.FindInTree(kCaption, milliseconds(0)); },
                milliseconds(2000)))
      << "the game's window outlived the program";
}

INSTANTIATE_TEST_SUITE_P(
    Moments, SignalTest,
    testing::Values(Moment{"TermOnTitle", SIGTERM, false, false, false},
                    Moment{"IntOnTitle", SIGINT, false, false, false},
                    Moment{"TermInPlay", SIGTERM, true, false, false},
                    Moment{"TermOverErrorBox", SIGTERM, false, true, false},
                    Moment{"IntOverErrorBox", SIGINT, false, true, false},
                    Moment{"TermInALongDemoWait", SIGTERM, false, false, true},
                    Moment{"IntInALongDemoWait", SIGINT, false, false, true}),
    [](const testing::TestParamInfo<Moment>& info) { return info.param.name; });

}  // namespace
}  // namespace e2e
