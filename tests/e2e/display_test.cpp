// The desktop window seen from outside, on a virtual X server without a
// window manager: one window from start to end, the error where no
// display opens, and F11 and Alt+Enter switching between full screen and
// a window, the picture still the headless one scaled, no key reaching
// the game.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <set>
#include <sstream>
#include <thread>

#include "tests/e2e/demo_lines.h"
#include "tests/e2e/game.h"
#include "tests/e2e/picture.h"
#include "tests/e2e/xserver.h"

namespace e2e {
namespace {

using Clock = std::chrono::steady_clock;

constexpr int kScreenWidth = 1280;
constexpr int kScreenHeight = 800;
// The ship's place at a sheet's start, in the game's pixels.
constexpr int kShipX = 160;
constexpr int kShipY = 184;
// The body of a player's missile, and of nothing else on a sheet-1 screen.
constexpr std::uint32_t kMissileYellow = 0xffe63c;

// The part of `image` under `area`.
Image Crop(const Image& image, const Geometry& area) {
  Image part;
  part.width = area.width;
  part.height = area.height;
  for (int y = area.y; y < area.y + area.height; ++y) {
    const auto row =
        image.rgb.begin() + (std::size_t(y) * image.width + area.x) * 3;
    part.rgb.insert(part.rgb.end(), row, row + std::size_t(area.width) * 3);
  }
  return part;
}

bool ShowsAMissile(const Image& screen) {
  const int factor = screen.width / 320;
  for (int y = 0; y < kShipY * factor; ++y)
    for (int x = 0; x < screen.width; ++x)
      if (screen.At(x, y) == kMissileYellow) return true;
  return false;
}

class DisplayTest : public testing::Test {
 protected:
  // Waits until the window, cropped from the screen, shows the headless
  // title picture as a display of the window's size shows it.
  bool WindowShowsTitle(const std::string& window, milliseconds timeout) {
    return WaitUntil(
        [&] {
          const Geometry at = x_.WindowGeometry(window);
          const Image expected = Enlarge(title_, at.width, at.height);
          return Compare(Crop(x_.Screenshot(), at), expected).pixels == 0;
        },
        timeout, milliseconds(100));
  }

  // Every window named as the game's, mapped or not.
  std::set<std::string> GameWindows() const {
    const Output found = x_.Tool(
        {"xdotool", "search", "--name", std::string("^") + kCaption + "$"});
    std::istringstream ids(found.text);
    std::set<std::string> windows;
    for (std::string id; ids >> id;) windows.insert(id);
    return windows;
  }

  bool SawMissile(milliseconds during) {
    return WaitUntil([&] { return ShowsAMissile(x_.Screenshot()); }, during,
                     milliseconds(30));
  }

  XServer x_{kScreenWidth, kScreenHeight};
  GameFolder folder_;
  Image title_ = HeadlessPicture(folder_, 1000);
};

// From the moment the program starts until it has shown the title for a
// second, asked every 20 ms: one window, never gone once it was there.
TEST_F(DisplayTest, OneWindowFromStartToEnd) {
  Game game(x_, folder_);
  std::set<std::string> seen;
  int gaps = 0;
  const Clock::time_point end = Clock::now() + std::chrono::seconds(4);
  while (Clock::now() < end) {
    const std::set<std::string> now = GameWindows();
    if (now.empty() && !seen.empty()) ++gaps;
    seen.insert(now.begin(), now.end());
    std::this_thread::sleep_for(milliseconds(20));
  }
  EXPECT_EQ(seen.size(), 1u) << "windows made: " << seen.size();
  EXPECT_EQ(gaps, 0) << "asks that found no window once there was one";
  EXPECT_TRUE(WindowShowsTitle(game.Window(), milliseconds(5000)));
  x_.Tap("Escape");
  EXPECT_EQ(game.process().Wait(milliseconds(3000)), 0);
}

// What the game saw of the keys is in the demo it records, by its own
// clock: none of the toggles' keys, and the plain Enter once.
TEST_F(DisplayTest, TogglesKeepThePictureAndPressNothingInTheGame) {
  const std::string demo = folder_.Asset("toggles.demo");
  GameOptions options;
  options.args = {"--record", demo};
  Game game(x_, folder_, options);
  const std::string window = game.Window();
  ASSERT_TRUE(WindowShowsTitle(window, milliseconds(10000)));
  x_.Tap("space");
  ASSERT_TRUE(WaitUntil(
      [&] {
        return Shows(x_.Screenshot(),
                     ReadPicture(folder_.Asset("bmp/ship.bmp")), 4, kShipX * 4,
                     kShipY * 4);
      },
      milliseconds(5000)));

  // The window: 3 x 320 x 200 is the largest within 80 % of 1280 x 800.
  x_.Tap("F11");
  EXPECT_FALSE(SawMissile(milliseconds(600))) << "F11 fired";
  Geometry at = x_.WindowGeometry(window);
  EXPECT_EQ(at.width, 960);
  EXPECT_EQ(at.height, 600);
  EXPECT_EQ(at.x, 160);
  EXPECT_EQ(at.y, 100);

  x_.Tap("alt+Return");
  EXPECT_FALSE(SawMissile(milliseconds(600))) << "Alt+Enter fired";
  at = x_.WindowGeometry(window);
  EXPECT_EQ(at.width, kScreenWidth);
  EXPECT_EQ(at.height, kScreenHeight);
  // A plain Enter is the game's: held until a pass of the game has seen
  // it (a tap may fall between two of its looks at the keys on a loaded
  // machine, and a warp-in after a death looks at none), it fires.
  const std::size_t before = RecordedSoFar(demo).size();
  x_.KeyDown("Return");
  EXPECT_TRUE(PassSaw(demo, "down 28 ", before, milliseconds(10000)))
      << "Enter did not reach the game";
  x_.KeyUp("Return");

  x_.Tap("Escape");
  ASSERT_TRUE(WindowShowsTitle(window, milliseconds(5000)));
  x_.Tap("alt+Return");
  EXPECT_TRUE(WindowShowsTitle(window, milliseconds(5000))) << "in a window";
  x_.Tool({"xdotool", "windowsize", window, "700", "420"});
  EXPECT_TRUE(WindowShowsTitle(window, milliseconds(5000)))
      << "in a resized window";
  x_.Tap("F11");
  EXPECT_TRUE(WindowShowsTitle(window, milliseconds(5000))) << "full screen";
  x_.Tap("Escape");
  ASSERT_EQ(game.process().Wait(milliseconds(20000)), 0) << game.Stderr();

  const std::vector<std::string> lines = Lines(ReadFile(demo));
  EXPECT_EQ(CountEvents(lines, 0, lines.size(), "down 87 "), 0u)
      << "F11 reached the game";
  EXPECT_EQ(CountEvents(lines, 0, lines.size(), "down 28 "), 1u)
      << "the Enter of Alt+Enter reached the game";
  EXPECT_TRUE(ReplayShowsAMissile(demo, folder_.path()))
      << "Enter did not fire";
}

// Where no display opens the game says so and ends at once, rather than
// running where nobody sees it; SDL's virtual drivers only when named.
TEST(NoDisplay, UnableToSetGraphicsModeWithSdlsReason) {
  GameFolder folder;
  const std::string no_server =
      "DISPLAY=:" + std::to_string(5000 + getpid() % 1000);
  for (const std::string& display : {std::string("DISPLAY="), no_server}) {
    SCOPED_TRACE(display);
    Spawn spawn({GameProgram()});
    spawn.In(folder.path()).With(display).With("SDL_AUDIODRIVER=dummy");
    spawn.With("XDG_CONFIG_HOME=" + folder.path());
    spawn.Without("SDL_VIDEODRIVER").Without("WAYLAND_DISPLAY");
    spawn.stderr_file = folder.Asset("stderr.txt");
    const Clock::time_point started = Clock::now();
    Process game(spawn);
    EXPECT_EQ(game.Wait(milliseconds(1000)), 1);
    EXPECT_LE(Clock::now() - started, milliseconds(1000));
    const std::string errors = ReadFile(folder.Asset("stderr.txt"));
    EXPECT_NE(errors.find("Unable to set graphics mode"), std::string::npos)
        << errors;
    EXPECT_NE(errors.find("SDL: "), std::string::npos) << errors;
  }
  Spawn named({GameProgram()});
  named.In(folder.path()).With("SDL_VIDEODRIVER=offscreen");
  named.With("SDL_AUDIODRIVER=dummy").Without("DISPLAY");
  named.With("XDG_CONFIG_HOME=" + folder.path());
  Process game(named);
  EXPECT_FALSE(game.Wait(milliseconds(1500)))
      << "the offscreen driver, asked for by name, did not run";
}

}  // namespace
}  // namespace e2e
