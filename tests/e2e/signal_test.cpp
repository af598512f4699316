// How the real program ends when it is told to from outside: SIGTERM and
// SIGINT, on the title screen, in play and over the "Error!" box, end it
// within a second by its own exit with 128 + the signal's number (so that
// a supervisor tells a kill from a quit), leaving no window behind.
#include <gtest/gtest.h>
#include <signal.h>

#include <chrono>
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
  Game game(x_, folder_);
  if (m.error_box) {
    ASSERT_TRUE(x_.FindInTree("Error!", milliseconds(10000)));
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
    testing::Values(Moment{"TermOnTitle", SIGTERM, false, false},
                    Moment{"IntOnTitle", SIGINT, false, false},
                    Moment{"TermInPlay", SIGTERM, true, false},
                    Moment{"TermOverErrorBox", SIGTERM, false, true},
                    Moment{"IntOverErrorBox", SIGINT, false, true}),
    [](const testing::TestParamInfo<Moment>& info) { return info.param.name; });

}  // namespace
}  // namespace e2e
