// The real program in a real window, as a player meets it: on a virtual X
// server of 1280 x 800, driven by real key events, checked by screenshots
// against the headless replay's pictures, by its window's name and size,
// by how it ends (Escape, a window manager's close request, a broken
// asset) and by running without a sound device.
#include <SDL.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <thread>

#include "tests/e2e/game.h"
#include "tests/e2e/picture.h"
#include "tests/e2e/xserver.h"

namespace e2e {
namespace {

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
Image LeftColumns(const Image& picture, int width) {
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

  XServer x_{kScreenWidth, kScreenHeight};
  GameFolder folder_;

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

TEST_F(WindowTest, FullScreenWindowNamedAndShowingTheHeadlessTitle) {
  Game game(x_, folder_);
  const std::string window = game.Window();
  EXPECT_EQ(x_.WindowName(window), kCaption);
  const Geometry at = x_.WindowGeometry(window);
  EXPECT_EQ(at.x, 0);
  EXPECT_EQ(at.y, 0);
  EXPECT_EQ(at.width, kScreenWidth);
  EXPECT_EQ(at.height, kScreenHeight);
  EXPECT_TRUE(ScreenBecomes(Title(), milliseconds(10000), "title"));
}

TEST_F(WindowTest, SpacePlaysEscapeReturnsAndEscapeOnTitleEnds) {
  Game game(x_, folder_);
  ASSERT_NO_FATAL_FAILURE(PlayShortGame());
  x_.Tap("Escape");
  EXPECT_EQ(game.process().Wait(milliseconds(3000)), 0);
}

// A close request ends the game within a second, with status 0, wherever
// it is: on the title screen and in the middle of play.
class CloseRequestTest : public WindowTest,
                         public testing::WithParamInterface<bool> {};

TEST_P(CloseRequestTest, EndsWithinASecond) {
  const bool in_play = GetParam();
  Game game(x_, folder_);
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
  const std::string alien = folder_.Asset("bmp/alien1.bmp");
  RunOutput(Spawn(
      {"convert", alien, "-crop", "8x8+0+0", "+repage", "BMP3:" + alien}));
  Game game(x_, folder_);
  const auto box = x_.FindInTree("Error!", milliseconds(10000));
  ASSERT_TRUE(box) << "no window captioned Error!";
  EXPECT_NE(game.Stderr().find("Not enough frames in bitmap"),
            std::string::npos)
      << "standard error: " << game.Stderr();
  EXPECT_FALSE(game.process().Wait(milliseconds(500)))
      << "the program ended before the box was dismissed";
  x_.Tool({"xdotool", "key", "--window", *box, "Return"});
  const std::optional<int> code = game.process().Wait(milliseconds(5000));
  ASSERT_TRUE(code) << "the program did not end once the box was dismissed";
  EXPECT_NE(*code, 0);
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
  GameOptions options;
  options.dummy_audio = false;
  Game game(x_, folder_, options);
  ASSERT_NO_FATAL_FAILURE(PlayShortGame());
  x_.Tap("Escape");
  EXPECT_EQ(game.process().Wait(milliseconds(3000)), 0);
}

// The pipe to zelmaris-padgame's virtual pad, in the commands that
// padgame.cpp reads.
class PadCommands {
 public:
  // A game that has ended makes a command fail with EPIPE, not kill the
  // test with SIGPIPE.
  PadCommands() {
    if (pipe2(fds_, O_CLOEXEC) != 0) throw std::runtime_error("pipe2 failed");
    std::signal(SIGPIPE, SIG_IGN);
  }
  ~PadCommands() {
    for (int fd : fds_)
      if (fd >= 0) close(fd);
  }
  PadCommands(const PadCommands&) = delete;
  PadCommands& operator=(const PadCommands&) = delete;

  // The end for the game; closed here once the game has it.
  int GameEnd() const { return fds_[0]; }
  void GameStarted() {
    close(fds_[0]);
    fds_[0] = -1;
  }

  void Send(const std::string& command) {
    const std::string line = command + "\n";
    ASSERT_EQ(write(fds_[1], line.data(), line.size()),
              static_cast<ssize_t>(line.size()))
        << "the game has gone before \"" << command << "\"";
  }
  void Press(SDL_GameControllerButton button, bool down) {
    Send("press " + std::to_string(button) + (down ? " 1" : " 0"));
  }
  // Down, about 100 ms, up, as a player presses a button.
  void Tap(SDL_GameControllerButton button) {
    Press(button, true);
    std::this_thread::sleep_for(milliseconds(100));
    Press(button, false);
  }
  void PushStick(Sint16 x) {
    Send("push " + std::to_string(SDL_CONTROLLER_AXIS_LEFTX) + " " +
         std::to_string(x));
  }

 private:
  int fds_[2] = {-1, -1};
};

class GamepadTest : public WindowTest {
 protected:
  GamepadTest() {
    GameOptions options;
    options.program = PadGameProgram();
    options.pass_fd = pad_.GameEnd();
    game_ = std::make_unique<Game>(x_, folder_, options);
    pad_.GameStarted();
  }

  // Whether a missile of the player is seen in the column `x` above the
  // ship within `timeout`.
  bool MissileSeen(int x, milliseconds timeout) {
    const Image missile = ReadPicture(folder_.Asset("bmp/playerbullett.bmp"));
    return WaitUntil(
        [&] {
          const Image screen = x_.Screenshot();
          for (int y = 0; y < kShipY; ++y)
            if (Shows(screen, missile, kFactor, x * kFactor, y * kFactor))
              return true;
          return false;
        },
        timeout, milliseconds(20));
  }

  PadCommands pad_;
  std::unique_ptr<Game> game_;
};

// A pad plugged in on the title screen plays a whole short game: Start
// begins it, the stick steers, the south button fires, Back leaves the
// game and then the program.
TEST_F(GamepadTest, APadPluggedInDuringTheGamePlaysIt) {
  ASSERT_TRUE(ScreenBecomes(Title(), milliseconds(10000), "title"));
  pad_.Send("plug");
  pad_.Tap(SDL_CONTROLLER_BUTTON_START);
  ASSERT_TRUE(ShipAppears(milliseconds(5000)));
  pad_.PushStick(-32768);
  ASSERT_TRUE(ShipAppears(milliseconds(6000), 4)) << "the stick steers left";
  pad_.PushStick(0);
  pad_.Tap(SDL_CONTROLLER_BUTTON_A);
  EXPECT_TRUE(MissileSeen(4 + 6, milliseconds(2000))) << "no shot";
  pad_.Tap(SDL_CONTROLLER_BUTTON_BACK);
  ASSERT_TRUE(ScreenBecomes(Title(), milliseconds(5000), "title-again"));
  pad_.Press(SDL_CONTROLLER_BUTTON_BACK, true);  // the program ends here
  EXPECT_EQ(game_->process().Wait(milliseconds(3000)), 0);
}

// A key held on the keyboard and on the pad at once stays held when one
// of them lets go: the ship crosses the whole screen both ways although
// the first control lets go after 100 ms.
TEST_F(GamepadTest, AKeyHeldOnTheKeyboardAndThePadOutlastsEither) {
  ASSERT_TRUE(ScreenBecomes(Title(), milliseconds(10000), "title"));
  pad_.Send("plug");
  x_.Tap("space");
  ASSERT_TRUE(ShipAppears(milliseconds(5000)));
  x_.KeyDown("s");
  pad_.Press(SDL_CONTROLLER_BUTTON_DPAD_RIGHT, true);
  std::this_thread::sleep_for(milliseconds(100));
  pad_.Press(SDL_CONTROLLER_BUTTON_DPAD_RIGHT, false);
  EXPECT_TRUE(ShipAppears(milliseconds(6000), 308)) << "S let go with the pad";
  x_.KeyUp("s");
  pad_.Press(SDL_CONTROLLER_BUTTON_DPAD_LEFT, true);
  x_.KeyDown("Left");
  std::this_thread::sleep_for(milliseconds(100));
  x_.KeyUp("Left");
  EXPECT_TRUE(ShipAppears(milliseconds(6000), 4)) << "A let go with the arrow";
  pad_.Press(SDL_CONTROLLER_BUTTON_DPAD_LEFT, false);
}

}  // namespace
}  // namespace e2e
