// The player's settings, remembered from run to run: full screen or a
// window, the window's size, the scale, the volume, mute, and the keys of
// the controls. One small text file (or the browser's local storage, as
// the device keeps it), one "name = value" a line:
//
//   mode = window          (or fullscreen)
//   window = 960x600       (the window's inside, in screen pixels)
//   scale = 3              (0: the largest that fits)
//   volume = 80            (0 to 100)
//   mute = no              (or yes)
//   keys.fire = Enter, K   (any action's keys, by their names)
//
// Blank lines and lines starting with '#' are kept as they are. A line
// that cannot be read is told on standard error, naming its line, its
// setting keeps its default, and the line stays in the file. The file is
// written at the end of a run, and only when something changed while
// playing (a switch of mode, a resized window, M), so that a run with no
// settings writes none. The command line wins over the file, for its run.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/controls.h"

namespace core {

struct Settings {
  std::optional<bool> window;
  std::optional<int> width, height;
  std::optional<int> scale;
  std::optional<int> volume;
  std::optional<bool> mute;
  // Actions (by name) given other keys than the table's.
  std::vector<std::pair<std::string, std::vector<controls::Key>>> keys;
};

inline constexpr int kMaxScale = 32;
inline constexpr int kMaxWindowSide = 16384;

struct SettingsText {
  Settings values;
  std::vector<std::string> lines;     // as the file has them
  std::vector<std::string> warnings;  // "LINE: what is wrong"
};

// Reads settings; keys name the `actions`.
SettingsText ParseSettings(std::string_view text,
                           std::span<const controls::Action> actions);

// The text to keep: `read`'s lines, those of a setting that changed
// holding its new value, and the settings it lacked at the end.
std::string UpdateSettings(const SettingsText& read, const Settings& now);

// At start-up, before the command line: reads the device's settings,
// tells what is wrong with them on standard error, and applies them: the
// volume, mute and keys to the core, the rest for the device to read.
void LoadSettings();
const Settings& LoadedSettings();

// While playing: the device's mode and window size changed; the core
// notes its own mute.
void NoteWindowMode(bool window);
void NoteWindowSize(int width, int height);
void NoteMute(bool mute);

// At the end of a run (core::Leaving): writes the settings back when
// something changed while playing; a failure is told on standard error.
void SaveSettings();

// The file's side, for the desktop devices: read or replace the file at
// `path` whole (a sibling, then renamed over it), making its folder. An
// empty path (no folder for settings) reads as missing and writes
// nothing. `where` gets the path, or the reason it could not be read.
enum class Stored { kRead, kMissing, kUnreadable };
Stored ReadSettingsFile(const std::string& path, std::string& text,
                        std::string& where);
std::string WriteSettingsFile(const std::string& path, const std::string& text);

}  // namespace core
