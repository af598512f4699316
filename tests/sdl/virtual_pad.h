// A gamepad that a test plugs in, presses and unplugs: SDL's virtual
// joystick, described as a game controller with every standard button
// and axis, so that SDL maps button n to game-controller button n.
#pragma once

#include <SDL.h>

class VirtualPad {
 public:
  // Plugs the pad in, starting SDL's joysticks if no one has; SDL
  // announces the pad at the next pump of events.
  VirtualPad();
  // Unplugs it, if still plugged in.
  ~VirtualPad();
  VirtualPad(const VirtualPad&) = delete;
  VirtualPad& operator=(const VirtualPad&) = delete;

  bool plugged() const { return joystick_ != nullptr; }
  void Press(SDL_GameControllerButton button, bool down);
  void Push(SDL_GameControllerAxis axis, Sint16 value);
  void Unplug();

 private:
  SDL_JoystickID id_ = -1;
  SDL_Joystick* joystick_ = nullptr;
};
