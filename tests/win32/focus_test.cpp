// The focus taken from the game and given back, as a player does it with
// a window manager (openbox on the test's X server) and another window:
// the game's window minimises and the game stands still meanwhile, then
// goes on, its first pass running every tick it missed. Seen from
// outside: the warp-in goes on where it stood, and in play the first
// death, due well within the time away, follows at once on the return.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <thread>

#include "tests/e2e/demo_lines.h"
#include "tests/e2e/window_fixture.h"

namespace e2e {
namespace {

// The game's first death comes 93 ticks (1.5 s) into play, the ship
// standing where it starts; the next life's warp-in follows.
constexpr char kSpaceAt1s[] = "1000 down space\n1100 up space\n";
constexpr int kSecondWarpInEndsBy = 4800;  // ms, in that replay
constexpr int kTickUs = 16000;  // the sheet's timer: 60 Hz, in whole ms
constexpr int kAwayMs = 3000;

void Sleep(int ms) { std::this_thread::sleep_for(milliseconds(ms)); }

// The first picture of a warp-in with `lives` left in the headless replay
// above: the score panel on black, its particles not yet on the screen.
Image WarpInPanel(const GameFolder& folder, int lives) {
  TempDir dir;
  std::ofstream(dir.path() + "/script") << kSpaceAt1s;
  const std::string trace = RunOutput(
      Spawn({ReplayProgram(), "--frames", dir.path(), "--until",
             std::to_string(kSecondWarpInEndsBy), dir.path() + "/script"})
          .In(folder.path()));
  const std::string wanted = "\"lives\":" + std::to_string(lives) + ",";
  std::istringstream lines(trace);
  for (std::string line; std::getline(lines, line);) {
    if (line.rfind("{\"picture\":", 0) != 0 ||
        line.find(wanted) == std::string::npos ||
        line.find("\"particle\":[[") == std::string::npos)
      continue;
    char name[32];
    std::snprintf(name, sizeof name, "/picture-%06d.bmp",
                  std::stoi(line.substr(11)));
    return ReadPicture(dir.path() + name);
  }
  throw std::runtime_error("no warp-in with " + wanted + " in the replay");
}

// A picture of that warp-in: the panel, and white particles (4 x 4 game
// pixels) on its black only. Another count of lives, the formation or
// the ship do not pass.
bool ShowsWarpIn(const Image& screen, const Image& panel) {
  if (screen.width != panel.width * kFactor ||
      screen.height != panel.height * kFactor)
    return false;
  for (int y = 0; y < screen.height; ++y)
    for (int x = 0; x < screen.width; ++x) {
      const std::uint32_t want = panel.At(x / kFactor, y / kFactor);
      const std::uint32_t got = screen.At(x, y);
      if (got != want && !(want == 0 && got == 0xFFFFFF)) return false;
    }
  return true;
}

class FocusTest : public WindowTest {
 protected:
  // The window manager first, ready before any window is made; then the
  // other window.
  void SetUp() override {
    options_.args.insert(options_.args.end(), {"--record", demo_});
    x_.StartWindowManager();
    ASSERT_TRUE(x_.WindowManagerRuns(milliseconds(10000)))
        << "openbox did not start";
    other_ = std::make_unique<Process>(
        Spawn({"xmessage", "-geometry", "200x60+0+0", "elsewhere"})
            .With(x_.DisplayEnv()));
    const auto window = x_.FindWindow("xmessage", milliseconds(10000));
    ASSERT_TRUE(window) << "no other window";
    other_window_ = *window;
  }

  // Another program's window given the focus through the window
  // manager, as a click on it or Alt+Tab would.
  void FocusElsewhere() {
    x_.Tool({"xdotool", "windowactivate", other_window_});
  }

  // Away for `ms`: minimised, then brought back and given the focus.
  void AwayFor(const std::string& window, int ms) {
    FocusElsewhere();
    ASSERT_TRUE(x_.InState(window, "Iconic", milliseconds(5000)))
        << "not minimised";
    Sleep(ms);
    x_.Tool({"xdotool", "windowactivate", window});
    ASSERT_TRUE(x_.InState(window, "Normal", milliseconds(5000)))
        << "not restored";
  }

  // Watches the screen until it shows the warp-in of `panel` (true),
  // counting the other pictures it showed before in `others`; when none
  // came, the last of them is left in the e2e-failures folder.
  bool WarpInFollows(const Image& panel, milliseconds timeout, int& others) {
    std::vector<Image> seen;
    const bool shown = WaitUntil(
        [&] {
          const Image screen = x_.Screenshot();
          if (ShowsWarpIn(screen, panel)) return true;
          if (std::none_of(seen.begin(), seen.end(), [&](const Image& s) {
                return Compare(s, screen).pixels == 0;
              }))
            seen.push_back(screen);
          return false;
        },
        timeout, milliseconds(20));
    others = static_cast<int>(seen.size());
    if (!shown && !seen.empty()) {
      std::filesystem::create_directories(ZELMARIS_E2E_FAILURES);
      SavePng(
          seen.back(),
          std::string(ZELMARIS_E2E_FAILURES) + "/FocusTest-" +
              testing::UnitTest::GetInstance()->current_test_info()->name() +
              "-screen.png");
    }
    return shown;
  }

  // The game's own account of what it did while away, and when.
  const std::string demo_ = folder_.Asset("focus.demo");
  // Made before the game, so that the focus goes to it at once.
  std::unique_ptr<Process> other_;
  std::string other_window_;
};

// Away during the warp-in, which is paced by Delay, for longer than the
// whole warp-in: it stood still meanwhile, at most the Delay under way
// ending, and went on after the return; then play starts.
TEST_F(FocusTest, WarpInStandsStillWhileAway) {
  Game game(x_, folder_, options_);
  const std::string window = game.Window();
  ASSERT_TRUE(ScreenBecomes(Title(), milliseconds(10000), "title"));
  const std::size_t title = RecordedSoFar(demo_).size();
  x_.Tap("space");
  ASSERT_TRUE(EventComes(demo_, "delay", title, milliseconds(10000)))
      << "no warp-in";
  AwayFor(window, kAwayMs);
  EXPECT_TRUE(ShipAppears(milliseconds(10000)));
  x_.Tap("Escape");
  EXPECT_TRUE(ScreenBecomes(Title(), milliseconds(10000), "title-again"));

  const std::vector<std::string> lines = RecordedSoFar(demo_);
  const std::size_t blur = FindEvent(lines, title, "blur");
  const std::size_t focus = FindEvent(lines, blur, "focus");
  const std::size_t play = FindEvent(lines, title, "wait");
  ASSERT_LT(focus, lines.size()) << "no blur, then focus";
  ASSERT_LT(blur, play) << "the focus went only after the warp-in";
  EXPECT_LE(CountEvents(lines, blur, focus, "delay"), 1u)
      << "the warp-in went on while the game was away";
  EXPECT_GE(CountEvents(lines, focus, play, "delay"), 1u)
      << "the warp-in did not go on after the return";
}

// Away in play for longer than the ship lives: on the return the warp-in
// of the next life, and the game's own demo tells how it came: the held
// picture, one pass whose WaitTimer reported every tick missed meanwhile
// (the death among them), then the warp-in; not play going on from where
// it stood, nor a game that played on meanwhile.
TEST_F(FocusTest, PlayCatchesUpOnTheReturn) {
  const Image panel = WarpInPanel(folder_, 2);
  Game game(x_, folder_, options_);
  const std::string window = game.Window();
  ASSERT_TRUE(ScreenBecomes(Title(), milliseconds(10000), "title"));
  x_.Tap("space");
  ASSERT_TRUE(EventComes(demo_, "wait", 0, milliseconds(10000))) << "no play";
  AwayFor(window, kAwayMs);
  int others = 0;
  EXPECT_TRUE(WarpInFollows(panel, milliseconds(10000), others))
      << "no warp-in of the next life after the return";
  EXPECT_TRUE(ShipAppears(milliseconds(10000)));
  x_.Tap("Escape");
  EXPECT_TRUE(ScreenBecomes(Title(), milliseconds(10000), "title-again"));

  const std::vector<std::string> lines = RecordedSoFar(demo_);
  const std::size_t play = FindEvent(lines, 0, "wait");
  const std::size_t blur = FindEvent(lines, play, "blur");
  const std::size_t focus = FindEvent(lines, blur, "focus");
  const std::size_t wait = FindEvent(lines, focus, "wait");
  ASSERT_LT(wait, lines.size()) << "no blur, focus and a wait after them";
  ASSERT_EQ(CountEvents(lines, play, blur, "delay"), 0u)
      << "the focus went only after the death";
  // Away from before the window was minimised until after it was back,
  // and the clock ran on meanwhile.
  EXPECT_GE(TimeOf(lines[focus]) - TimeOf(lines[blur]), kAwayMs * 1000LL);
  // The first WaitTimer back reports every tick since the one before.
  std::size_t before = focus;
  while (before > 0 && KindOf(lines[before]) != "wait") --before;
  const long long missed =
      (TimeOf(lines[wait]) - TimeOf(lines[before])) / kTickUs - 1;
  EXPECT_GE(std::stoll(lines[wait].substr(lines[wait].rfind(' ') + 1)), missed)
      << lines[before] << " ... " << lines[wait];
  // The held picture, the pass that caught up, the warp-in's first.
  EXPECT_LE(
      CountEvents(lines, focus, FindEvent(lines, focus, "delay"), "picture"),
      3u)
      << "play went on from where it stood";
}

}  // namespace
}  // namespace e2e
