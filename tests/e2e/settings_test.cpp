// The player's settings in a real window, in $XDG_CONFIG_HOME/zelmaris/
// (the test's own folder): the mode, the window's size and mute chosen
// while playing survive a restart; a corrupt file is told line by line,
// the game starts as it would without it, and the file is left alone.
#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include "tests/e2e/window_fixture.h"

namespace e2e {
namespace {

void Wait(int ms) { std::this_thread::sleep_for(milliseconds(ms)); }

class SettingsTest : public WindowTest {
 protected:
  std::string SettingsFile() const {
    return folder_.path() + "/zelmaris/settings";
  }
  void WriteSettings(const std::string& text) const {
    std::filesystem::create_directories(folder_.path() + "/zelmaris");
    std::ofstream(SettingsFile(), std::ios::binary) << text;
  }
  // Waits up to 5 s for the window to be `width` x `height`.
  bool Sized(const std::string& window, int width, int height) const {
    return WaitUntil(
        [&] {
          const Geometry at = x_.WindowGeometry(window);
          return at.width == width && at.height == height;
        },
        milliseconds(5000), milliseconds(50));
  }
};

TEST_F(SettingsTest, TheModeTheWindowsSizeAndMuteSurviveARestart) {
  {
    Game game(x_, folder_, options_);
    const std::string window = game.Window();
    ASSERT_TRUE(ScreenBecomes(Title(), milliseconds(10000), "title"));
    x_.Tap("F11");
    ASSERT_TRUE(WaitUntil(
        [&] { return x_.WindowGeometry(window).width < kScreenWidth; },
        milliseconds(5000), milliseconds(50)))
        << "no window";
    Wait(300);
    x_.Tool({"xdotool", "windowsize", window, "800", "520"});
    ASSERT_TRUE(Sized(window, 800, 520));
    x_.Tap("m");
    Wait(300);
    x_.Tap("Escape");
    EXPECT_EQ(game.process().Wait(milliseconds(5000)), 0) << game.Stderr();
  }
  const std::string saved = ReadFile(SettingsFile());
  EXPECT_NE(saved.find("mode = window\n"), std::string::npos) << saved;
  EXPECT_NE(saved.find("window = 800x520\n"), std::string::npos) << saved;
  EXPECT_NE(saved.find("mute = yes\n"), std::string::npos) << saved;
  Game again(x_, folder_, options_);
  const std::string window = again.Window();
  EXPECT_TRUE(Sized(window, 800, 520)) << "not the window of the last run";
  x_.Tap("Escape");
  EXPECT_EQ(again.process().Wait(milliseconds(5000)), 0);
  EXPECT_EQ(ReadFile(SettingsFile()), saved) << "nothing changed: not written";
}

TEST_F(SettingsTest, ACorruptFileIsToldAndTheGameStartsAsWithout) {
  const std::string corrupt =
      "mode = sideways\nscale = many\n\x01\x02 garbage\nvolume = 80\n";
  WriteSettings(corrupt);
  Game game(x_, folder_, options_);
  ASSERT_TRUE(ScreenBecomes(Title(), milliseconds(10000), "title"))
      << "not full screen at the largest scale";
  x_.Tap("Escape");
  EXPECT_EQ(game.process().Wait(milliseconds(5000)), 0);
  const std::string said = game.Stderr();
  for (const char* line :
       {"/zelmaris/settings:1: mode is window or fullscreen; the default "
        "instead\n",
        "/zelmaris/settings:2: scale is a whole number from 0 to 32",
        "/zelmaris/settings:3: not NAME = VALUE"})
    EXPECT_NE(said.find(line), std::string::npos) << said;
  EXPECT_EQ(ReadFile(SettingsFile()), corrupt);
}

}  // namespace
}  // namespace e2e
