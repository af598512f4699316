// The desktop program with a gamepad, in a real window: a virtual pad
// plugged in plays a whole short game, and a key held on the keyboard and
// the pad at once stays held until both let go.
#include <SDL.h>
#include <fcntl.h>
#include <unistd.h>

#include <csignal>
#include <thread>

#include "tests/e2e/demo_lines.h"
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
    options.args = {"--record", Demo()};
    options.pass_fd = pad_.GameEnd();
    game_ = std::make_unique<Game>(x_, folder_, options);
    pad_.GameStarted();
  }

  // The demo the game records: what it saw of the pad, by its own clock.
  std::string Demo() const { return folder_.Asset("pad.demo"); }

  // A button held until a pass of the game has seen the key it stands
  // for (by scan code) down: a shorter press can fall between two of its
  // looks at the pad on a loaded machine, or come before it has opened
  // the pad.
  testing::AssertionResult Press(SDL_GameControllerButton button,
                                 int scancode) {
    const std::size_t before = RecordedSoFar(Demo()).size();
    pad_.Press(button, true);
    const bool seen = PassSaw(Demo(), "down " + std::to_string(scancode) + " ",
                              before, milliseconds(10000));
    pad_.Press(button, false);
    if (seen) return testing::AssertionSuccess();
    return testing::AssertionFailure()
           << "the game saw no key " << scancode << " from the pad";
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
  ASSERT_TRUE(Press(SDL_CONTROLLER_BUTTON_START, 57));
  ASSERT_TRUE(ShipAppears(milliseconds(5000)));
  pad_.PushStick(-32768);
  ASSERT_TRUE(ShipAppears(milliseconds(6000), 4)) << "the stick steers left";
  pad_.PushStick(0);
  EXPECT_TRUE(Press(SDL_CONTROLLER_BUTTON_A, 28));
  EXPECT_TRUE(Press(SDL_CONTROLLER_BUTTON_BACK, 1));
  ASSERT_TRUE(ScreenBecomes(Title(), milliseconds(5000), "title-again"));
  pad_.Press(SDL_CONTROLLER_BUTTON_BACK, true);  // the program ends here
  EXPECT_EQ(game_->process().Wait(milliseconds(3000)), 0);
  EXPECT_TRUE(ReplayShowsAMissile(Demo(), folder_.path()))
      << "the south button fires nothing";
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
