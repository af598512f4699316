// The player's settings on the fake device: every setting read, a bad
// line named with the default taken for it and kept in the file, the
// keys of a control changed, the command line's volume over the file's,
// and the file written back only for a change made while playing.
#include "platform/core/settings.h"

#include <gtest/gtest.h>

#include "platform/core/input.h"
#include "platform/core/volume.h"
#include "platform/platform.h"
#include "shell/controls.h"
#include "tests/platform/fake_device.h"
#include "tests/platform/fixtures.h"

namespace {

using Kind = core::Event::Kind;

class Settings : public fixtures::CoreTest {
 protected:
  void TearDown() override {
    core::SetVolume(100);
    core::SetMuted(false);
    core::UseControls(GameControls());
  }
  // Loads `text` as the device's settings; what LoadSettings said.
  std::string Load(const std::string& text) {
    fake::TheDevice().stored = core::Stored::kRead;
    fake::TheDevice().settings = text;
    testing::internal::CaptureStderr();
    core::LoadSettings();
    return testing::internal::GetCapturedStderr();
  }
  void Press(int code) {
    core::PostEvent({Kind::kKey, core::kKeyboard, code, 1});
    core::PostEvent({Kind::kKey, core::kKeyboard, code, 0});
  }
};

TEST_F(Settings, EverySettingIsRead) {
  const core::SettingsText read = core::ParseSettings(
      "# mine\nmode = window\nwindow = 960x600\r\n  scale=3  \nvolume = 40\n"
      "mute = yes\nkeys.fire = K, Enter\n\n",
      GameControls());
  EXPECT_TRUE(read.warnings.empty()) << read.warnings[0];
  const core::Settings& s = read.values;
  EXPECT_EQ(s.window, true);
  EXPECT_EQ(s.width, 960);
  EXPECT_EQ(s.height, 600);
  EXPECT_EQ(s.scale, 3);
  EXPECT_EQ(s.volume, 40);
  EXPECT_EQ(s.mute, true);
  ASSERT_EQ(s.keys.size(), 1u);
  EXPECT_EQ(s.keys[0].first, "fire");
  EXPECT_EQ(s.keys[0].second,
            (std::vector<controls::Key>{{37}, {controls::kEnter}}));
}

TEST_F(Settings, ABadLineIsNamedAndItsSettingKeepsItsDefault) {
  const struct {
    const char* line;
    const char* said;
  } cases[] = {
      {"mode = sideways", "mode is window or fullscreen"},
      {"window = 960", "window is WIDTHxHEIGHT"},
      {"window = 0x600", "window is WIDTHxHEIGHT"},
      {"scale = 33", "scale is a whole number from 0 to 32"},
      {"scale = -1", "scale is a whole number"},
      {"volume = 101", "volume is 0 to 100"},
      {"volume = loud", "volume is 0 to 100"},
      {"mute = 1", "mute is yes or no"},
      {"keys.fire = Nothing", "keys are up to four key names"},
      {"keys.fire = ", "keys are up to four key names"},
      {"keys.jump = Space", "no control is called 'jump'"},
      {"colour = red", "no setting is called 'colour'"},
      {"just words", "not NAME = VALUE"},
  };
  for (const auto& c : cases) {
    const core::SettingsText read = core::ParseSettings(
        std::string("volume = 30\n") + c.line + "\n", GameControls());
    ASSERT_EQ(read.warnings.size(), 1u) << c.line;
    EXPECT_EQ(read.warnings[0].rfind(std::string("2: ") + c.said, 0), 0u)
        << read.warnings[0];
    EXPECT_EQ(read.values.volume, 30) << "the good line still counts";
    EXPECT_FALSE(read.values.window || read.values.scale || read.values.mute)
        << c.line;
  }
}

// Written back, the file keeps all it held: comments, bad lines, keys,
// the values that did not change; a new value takes its line's place.
TEST_F(Settings, WrittenBackTheFileKeepsAllItHeld) {
  const std::string text =
      "# mine\nmode = fullscreen\nvolume = loud\nkeys.fire = K\n";
  const core::SettingsText read = core::ParseSettings(text, GameControls());
  core::Settings now = read.values;
  now.window = true;
  now.mute = true;
  EXPECT_EQ(
      core::UpdateSettings(read, now),
      "# mine\nmode = window\nvolume = loud\nkeys.fire = K\nmute = yes\n");
  EXPECT_EQ(core::UpdateSettings(read, read.values), text);
}

TEST_F(Settings, TheyApplyAndABadFileIsToldLineByLine) {
  const std::string said =
      Load("volume = 30\nmute = maybe\nkeys.fire = K\nkeys.back = Nowhere\n");
  EXPECT_EQ(said,
            "zelmaris: fake-settings:2: mute is yes or no; the default "
            "instead\n"
            "zelmaris: fake-settings:4: keys are up to four key names, as "
            "Enter, K; the default instead\n");
  EXPECT_EQ(core::Volume(), 30);
  EXPECT_FALSE(core::Muted());
  Press(37);  // K fires
  EXPECT_EQ(KeyHit(key::Fire), 1);
  Press(controls::kEnter);  // Enter no longer does
  EXPECT_EQ(KeyHit(key::Fire), 0);
  Press(1);  // Escape keeps its default
  EXPECT_EQ(KeyHit(key::Escape), 1);
  EXPECT_EQ(core::SetVolumeOption("70"), "") << "the command line wins";
  EXPECT_EQ(core::Volume(), 70);
}

// No change while playing, no file written, even with none there; M is
// one, saved as the run ends.
TEST_F(Settings, WrittenOnlyForAChangeWhilePlaying) {
  fake::Device& device = fake::TheDevice();
  device.stored = core::Stored::kMissing;
  core::LoadSettings();
  core::SaveSettings();
  EXPECT_TRUE(device.written_settings.empty());
  Press(controls::kM);
  KeyDown(key::Fire);
  EXPECT_TRUE(core::Muted());
  core::SaveSettings();
  EXPECT_EQ(device.written_settings, std::vector<std::string>{"mute = yes\n"});
}

// A file that is there but cannot be read is never written over.
TEST_F(Settings, AnUnreadableFileIsNeverWrittenOver) {
  fake::Device& device = fake::TheDevice();
  device.stored = core::Stored::kUnreadable;
  testing::internal::CaptureStderr();
  core::LoadSettings();
  EXPECT_NE(testing::internal::GetCapturedStderr().find("default settings"),
            std::string::npos);
  core::NoteWindowMode(true);
  core::SaveSettings();
  EXPECT_TRUE(device.written_settings.empty());
}

}  // namespace
