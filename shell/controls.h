// The game's controls, beside its other facts: each action with its
// default keys, pad buttons and touch button. The game itself reads its
// keys by scan code (shell/state.h); this table says which keys, pads and
// buttons press them, and adds the switches the platform works (pause,
// mute, full screen). Each program's main hands it to the core; scripts,
// the usage, the README and the man page follow it.
#pragma once

#include <span>

#include "platform/controls.h"
#include "shell/state.h"

inline std::span<const controls::Action> GameControls() {
  using controls::Does;
  using controls::Key;
  using controls::Pad;
  static constexpr controls::Action kControls[] = {
      {"left",
       Does::kGameKey,
       key::Left,
       {Key{key::Left}, Key{controls::kLeftArrow}},
       {Pad::kDpadLeft, Pad::kStickLeft},
       "Left",
       "move the ship left"},
      {"right",
       Does::kGameKey,
       key::Right,
       {Key{key::Right}, Key{controls::kRightArrow}},
       {Pad::kDpadRight, Pad::kStickRight},
       "Right",
       "move the ship right"},
      {"fire",
       Does::kGameKey,
       key::Fire,
       {Key{key::Fire}},
       {Pad::kSouth},
       "Fire",
       "fire, one missile per press"},
      {"start",
       Does::kGameKey,
       key::Start,
       {Key{key::Start}},
       {Pad::kStart},
       "Space",
       "start a game from the title screen"},
      {"skip",
       Does::kGameKey,
       key::Skip,
       {Key{key::Skip}},
       {},
       "",
       "skip the sheet as if it had been cleared"},
      {"back",
       Does::kGameKey,
       key::Escape,
       {Key{key::Escape}},
       {Pad::kBack},
       "Back",
       "abandon the game; on the title screen, quit"},
      {"pause",
       Does::kPause,
       0,
       {Key{controls::kP}, Key{controls::kPauseKey}},
       {Pad::kGuide},
       "Pause",
       "pause the game, and go on"},
      {"mute",
       Does::kMute,
       0,
       {Key{controls::kM}},
       {},
       "",
       "mute the sound, and sound again"},
      {"fullscreen",
       Does::kFullScreen,
       0,
       {Key{controls::kF11}, Key{controls::kEnter, true},
        Key{controls::kKeypadEnter, true}},
       {},
       "",
       "switch between full screen and a window"},
  };
  return kControls;
}
