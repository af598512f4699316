// The controls: every action a player can take, with the keys, pad
// buttons and touch button that take it by default. The game declares
// its table (shell/controls.h); each program's main hands it to the core
// (core::UseControls), which binds the devices' events to it. Keys are
// named by their PC scan code (set 1; the extended keys, sent after an E0
// prefix, 128 + their code), which every device reads already.
#pragma once

#include <array>
#include <span>
#include <string>
#include <string_view>

namespace controls {

// The keys beyond the game's own that the table names.
inline constexpr int kLeftArrow = 128 + 75;
inline constexpr int kRightArrow = 128 + 77;
inline constexpr int kPauseKey = 128 + 69;
inline constexpr int kP = 25;
inline constexpr int kM = 50;
inline constexpr int kF11 = 87;
inline constexpr int kEnter = 28;
inline constexpr int kKeypadEnter = 128 + 28;

// A pad's controls as a standard pad lays them out (the south face button
// is A, or the cross); the left stick pushed left or right counts as two
// more, once it is past a quarter of its way.
enum class Pad {
  kNone,
  kSouth,
  kEast,
  kWest,
  kNorth,
  kBack,
  kGuide,
  kStart,
  kLeftShoulder,
  kRightShoulder,
  kDpadUp,
  kDpadDown,
  kDpadLeft,
  kDpadRight,
  kStickLeft,
  kStickRight,
};
inline constexpr int kPadControls = 16;

// What an action does as its control goes down: holds one of the game's
// keys (while the control is held), or works a switch of the platform.
enum class Does { kGameKey, kPause, kMute, kFullScreen };

// A key, pressed alone or with Alt held.
struct Key {
  int code = 0;  // 0: none
  bool alt = false;
  bool operator==(const Key&) const = default;
};

inline constexpr std::size_t kMaxKeys = 4;

struct Action {
  std::string_view name;  // "fire": how scripts, settings and docs call it
  Does does = Does::kGameKey;
  int game_key = 0;  // for kGameKey: the scan code the game asks for
  std::array<Key, kMaxKeys> keys{};  // the default keys, the unused 0
  std::array<Pad, 2> pads{};
  std::string_view touch;  // the browser's touch button, or ""
  std::string_view help;   // what it does, for the usage and the docs
};

// The names of the keys, for scripts, settings, the usage and the docs:
// "A", "Left", "Enter", "F11".
struct KeyName {
  std::string_view name;
  int code;
};
std::span<const KeyName> KeyNames();

// The name of a key ("Alt+Enter" with Alt), or its scan code in digits
// where it has none.
std::string NameOfKey(Key key);

// The key of a name ("left", "Alt+Enter"; any case), or a code of 0.
Key KeyCalled(std::string_view name);

// How the docs call a pad's control ("d-pad left"), and how settings do
// ("dpad-left"); none for kNone.
std::string_view DescribePad(Pad pad);
std::string_view NameOfPad(Pad pad);
Pad PadCalled(std::string_view name);

// The controls as the usages, the README and the man page list them: one
// entry an action, its keys, its pad buttons and what it does.
std::string Usage(std::span<const Action> actions);
std::string Markdown(std::span<const Action> actions);
std::string ManPage(std::span<const Action> actions);
// One line, for a page: "A, Left: move the ship left; ...".
std::string KeysLine(std::span<const Action> actions);

}  // namespace controls
