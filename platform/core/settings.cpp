// Reading, applying and writing back the player's settings.
#include "platform/core/settings.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <utility>

#include "platform/core/input.h"
#include "platform/core/volume.h"
#include "platform/device.h"

namespace core {
namespace {

// Turns the settings text into values and back, and holds those of the run. LoadSettings reads the
// device's text through ParseSettings, where Take checks one line at a time, and applies the
// volume, mute and keys. The Note functions then change the run's copy and mark it changed, and
// SaveSettings has UpdateSettings lay that copy over the lines as read. LoadSettings has to come
// before any note, since it starts the shared Run afresh.
constexpr std::string_view kKeysPrefix = "keys.";

std::string_view Trim(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
    text.remove_prefix(1);
  while (!text.empty() &&
         (text.back() == ' ' || text.back() == '\t' || text.back() == '\r'))
    text.remove_suffix(1);
  return text;
}

// from_chars stops at the first character that is no digit, so `stop == end` refuses "80%". It
// reads "-0" as 0, which the range would let through, hence the test of the first character.
// `value` may be overwritten even when the result is false: "101" against a limit of 100 leaves
// 101 there.
bool Whole(std::string_view text, int most, int& value) {
  const char* end = text.data() + text.size();
  auto [stop, error] = std::from_chars(text.data(), end, value);
  return error == std::errc() && stop == end && value >= 0 && value <= most &&
         !text.empty() && text[0] != '-' && text[0] != '+';
}

bool YesNo(std::string_view text, bool& value) {
  if (text != "yes" && text != "no") return false;
  value = text == "yes";
  return true;
}

// "Enter, K": every name a key's.
bool Keys(std::string_view text, std::vector<controls::Key>& keys) {
  keys.clear();
  while (!text.empty()) {
    const std::size_t comma = text.find(',');
    const controls::Key key = controls::KeyCalled(Trim(text.substr(0, comma)));
    // The limit is tested before the push, so one name past kMaxKeys fails the whole list. This
    // bounds what LoadSettings later copies into an action's keys.
    if (key.code == 0 || keys.size() == controls::kMaxKeys) return false;
    keys.push_back(key);
    text.remove_prefix(comma == std::string_view::npos ? text.size()
                                                       : comma + 1);
  }
  return !keys.empty();
}

// One setting into `values`; what is wrong with it, or "".
std::string Take(std::string_view name, std::string_view value,
                 std::span<const controls::Action> actions, Settings& values) {
  int number = 0;
  bool flag = false;
  if (name == "mode") {
    if (value != "window" && value != "fullscreen")
      return "mode is window or fullscreen";
    values.window = value == "window";
  } else if (name == "window") {
    const std::size_t x = value.find('x');
    int width = 0, height = 0;
    // Both sides are read into locals first, so a line such as 960x0 changes neither width nor
    // height. Whole lets 0 through, so the lower bound is tested here.
    if (x == std::string_view::npos ||
        !Whole(value.substr(0, x), kMaxWindowSide, width) ||
        !Whole(value.substr(x + 1), kMaxWindowSide, height) || width < 1 ||
        height < 1)
      return "window is WIDTHxHEIGHT, as 960x600";
    values.width = width;
    values.height = height;
  } else if (name == "scale") {
    if (!Whole(value, kMaxScale, number))
      return "scale is a whole number from 0 to " + std::to_string(kMaxScale);
    values.scale = number;
  } else if (name == "volume") {
    if (!Whole(value, 100, number)) return "volume is 0 to 100";
    values.volume = number;
  } else if (name == "mute") {
    if (!YesNo(value, flag)) return "mute is yes or no";
    values.mute = flag;
  } else if (name.starts_with(kKeysPrefix)) {
    const std::string_view action = name.substr(kKeysPrefix.size());
    bool known = false;
    for (const controls::Action& a : actions) known |= a.name == action;
    if (!known) return "no control is called '" + std::string(action) + "'";
    std::vector<controls::Key> keys;
    if (!Keys(value, keys)) return "keys are up to four key names, as Enter, K";
    // A second line for the same action is appended too; LoadSettings applies them in order, so
    // the last one wins.
    values.keys.emplace_back(action, keys);
  } else {
    return "no setting is called '" + std::string(name) + "'";
  }
  return "";
}

// The line to write for a setting, or "" when it has no value or is not one of these five, as with
// a keys line; UpdateSettings then keeps the text it read.
std::string Line(std::string_view name, const Settings& values) {
  const std::string key(name);
  if (name == "mode" && values.window)
    return key + " = " + (*values.window ? "window" : "fullscreen");
  if (name == "window" && values.width && values.height)
    return key + " = " + std::to_string(*values.width) + "x" +
           std::to_string(*values.height);
  if (name == "scale" && values.scale)
    return key + " = " + std::to_string(*values.scale);
  if (name == "volume" && values.volume)
    return key + " = " + std::to_string(*values.volume);
  if (name == "mute" && values.mute)
    return key + " = " + (*values.mute ? "yes" : "no");
  return "";
}

// The name of a line that holds a setting, or "".
std::string_view NameOf(std::string_view line) {
  // Split at the first '=' as in ParseSettings, so that both see the same name in a line.
  line = Trim(line);
  if (line.empty() || line[0] == '#') return "";
  const std::size_t equals = line.find('=');
  return equals == std::string_view::npos ? "" : Trim(line.substr(0, equals));
}

struct Run {
  SettingsText read;
  Settings now;  // what to keep: the file's, with the changes of the run
  bool changed = false;
  // False after an unreadable file, so that SaveSettings does not replace it; a missing one may
  // still be created.
  bool writable = true;
};

Run& TheRun() {
  static Run run;
  return run;
}

}  // namespace

SettingsText ParseSettings(std::string_view text,
                           std::span<const controls::Action> actions) {
  SettingsText read;
  int number = 0;
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    ++number;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    // Kept before any check, so blank, comment and faulty lines survive a rewrite.
    read.lines.emplace_back(line);
    const std::string_view body = Trim(line);
    if (body.empty() || body[0] == '#') continue;
    const std::size_t equals = body.find('=');
    const std::string what =
        equals == std::string_view::npos
            ? "not NAME = VALUE"
            : Take(Trim(body.substr(0, equals)), Trim(body.substr(equals + 1)),
                   actions, read.values);
    if (!what.empty())
      read.warnings.push_back(std::to_string(number) + ": " + what);
  }
  return read;
}

// With mute now true, the line "mute=no" becomes "mute = yes", while "scale = x" stays as it is if
// the scale has no value.
std::string UpdateSettings(const SettingsText& read, const Settings& now) {
  std::string text;
  std::vector<std::string> written;
  for (const std::string& line : read.lines) {
    const std::string name(NameOf(line));
    const std::string updated = Line(name, now);
    const bool good = !name.empty() && !updated.empty();
    text += (good ? updated : line) + "\n";
    if (good) written.push_back(name);
  }
  // A setting without a value gives an empty line and is not added, so defaults are not written
  // out.
  for (const char* name : {"mode", "window", "scale", "volume", "mute"}) {
    const std::string line = Line(name, now);
    if (line.empty() ||
        std::find(written.begin(), written.end(), name) != written.end())
      continue;
    text += line + "\n";
  }
  return text;
}

void LoadSettings() {
  Run& run = TheRun();
  run = Run{};
  std::string text, where;
  const Stored stored = device::ReadSettings(text, where);
  run.writable = stored != Stored::kUnreadable;
  if (stored == Stored::kUnreadable)
    std::fprintf(stderr, "zelmaris: %s; the default settings instead\n",
                 where.c_str());
  if (stored != Stored::kRead) return;
  run.read = ParseSettings(text, Controls());
  for (const std::string& warning : run.read.warnings)
    std::fprintf(stderr, "zelmaris: %s:%s; the default instead\n",
                 where.c_str(), warning.c_str());
  const Settings& values = run.read.values;
  // From here a note of the same value changes nothing. A setting the file lacked is empty, which
  // differs from any value, so its first note counts as a change.
  run.now = values;
  if (values.volume) SetVolume(*values.volume);
  if (values.mute) SetMuted(*values.mute);
  std::vector<controls::Action> actions(Controls().begin(), Controls().end());
  for (const auto& [name, keys] : values.keys)
    for (controls::Action& action : actions)
      if (action.name == name) {
        // Emptied first, so that a shorter list leaves none of the earlier keys behind.
        action.keys = {};
        std::copy(keys.begin(), keys.end(), action.keys.begin());
      }
  UseControls(actions);
}

const Settings& LoadedSettings() { return TheRun().read.values; }

void NoteWindowMode(bool window) {
  Run& run = TheRun();
  run.changed |= run.now.window != window;
  run.now.window = window;
}

void NoteWindowSize(int width, int height) {
  Run& run = TheRun();
  run.changed |= run.now.width != width || run.now.height != height;
  run.now.width = width;
  run.now.height = height;
}

void NoteMute(bool mute) {
  Run& run = TheRun();
  run.changed |= run.now.mute != mute;
  run.now.mute = mute;
}

void SaveSettings() {
  Run& run = TheRun();
  if (!run.changed || !run.writable) return;
  // Cleared before the write, so a second call does nothing until another note, even if this write
  // fails.
  run.changed = false;
  const std::string what =
      device::WriteSettings(UpdateSettings(run.read, run.now));
  if (!what.empty()) std::fprintf(stderr, "zelmaris: %s\n", what.c_str());
}

}  // namespace core
