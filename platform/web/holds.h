// Who holds each key down: the keyboard, the on-screen touch controls and
// the gamepads may all press the same game key, and the game must see it
// go up only when the last of them lets go.
#pragma once

namespace web {

// The sources of key presses; page.js passes these numbers.
enum class Source { kKeyboard = 0, kTouch = 1, kGamepad = 2 };

// Records that `source` pressed (down) or let go of the key `scancode`
// (1 to 255). True when the key as the game sees it changes: the first
// source pressed it, or the last let go. Called for every key event.
bool Hold(int scancode, bool down, Source source);

// Whether any source holds the key.
bool Held(int scancode);

// Forgets every hold, as at start-up. For the tests.
void ReleaseAll();

}  // namespace web
