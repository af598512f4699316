// Demos recorded in the real window, driven by real key events, and
// replayed on the headless device: every picture the window showed must
// come out of the replay with the same hash. Also what the replay makes
// of a demo edited, cut or spoiled, a demo through a lost focus and one
// that ends in a close, and a demo shown in the window with --play. The
// Windows build's target (tests/win32) records on zelmaris.exe under wine.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "tests/e2e/demo_lines.h"
#include "tests/e2e/game.h"
#include "tests/e2e/xserver.h"
#ifdef ZELMARIS_WINDOWS_GAME
#include "tests/win32/wine_prefix.h"
#endif

namespace e2e {
namespace {

using std::chrono::milliseconds;
using Clock = std::chrono::steady_clock;

// How long a game given Escape on its title screen may take to end:
// under wine on a loaded machine, seconds.
constexpr milliseconds kEnds{20000};
// The sheet's timer: 60 Hz in whole milliseconds, in microseconds.
constexpr long long kTickUs = 16000;

std::string Joined(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\n";
  return text;
}

// The lines of a demo whose event (the word after the time) begins with
// `kind`, as in "down 28" or "picture".
std::vector<std::string> OfKind(const std::vector<std::string>& lines,
                                const std::string& kind) {
  std::vector<std::string> found;
  for (const std::string& line : lines) {
    std::size_t blank = line.find(' ');
    if (blank != std::string::npos &&
        line.compare(blank + 1, kind.size(), kind) == 0)
      found.push_back(line);
  }
  return found;
}

void Sleep(int ms) { std::this_thread::sleep_for(milliseconds(ms)); }

// The demo with the second event of `kind` moved `later` on, and past
// the picture of the pass that saw it: before the first line that much
// later than it after that picture (or before the last line), taking the
// time of the line above its new place.
std::string MoveKeyEvent(std::vector<std::string> lines,
                         const std::string& kind,
                         std::chrono::microseconds later) {
  const std::string moved = OfKind(lines, kind).at(1);
  auto at = std::find(lines.begin(), lines.end(), moved);
  const long long due = TimeOf(moved) + later.count();
  at = lines.erase(at);
  const auto shown =
      std::find_if(at, lines.end() - 1,
                   [](const std::string& l) { return KindOf(l) == "picture"; });
  const auto to =
      std::find_if(std::min(shown + 1, lines.end() - 1), lines.end() - 1,
                   [&](const std::string& l) { return TimeOf(l) >= due; });
  const std::string& above = *std::prev(to);
  lines.insert(
      to, above.substr(0, above.find(' ')) + moved.substr(moved.find(' ')));
  return Joined(lines);
}

class DemoTest : public testing::Test {
 protected:
  // The game with `args`: the build's zelmaris, or, in the Windows
  // build's target, zelmaris.exe through tests/win32/wine.sh, in the
  // test's own prefix.
  GameOptions GameWith(const std::vector<std::string>& args) const {
    GameOptions options;
#ifdef ZELMARIS_WINDOWS_GAME
    options.program = ZELMARIS_WINE_SH;
    options.args = {wine_.dir(), ZELMARIS_WINDOWS_GAME};
#endif
    options.args.insert(options.args.end(), args.begin(), args.end());
    return options;
  }

  // The root window: given the focus, it takes it from the game's.
  std::string RootWindow() const {
    const std::string info = x_.Tool({"xwininfo", "-root"}).text;
    const std::size_t at = info.find("Window id: ") + 11;
    return info.substr(at, info.find(' ', at) - at);
  }

  // Takes the focus from the game's `window` for `ms` from the moment
  // the game noted its loss in the demo, then gives it back, until the
  // game notes that too. On the desktop the root window takes it. Wine
  // sees a loss of focus only through a window manager: there openbox,
  // ready before the game started, activates another program's window,
  // as a click would, and the game minimises itself; then the game's.
  void AwayFor(const std::string& window, int ms) {
    const std::size_t before = Recorded();
#ifdef ZELMARIS_WINDOWS_GAME
    const Process other(
        Spawn({"xmessage", "-geometry", "200x60+0+0", "elsewhere"})
            .With(x_.DisplayEnv()));
    const auto elsewhere = x_.FindWindow("xmessage", milliseconds(10000));
    ASSERT_TRUE(elsewhere) << "no other window";
    x_.Tool({"xdotool", "windowactivate", *elsewhere});
    ASSERT_TRUE(Noted("blur", before));
    ASSERT_TRUE(x_.InState(window, "Iconic", milliseconds(10000)))
        << "not minimised";
    Sleep(ms);
    x_.Tool({"xdotool", "windowactivate", window});
#else
    x_.Tool({"xdotool", "windowfocus", RootWindow()});
    ASSERT_TRUE(Noted("blur", before));
    Sleep(ms);
    x_.Tool({"xdotool", "windowfocus", window});
#endif
    const std::vector<std::string> lines = RecordedSoFar(DemoPath());
    ASSERT_TRUE(Noted("focus", FindEvent(lines, before, "blur")));
  }

  // Waits for the demo being recorded to have a line of `kind` after its
  // first `from` lines.
  testing::AssertionResult Noted(const std::string& kind,
                                 std::size_t from = 0) {
    if (EventComes(DemoPath(), kind, from, milliseconds(10000)))
      return testing::AssertionSuccess();
    return testing::AssertionFailure()
           << "no " << kind << " line in the demo after its line " << from;
  }

  // The lines the demo being recorded has so far.
  std::size_t Recorded() const { return RecordedSoFar(DemoPath()).size(); }

  // Waits for the title screen to run after the first `from` lines of
  // the demo being recorded.
  testing::AssertionResult TitleAfter(std::size_t from) {
    if (DemoShows(
            DemoPath(),
            [&](const std::vector<std::string>& lines) {
              return TitleRunsAfter(lines, from);
            },
            milliseconds(20000)))
      return testing::AssertionSuccess();
    return testing::AssertionFailure()
           << "no title screen in the demo after its line " << from;
  }

  // A failed test leaves the demo in the build's e2e-failures folder.
  void TearDown() override {
    if (!HasFailure()) return;
    const auto* test = testing::UnitTest::GetInstance()->current_test_info();
    std::filesystem::create_directories(ZELMARIS_E2E_FAILURES);
    std::error_code ignored;
    std::filesystem::copy_file(
        Recording(DemoPath()),
        std::string(ZELMARIS_E2E_FAILURES) + "/" + test->test_suite_name() +
            "." + test->name() + ".demo",
        std::filesystem::copy_options::overwrite_existing, ignored);
  }

  // Enter, held until a pass of the game has seen it, so that it fires:
  // a tap on a loaded machine can fall between two of its looks at the
  // keys.
  void Fire() {
    const std::size_t before = Recorded();
    x_.KeyDown("Return");
    EXPECT_TRUE(PassSaw(DemoPath(), "down 28 ", before, milliseconds(10000)))
        << "Enter did not reach the game";
    x_.KeyUp("Return");
  }

  // Escape in play, then on the title screen once it runs: the game ends
  // with status 0.
  void EscapeTwice(Game& game) {
    const std::size_t played = Recorded();
    x_.Tap("Escape");
    ASSERT_TRUE(TitleAfter(played));
    x_.Tap("Escape");
    ASSERT_EQ(game.process().Wait(kEnds), 0) << game.Stderr();
  }

  std::string DemoPath() const { return folder_.Asset("game.demo"); }

  // The game with a demo being recorded, once its title screen runs.
  std::unique_ptr<Game> Record() {
    auto game =
        std::make_unique<Game>(x_, folder_, GameWith({"--record", DemoPath()}));
    game->Window();
    EXPECT_TRUE(TitleAfter(0));
    return game;
  }

  // A short game: Space, holds of A and S, Enter taps, L to skip sheet 1.
  void PlayAWhile() {
    x_.Tap("space");
    ASSERT_TRUE(Noted("wait")) << "no play after the warp-in";
    x_.KeyDown("a");
    Sleep(400);
    Fire();
    x_.KeyUp("a");
    x_.KeyDown("s");
    Sleep(700);
    x_.KeyUp("s");
    Fire();
    Sleep(300);
    Fire();
    Sleep(500);
    x_.Tap("l");
    Sleep(3000);  // the sheet message, then sheet 2
  }

  // zelmaris-replay --demo on a demo of this text, with the whole trace
  // or only its end record.
  Output Replay(const std::string& text, bool quiet = true) {
    const std::string path = folder_.Asset("replayed.demo");
    std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
    std::vector<std::string> command = {ReplayProgram(), "--demo", path};
    if (quiet) command.push_back("--quiet");
    return e2e::Run(Spawn(command).In(folder_.path()), milliseconds(60000));
  }

  // Exit status 3, naming the picture, its time and both hashes.
  void ExpectDisagreement(const std::string& demo) {
    const Output replay = Replay(demo);
    EXPECT_EQ(replay.code, 3);
    EXPECT_NE(replay.errors.find("demo: picture "), std::string::npos)
        << replay.errors;
    EXPECT_NE(replay.errors.find(" us: the game drew "), std::string::npos)
        << replay.errors;
    EXPECT_NE(replay.errors.find(", the demo recorded "), std::string::npos)
        << replay.errors;
  }

  // A demo cut inside a line, or with a spoilt line, is refused with exit
  // status 2 and its line; one cut between two lines plays to its cut.
  void ExpectSpoiltDemosRefused(const std::string& demo) {
    std::size_t middle = demo.size() / 2;
    while (demo[middle - 1] == '\n') ++middle;
    Output cut = Replay(demo.substr(0, middle));
    EXPECT_EQ(cut.code, 2);
    EXPECT_NE(cut.errors.find(": cut off"), std::string::npos) << cut.errors;

    const std::string whole = demo.substr(0, demo.rfind('\n', middle) + 1);
    Output shorter = Replay(whole);
    EXPECT_EQ(shorter.code, 0) << shorter.errors;
    EXPECT_EQ(shorter.text.find("{\"end\":\"until\""), 0u) << shorter.text;

    std::string spoilt = demo;
    const std::size_t hash = spoilt.find(" picture ", middle) + 9;
    spoilt[hash] = 'x';
    Output corrupt = Replay(spoilt);
    EXPECT_EQ(corrupt.code, 2);
    EXPECT_NE(corrupt.errors.find("is not 16 lower-case hex digits"),
              std::string::npos)
        << corrupt.errors;

    spoilt[hash] = demo[hash] == '0' ? '1' : '0';
    ExpectDisagreement(spoilt);
  }

  XServer x_{1280, 800};
  GameFolder folder_;
#ifdef ZELMARIS_WINDOWS_GAME
  // Ends before the X server does.
  WinePrefix wine_;
#endif
};

TEST_F(DemoTest, RecordedInTheWindowReplaysHeadlessPictureForPicture) {
  auto game = Record();
  ASSERT_NO_FATAL_FAILURE(PlayAWhile());
  ASSERT_NO_FATAL_FAILURE(EscapeTwice(*game));
  const std::string demo = ReadFile(DemoPath());
  const std::vector<std::string> lines = Lines(demo);
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(lines[0], "zelmaris-demo 1");
  EXPECT_NE(lines.back().find(" end"), std::string::npos) << lines.back();
  for (const char* key : {"57 ", "30 ", "31 ", "28 ", "38 ", "1 "}) {
    EXPECT_FALSE(OfKind(lines, std::string("down ") + key).empty()) << key;
    EXPECT_FALSE(OfKind(lines, std::string("up ") + key).empty()) << key;
  }
  EXPECT_GE(OfKind(lines, "down 28 ").size(), 3u);

  // Every picture agrees, and there are as many as the window showed:
  // at least the warp-in's 33 and the play after it. How many more
  // depends on the machine's pace; a loaded one draws fewer.
  const Output replay = Replay(demo, false);
  const std::size_t shown = OfKind(lines, "picture").size();
  EXPECT_GT(shown, 33u);
  ASSERT_EQ(replay.code, 0) << replay.errors;
  const std::vector<std::string> trace = Lines(replay.text);
  ASSERT_FALSE(trace.empty());
  EXPECT_EQ(trace.back().find("{\"end\":\"End\""), 0u) << trace.back();
  EXPECT_NE(trace.back().find("\"pictures\":" + std::to_string(shown) + ","),
            std::string::npos)
      << trace.back();
  // The check can fail: one Enter press moved later by about a second.
  ExpectDisagreement(MoveKeyEvent(lines, "down 28 ", std::chrono::seconds(1)));
  ExpectSpoiltDemosRefused(demo);
}

// The focus taken away in play and given back: the demo says so, the
// game stood still meanwhile while its clock ran on, and the replay
// agrees.
TEST_F(DemoTest, ThroughAFocusLossAndReturn) {
#ifdef ZELMARIS_WINDOWS_GAME
  x_.StartWindowManager();
  ASSERT_TRUE(x_.WindowManagerRuns(milliseconds(10000)))
      << "openbox did not start";
#endif
  auto game = Record();
  const std::string window = game->Window();
  x_.Tap("space");
  ASSERT_TRUE(Noted("wait")) << "no play";
  AwayFor(window, 1000);
  Sleep(500);
  Fire();
  ASSERT_NO_FATAL_FAILURE(EscapeTwice(*game));
  const std::vector<std::string> lines = Lines(ReadFile(DemoPath()));
  const std::size_t blur = FindEvent(lines, 0, "blur");
  const std::size_t focus = FindEvent(lines, blur, "focus");
  ASSERT_LT(focus, lines.size()) << "no blur, then focus";
  EXPECT_GE(TimeOf(lines[focus]) - TimeOf(lines[blur]), 1'000'000)
      << "the clock stood still too";
  // At most the picture under way when the focus went; then the game
  // held until it came back.
  const auto away =
      std::vector<std::string>(lines.begin() + static_cast<long>(blur),
                               lines.begin() + static_cast<long>(focus));
  EXPECT_LE(OfKind(away, "picture").size(), 1u) << Joined(away);
  const Output replay = Replay(Joined(lines));
  EXPECT_EQ(replay.code, 0) << replay.errors;
  EXPECT_EQ(replay.text.find("{\"end\":\"End\""), 0u) << replay.text;
}

// A pause in play: the demo says where, the game's clock stood still
// meanwhile (the wait after it claims the ticks of the passes around it,
// not the pause's sixty), and the replay agrees picture for picture.
TEST_F(DemoTest, ThroughAPause) {
  auto game = Record();
  game->Window();
  x_.Tap("space");
  ASSERT_TRUE(Noted("wait")) << "no play";
  x_.Tap("p");
  ASSERT_TRUE(Noted("pause"));
  Sleep(1000);
  x_.Tap("p");
  ASSERT_TRUE(Noted("resume"));
  Sleep(500);
  x_.Tap("Return");
  ASSERT_NO_FATAL_FAILURE(EscapeTwice(*game));
  const std::vector<std::string> lines = Lines(ReadFile(DemoPath()));
  const std::size_t pause = FindEvent(lines, 0, "pause");
  const std::size_t resume = FindEvent(lines, pause, "resume");
  ASSERT_LT(resume, lines.size()) << "no pause, then resume";
  EXPECT_GE(TimeOf(lines[resume]) - TimeOf(lines[pause]), 1'000'000);
  const std::size_t wait = FindEvent(lines, resume, "wait");
  ASSERT_LT(wait, lines.size());
  // The passes around the pause may take a few ticks on a loaded machine;
  // a clock that ran through it claims at least its length in ticks.
  const long long paused =
      (TimeOf(lines[resume]) - TimeOf(lines[pause])) / kTickUs;
  EXPECT_LT(std::stoll(lines[wait].substr(lines[wait].rfind(' ') + 1)), paused)
      << lines[wait];
  const Output replay = Replay(Joined(lines));
  EXPECT_EQ(replay.code, 0) << replay.errors;
  EXPECT_EQ(replay.text.find("{\"end\":\"End\""), 0u) << replay.text;
}

#ifndef ZELMARIS_WINDOWS_GAME
// A fire key given in the settings file ($XDG_CONFIG_HOME/zelmaris/, the
// game's folder here) fires, and the table's Enter no longer does.
TEST_F(DemoTest, AFireKeyFromTheSettingsFires) {
  std::filesystem::create_directories(folder_.path() + "/zelmaris");
  std::ofstream(folder_.path() + "/zelmaris/settings") << "keys.fire = K\n";
  auto game = Record();
  game->Window();
  x_.Tap("space");
  ASSERT_TRUE(Noted("wait")) << "no play";
  x_.Tap("k");
  Sleep(300);
  x_.Tap("Return");
  Sleep(300);
  ASSERT_NO_FATAL_FAILURE(EscapeTwice(*game));
  const std::vector<std::string> lines = Lines(ReadFile(DemoPath()));
  EXPECT_EQ(OfKind(lines, "down 28 ").size(), 1u) << Joined(lines);
}
#endif

// A window manager's close in play ends the demo with a close line; the
// replay ends there too, and --play shows the same game in the window,
// ignoring keys but Escape.
TEST_F(DemoTest, EndingInACloseAndShownInTheWindow) {
  auto game = Record();
  x_.Tap("space");
  ASSERT_TRUE(Noted("wait")) << "no play";
  Fire();
  Sleep(3500);
  const Output close = e2e::Run(
      Spawn({SendCloseProgram(), game->Window()}).With(x_.DisplayEnv()));
  ASSERT_EQ(close.code, 0);
  ASSERT_EQ(game->process().Wait(kEnds), 0) << game->Stderr();
  game.reset();
  const std::string demo = ReadFile(DemoPath());
  const std::vector<std::string> lines = Lines(demo);
  EXPECT_TRUE(lines.back().ends_with(" close")) << lines.back();
  const Output replay = Replay(demo);
  EXPECT_EQ(replay.code, 0) << replay.errors;
  EXPECT_EQ(replay.text.find("{\"end\":\"close\""), 0u) << replay.text;
  // A demo shown in the window lasts at least as long as it did.
  const milliseconds lasts(TimeOf(lines.back()) / 1000);

  // Shown in the window, keys pressed meanwhile change nothing: every
  // picture still agrees and the demo's close ends it.
  const GameOptions play = GameWith({"--play", DemoPath()});
  Game shown(x_, folder_, play);
  shown.Window();
  Sleep(2000);
  x_.Tap("l");
  x_.Tap("Return");
  EXPECT_EQ(shown.process().Wait(lasts + kEnds), 0) << shown.Stderr();

  // Ended before the demo's own end could have come: by the Escape.
  const Clock::time_point started = Clock::now();
  Game stopped(x_, folder_, play);
  stopped.Window();
  Sleep(500);
  x_.Tap("Escape");
  const auto left =
      std::chrono::duration_cast<milliseconds>(started + lasts - Clock::now());
  ASSERT_GT(left.count(), 0) << "the window came too late to tell";
  EXPECT_EQ(stopped.process().Wait(left), 0) << "Escape did not stop the demo";
}

}  // namespace
}  // namespace e2e
