// The fixture of the tests that run a real program in a real window, as
// a player meets it, on a virtual X server of 1280 x 800: the headless
// replay's title picture to compare screenshots with, waits for what the
// screen must show, a short game, a close request and a broken asset. The
// desktop's window tests and the Windows build's (under wine) share it;
// each test target defines ZELMARIS_E2E_FAILURES, the folder where a
// failing comparison leaves its pictures.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "tests/e2e/game.h"
#include "tests/e2e/picture.h"
#include "tests/e2e/xserver.h"
#ifdef ZELMARIS_WINDOWS_GAME
#include "tests/win32/wine_prefix.h"
#endif

namespace e2e {

using std::chrono::milliseconds;
using Clock = std::chrono::steady_clock;

constexpr int kScreenWidth = 1280;
constexpr int kScreenHeight = 800;
// The game's 320 x 200 enlarged by whole steps: exactly 4 here, no border.
constexpr int kFactor = 4;
// Where the ship stands when a sheet starts, in the game's pixels.
constexpr int kShipX = 160;
constexpr int kShipY = 184;

constexpr int kGameWidth = 320;

// At most the left `width` columns of `picture`.
inline Image LeftColumns(const Image& picture, int width) {
  if (width >= picture.width) return picture;
  Image left{width, picture.height, {}};
  for (int y = 0; y < picture.height; ++y) {
    const auto row = picture.rgb.begin() + 3 * y * picture.width;
    left.rgb.insert(left.rgb.end(), row, row + 3 * width);
  }
  return left;
}

class WindowTest : public testing::Test {
 protected:
  // The Windows build's target defines ZELMARIS_WINDOWS_GAME: its tests
  // run zelmaris.exe through tests/win32/wine.sh, in a prefix of their own.
  WindowTest() {
#ifdef ZELMARIS_WINDOWS_GAME
    options_.program = ZELMARIS_WINE_SH;
    options_.args = {wine_.dir(), ZELMARIS_WINDOWS_GAME};
#endif
  }

  // The title screen as the window must show it: the headless replay's
  // title picture, enlarged like the display.
  const Image& Title() {
    if (title_.rgb.empty())
      title_ = Enlarge(HeadlessPicture(folder_, 1000), x_.width(), x_.height());
    return title_;
  }

  // Waits for the screen to equal `expected`; on failure both pictures
  // are left in the build's e2e-failures folder, named after the test.
  testing::AssertionResult ScreenBecomes(const Image& expected,
                                         milliseconds timeout,
                                         const std::string& what) {
    Image screen;
    if (WaitUntil(
            [&] {
              screen = x_.Screenshot();
              return Compare(screen, expected).pixels == 0;
            },
            timeout, milliseconds(100)))
      return testing::AssertionSuccess();
    const std::string stem = KeepPictures(screen, expected, what);
    return testing::AssertionFailure()
           << what << " not on screen: " << Compare(screen, expected).Describe()
           << " (see " << stem << "-*.png)";
  }

  // Waits for the ship to stand at `x`, by default its starting place; at
  // the right edge only its columns on the screen are compared.
  testing::AssertionResult ShipAppears(milliseconds timeout, int x = kShipX) {
    const Image ship =
        LeftColumns(ReadPicture(folder_.Asset("bmp/ship.bmp")), kGameWidth - x);
    if (WaitUntil(
            [&] {
              return Shows(x_.Screenshot(), ship, kFactor, x * kFactor,
                           kShipY * kFactor);
            },
            timeout, milliseconds(100)))
      return testing::AssertionSuccess();
    return testing::AssertionFailure()
           << "no ship at (" << x << ", " << kShipY << ") after "
           << timeout.count() << " ms";
  }

  // Title screen, Space, the ship after the warp-in, Escape back to the
  // title screen: a short game, as a player plays it.
  void PlayShortGame() {
    ASSERT_TRUE(ScreenBecomes(Title(), milliseconds(10000), "title"));
    x_.Tap("space");
    ASSERT_TRUE(ShipAppears(milliseconds(5000)));
    x_.Tap("Escape");
    ASSERT_TRUE(ScreenBecomes(Title(), milliseconds(5000), "title-again"));
  }

  // The request a window manager's close button sends, and how long the
  // game then takes to end (its status in `code`).
  milliseconds CloseAndTime(Game& game, std::optional<int>& code) {
    const std::string window = game.Window();
    const Clock::time_point sent = Clock::now();
    const Output out =
        e2e::Run(Spawn({SendCloseProgram(), window}).With(x_.DisplayEnv()));
    EXPECT_EQ(out.code, 0) << "zelmaris-sendclose failed";
    code = game.process().Wait(milliseconds(3000));
    return std::chrono::duration_cast<milliseconds>(Clock::now() - sent);
  }

  // A bmp/alien1.bmp of one cell: start-up stops with "Not enough frames
  // in bitmap" in an error box, and the program ends, with a status not
  // 0, once `dismiss` has answered the box (given its window).
  void ExpectErrorBoxAndEnd(
      const std::function<void(const std::string&)>& dismiss) {
    const std::string alien = folder_.Asset("bmp/alien1.bmp");
    RunOutput(Spawn(
        {"convert", alien, "-crop", "8x8+0+0", "+repage", "BMP3:" + alien}));
    Game game(x_, folder_, options_);
    const auto box = x_.FindInTree("Error!", milliseconds(10000));
    ASSERT_TRUE(box) << "no window captioned Error!";
    EXPECT_NE(game.Stderr().find("Not enough frames in bitmap"),
              std::string::npos)
        << "standard error: " << game.Stderr();
    EXPECT_FALSE(game.process().Wait(milliseconds(500)))
        << "the program ended before the box was dismissed";
    dismiss(*box);
    const std::optional<int> code = game.process().Wait(milliseconds(5000));
    ASSERT_TRUE(code) << "the program did not end once the box was dismissed";
    EXPECT_NE(*code, 0);
  }

  // How the game is started: the build's zelmaris unless a fixture says.
  GameOptions options_;
  XServer x_{kScreenWidth, kScreenHeight};
  GameFolder folder_;
#ifdef ZELMARIS_WINDOWS_GAME
  // Ends before the X server does.
  WinePrefix wine_;
#endif

 private:
  std::string KeepPictures(const Image& screen, const Image& expected,
                           const std::string& what) {
    const auto* test = testing::UnitTest::GetInstance()->current_test_info();
    const std::string dir = ZELMARIS_E2E_FAILURES;
    std::filesystem::create_directories(dir);
    std::string name =
        std::string(test->test_suite_name()) + "." + test->name() + "-" + what;
    std::replace(name.begin(), name.end(), '/', '_');
    const std::string stem = dir + "/" + name;
    SavePng(screen, stem + "-screen.png");
    SavePng(expected, stem + "-expected.png");
    return stem;
  }

  Image title_;
};

}  // namespace e2e
