// Gamepads through SDL's game-controller API, plugged in before start-up
// or during play, posting their buttons and left stick to the core, which
// binds them to the controls.
#pragma once

#include <SDL.h>

namespace sdl {

// Starts SDL's game-controller side; the pads already plugged in then
// arrive as device events. Without it (no joystick support) the game
// plays on the keyboard alone. Called once, by the first PumpInput.
void OpenPads();

// Whether SDL reads the pads as it pumps events (the default). Off while
// the game stands still without the focus, so that waiting for an event
// is a sleep; what changed meanwhile arrives when reading resumes.
// Called by AwaitInput (input.cpp).
void ReadPads(bool read);

// Takes a pad's event: a pad plugged in or out, a button, an axis. False
// for an event that is no pad's. Called by the event side (input.cpp).
bool HandlePadEvent(const SDL_Event& event);

}  // namespace sdl
