// The focus taken from the game and given back, as a player does it with
// a window manager (openbox on the test's X server) and another window:
// the game's window minimises and the game stands still meanwhile, then
// goes on, its first pass running every tick it missed. Seen from
// outside: the warp-in goes on where it stood, and in play the first
// death, due well within the time away, follows at once on the return.
#include <algorithm>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <thread>

#include "tests/e2e/window_fixture.h"

namespace e2e {
namespace {

// The game's first death comes 93 ticks (1.5 s) into play, the ship
// standing where it starts: the picture records of the replay below
// with two lives left and particles flying are the second warp-in's.
constexpr char kSpaceAt1s[] = "1000 down space\n1100 up space\n";
constexpr int kSecondWarpInEndsBy = 4800;  // ms, in that replay

void Sleep(int ms) { std::this_thread::sleep_for(milliseconds(ms)); }

// The pictures of the headless replay of `script` until `until` whose
// records hold `wanted` (as "\"lives\":2,"), in order.
std::vector<Image> ReplayPictures(const GameFolder& folder,
                                  const std::string& script, int until,
                                  const std::vector<std::string>& wanted) {
  TempDir dir;
  std::ofstream(dir.path() + "/script") << script;
  const std::string trace =
      RunOutput(Spawn({ReplayProgram(), "--frames", dir.path(), "--until",
                       std::to_string(until), dir.path() + "/script"})
                    .In(folder.path()));
  std::vector<Image> pictures;
  std::istringstream lines(trace);
  for (std::string line; std::getline(lines, line);) {
    if (line.rfind("{\"picture\":", 0) != 0) continue;
    bool all = true;
    for (const std::string& part : wanted)
      all = all && line.find(part) != std::string::npos;
    if (!all) continue;
    char name[32];
    std::snprintf(name, sizeof name, "/picture-%06d.bmp",
                  std::stoi(line.substr(11)));
    pictures.push_back(ReadPicture(dir.path() + name));
  }
  return pictures;
}

class FocusTest : public WindowTest {
 protected:
  // The window manager has taken the screen once it names itself.
  void SetUp() override {
    ASSERT_TRUE(x_.WindowManagerRuns(milliseconds(10000)))
        << "openbox did not start";
  }

  // Another program's window, given the focus through the window
  // manager, as a click on it or Alt+Tab would.
  void FocusElsewhere() {
    if (!other_)
      other_ = std::make_unique<Process>(
          Spawn({"xmessage", "-geometry", "200x60+0+0", "elsewhere"})
              .With(x_.DisplayEnv()));
    const auto window = x_.FindWindow("xmessage", milliseconds(10000));
    ASSERT_TRUE(window) << "no other window";
    x_.Tool({"xdotool", "windowactivate", *window});
  }

  // The window manager's state of `window`: "Normal" or "Iconic".
  bool InState(const std::string& window, const std::string& state) {
    return WaitUntil(
        [&] {
          return x_.Tool({"xprop", "-id", window, "WM_STATE"})
                     .text.find("window state: " + state) != std::string::npos;
        },
        milliseconds(5000));
  }

  // Away for `ms`: minimised, then brought back and given the focus.
  void AwayFor(const std::string& window, int ms) {
    FocusElsewhere();
    ASSERT_TRUE(InState(window, "Iconic")) << "not minimised";
    Sleep(ms);
    x_.Tool({"xdotool", "windowactivate", window});
    ASSERT_TRUE(InState(window, "Normal")) << "not restored";
  }

  // Watches the screen until it shows one of `expected` (true), counting
  // the other pictures it showed before in `others`.
  bool ShowsOneOf(const std::vector<Image>& expected, milliseconds timeout,
                  int& others) {
    std::vector<Image> seen;
    const bool shown = WaitUntil(
        [&] {
          const Image screen = x_.Screenshot();
          for (const Image& picture : expected)
            if (Shows(screen, picture, kFactor, 0, 0)) return true;
          if (std::none_of(seen.begin(), seen.end(), [&](const Image& s) {
                return Compare(s, screen).pixels == 0;
              }))
            seen.push_back(screen);
          return false;
        },
        timeout, milliseconds(20));
    others = static_cast<int>(seen.size());
    return shown;
  }

  std::unique_ptr<Process> openbox_ = std::make_unique<Process>(
      Spawn({"openbox", "--sm-disable"}).With(x_.DisplayEnv()));
  std::unique_ptr<Process> other_;
};

// Away during the warp-in, which is paced by Delay, for longer than the
// whole warp-in: it is still on when the game is back, then play starts.
TEST_F(FocusTest, WarpInStandsStillWhileAway) {
  const std::vector<Image> warp_in = ReplayPictures(
      folder_, kSpaceAt1s, 2200, {"\"lives\":3,", "\"particle\":[["});
  ASSERT_GT(warp_in.size(), 10u);
  Game game(x_, folder_, options_);
  const std::string window = game.Window();
  ASSERT_TRUE(ScreenBecomes(Title(), milliseconds(10000), "title"));
  x_.Tap("space");
  int others = 0;
  ASSERT_TRUE(ShowsOneOf(warp_in, milliseconds(3000), others));
  AwayFor(window, 3000);
  EXPECT_TRUE(ShowsOneOf(warp_in, milliseconds(1000), others))
      << "the warp-in went on while the game was away";
  EXPECT_TRUE(ShipAppears(milliseconds(5000)));
  x_.Tap("Escape");
  EXPECT_TRUE(ScreenBecomes(Title(), milliseconds(5000), "title-again"));
}

// Away in play for longer than the ship lives: on the return the held
// picture, one picture of the ticks caught up, and then the warp-in of
// the next life; not play going on from where it stood.
TEST_F(FocusTest, PlayCatchesUpOnTheReturn) {
  const std::vector<Image> next_life =
      ReplayPictures(folder_, kSpaceAt1s, kSecondWarpInEndsBy,
                     {"\"lives\":2,", "\"particle\":[["});
  ASSERT_GT(next_life.size(), 10u);
  Game game(x_, folder_, options_);
  const std::string window = game.Window();
  ASSERT_TRUE(ScreenBecomes(Title(), milliseconds(10000), "title"));
  x_.Tap("space");
  ASSERT_TRUE(ShipAppears(milliseconds(5000)));
  AwayFor(window, 3000);
  int others = 0;
  EXPECT_TRUE(ShowsOneOf(next_life, milliseconds(5000), others))
      << "no warp-in of the next life after the return";
  EXPECT_LE(others, 2) << "play went on from where it stood";
  EXPECT_TRUE(ShipAppears(milliseconds(5000)));
  x_.Tap("Escape");
  EXPECT_TRUE(ScreenBecomes(Title(), milliseconds(5000), "title-again"));
}

}  // namespace
}  // namespace e2e
