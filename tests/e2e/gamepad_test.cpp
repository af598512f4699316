// The desktop program with a gamepad, in a real window: a virtual pad
// plugged in plays a whole short game, and a key held on the keyboard and
// the pad at once stays held until both let go.
#include <SDL.h>
#include <fcntl.h>
#include <unistd.h>

#include <csignal>
#include <thread>

#include "tests/e2e/window_fixture.h"

namespace e2e {
namespace {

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

  // Plugs the pad in and gives the game a moment to open it: a press
  // made before it has is only seen if still held when it does.
  void Plug() {
    Send("plug");
    std::this_thread::sleep_for(milliseconds(300));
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
  // Down, a quarter of a second, up: SDL reads a virtual pad as it pumps
  // events, so a press shorter than a late picture would go unseen.
  void Tap(SDL_GameControllerButton button) {
    Press(button, true);
    std::this_thread::sleep_for(milliseconds(250));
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
  pad_.Plug();
  pad_.Tap(SDL_CONTROLLER_BUTTON_START);
  ASSERT_TRUE(ShipAppears(milliseconds(5000)));
  pad_.PushStick(-32768);
  ASSERT_TRUE(ShipAppears(milliseconds(6000), 4)) << "the stick steers left";
  pad_.PushStick(0);
  // A missile is in flight for a third of a second: a screenshot of a
  // loaded machine may miss one, so up to three shots.
  bool shot = false;
  for (int tries = 0; tries < 3 && !shot; ++tries) {
    pad_.Tap(SDL_CONTROLLER_BUTTON_A);
    shot = MissileSeen(4 + 6, milliseconds(1000));
  }
  EXPECT_TRUE(shot) << "the south button fires nothing";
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
  pad_.Plug();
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
