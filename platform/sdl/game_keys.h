// The game's keys as several controls hold them: a keyboard key, a pad's
// button, a direction of its stick. A game key (a PC scan code) goes down
// when the first of its controls does and up when the last one lets go,
// so that A held on the keyboard keeps the ship going when the pad's
// stick comes back to the centre.
#pragma once

namespace sdl {

// Who holds a key: the keyboard, or a pad by its SDL instance id, and
// which of its controls.
inline constexpr int kKeyboard = -1;
struct Control {
  int device;   // kKeyboard or a pad's instance id
  int control;  // an SDL scan code, pad button or stick direction
};

// Records that `control` holds game key `key` (down) or lets go of it,
// and tells the core when the key itself changes. Holding what is held
// already, or letting go of what is not held, changes nothing. Called by
// the event side (input.cpp, gamepad.cpp).
void HoldGameKey(Control control, int key, bool down);

// Lets go of every key that `device`'s controls hold: a pad unplugged.
void ReleaseDevice(int device);

}  // namespace sdl
