// The real program in a real window, as a player meets it: on a virtual X
// server of 1280 x 800, driven by real key events, checked by screenshots
// against the headless replay's pictures, by its window's name and size,
// by how it ends (Escape, a window manager's close request, a broken
// asset) and by running without a sound device. The Windows build's tests
// run the same cases on zelmaris.exe under wine (tests/win32).
#include <sys/stat.h>

#include <cstdlib>

#include "tests/e2e/window_fixture.h"

namespace e2e {
namespace {

TEST_F(WindowTest, FullScreenWindowNamedAndShowingTheHeadlessTitle) {
  Game game(x_, folder_, options_);
  const std::string window = game.Window();
  EXPECT_EQ(x_.WindowName(window), kCaption);
  const Geometry at = x_.WindowGeometry(window);
  EXPECT_EQ(at.x, 0);
  EXPECT_EQ(at.y, 0);
  EXPECT_EQ(at.width, kScreenWidth);
  EXPECT_EQ(at.height, kScreenHeight);
  EXPECT_TRUE(ScreenBecomes(Title(), milliseconds(10000), "title"));
}

// Started from a folder without the assets, the game finds them beside
// the program (the build tree's links, the Windows zip's folders).
TEST_F(WindowTest, StartedElsewhereTheTitleShowsAllTheSame) {
  const GameFolder elsewhere(false);
  Game game(x_, elsewhere, options_);
  EXPECT_TRUE(ScreenBecomes(Title(), milliseconds(10000), "title"));
  EXPECT_EQ(game.Stderr().find("Cannot find"), std::string::npos)
      << game.Stderr();
}

#ifndef ZELMARIS_WINDOWS_GAME
// A window destroyed by another program ends the game as a close does,
// with one line of its own on standard error, not Xlib's six.
TEST_F(WindowTest, AWindowDestroyedFromOutsideEndsTheGameInOneLine) {
  Game game(x_, folder_, options_);
  ASSERT_TRUE(ScreenBecomes(Title(), milliseconds(10000), "title"));
  x_.Tool({"xdotool", "windowclose", game.Window()});
  EXPECT_EQ(game.process().Wait(milliseconds(3000)), 0) << game.Stderr();
  EXPECT_EQ(game.Stderr(),
            "zelmaris: the game's window was destroyed from outside\n");
}
#endif

TEST_F(WindowTest, SpacePlaysEscapeReturnsAndEscapeOnTitleEnds) {
  Game game(x_, folder_, options_);
  ASSERT_NO_FATAL_FAILURE(PlayShortGame());
  x_.Tap("Escape");
  EXPECT_EQ(game.process().Wait(milliseconds(3000)), 0);
}

// The arrow keys steer as A and S do, to either edge of the screen.
TEST_F(WindowTest, TheArrowKeysSteerTheShip) {
  Game game(x_, folder_, options_);
  ASSERT_TRUE(ScreenBecomes(Title(), milliseconds(10000), "title"));
  x_.Tap("space");
  ASSERT_TRUE(ShipAppears(milliseconds(5000)));
  x_.KeyDown("Left");
  EXPECT_TRUE(ShipAppears(milliseconds(5000), 4)) << "at the left edge";
  x_.KeyUp("Left");
  x_.KeyDown("Right");
  EXPECT_TRUE(ShipAppears(milliseconds(5000), 308)) << "at the right edge";
  x_.KeyUp("Right");
  x_.Tap("Escape");
  ASSERT_TRUE(ScreenBecomes(Title(), milliseconds(5000), "title-again"));
}

// A close request ends the game within a second, with status 0, wherever
// it is: on the title screen and in the middle of play.
class CloseRequestTest : public WindowTest,
                         public testing::WithParamInterface<bool> {};

TEST_P(CloseRequestTest, EndsWithinASecond) {
  const bool in_play = GetParam();
  Game game(x_, folder_, options_);
  ASSERT_TRUE(ScreenBecomes(Title(), milliseconds(10000), "title"));
  if (in_play) {
    x_.Tap("space");
    ASSERT_TRUE(ShipAppears(milliseconds(5000)));
  }
  std::optional<int> code;
  const milliseconds took = CloseAndTime(game, code);
  EXPECT_EQ(code, 0);
  EXPECT_LE(took.count(), 1000);
}

INSTANTIATE_TEST_SUITE_P(TitleAndPlay, CloseRequestTest, testing::Bool(),
                         [](const testing::TestParamInfo<bool>& info) {
                           return info.param ? "InPlay" : "OnTitle";
                         });

TEST_F(WindowTest, AlienBitmapOfOneCellStopsWithAnErrorBox) {
  // Return as a player presses it, the pointer over the box: with no
  // window manager the window under the pointer takes the keys.
  ExpectErrorBoxAndEnd([this](const std::string& box) {
    const Geometry at = x_.WindowGeometry(box);
    x_.Tool({"xdotool", "mousemove", std::to_string(at.x + at.width / 2),
             std::to_string(at.y + at.height / 2)});
    x_.Tap("Return");
  });
}

// Whether this machine has a sound device or sound server that SDL would
// find: then the test below cannot show the game without one.
bool MachineHasSound() {
  struct stat info;
  const char* runtime = std::getenv("XDG_RUNTIME_DIR");
  const std::string pulse =
      std::string(runtime ? runtime : "/nonexistent") + "/pulse/native";
  return stat("/dev/snd", &info) == 0 || stat(pulse.c_str(), &info) == 0;
}

TEST_F(WindowTest, PlaysSilentlyWithoutASoundDevice) {
  if (MachineHasSound()) GTEST_SKIP() << "this machine has a sound device";
  GameOptions options = options_;
  options.dummy_audio = false;
  Game game(x_, folder_, options);
  ASSERT_NO_FATAL_FAILURE(PlayShortGame());
  x_.Tap("Escape");
  EXPECT_EQ(game.process().Wait(milliseconds(3000)), 0);
}

}  // namespace
}  // namespace e2e
