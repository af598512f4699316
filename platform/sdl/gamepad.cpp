// The pads: which are open, and which keys their buttons and left stick
// hold (game_keys.h), each the PC scan code of the keyboard key it stands
// for.
#include "platform/sdl/gamepad.h"

#include <algorithm>
#include <vector>

#include "platform/sdl/game_keys.h"
#include "platform/sdl/scancodes.h"

namespace sdl {
namespace {

// A stick pushed less than about a quarter of its way counts as centred,
// so that a worn stick resting off centre does not steer.
constexpr int kDeadZone = 8000;
// The stick's two directions, as controls beside the buttons.
constexpr int kStickLeft = SDL_CONTROLLER_BUTTON_MAX;
constexpr int kStickRight = SDL_CONTROLLER_BUTTON_MAX + 1;

std::vector<SDL_GameController*> pads;

// The keyboard key a button stands for, or none.
SDL_Scancode KeyOfButton(int button) {
  switch (button) {
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
      return SDL_SCANCODE_A;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
      return SDL_SCANCODE_S;
    case SDL_CONTROLLER_BUTTON_A:  // the south face button
      return SDL_SCANCODE_RETURN;
    case SDL_CONTROLLER_BUTTON_START:
      return SDL_SCANCODE_SPACE;
    case SDL_CONTROLLER_BUTTON_BACK:
      return SDL_SCANCODE_ESCAPE;
  }
  return SDL_SCANCODE_UNKNOWN;
}

SDL_JoystickID InstanceOf(SDL_GameController* pad) {
  return SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad));
}

void Stick(SDL_JoystickID pad, int value) {
  HoldGameKey({pad, kStickLeft}, PcScanCode(SDL_SCANCODE_A),
              value < -kDeadZone);
  HoldGameKey({pad, kStickRight}, PcScanCode(SDL_SCANCODE_S),
              value > kDeadZone);
}

void Button(SDL_JoystickID pad, int button, bool down) {
  HoldGameKey({pad, button}, PcScanCode(KeyOfButton(button)), down);
}

// A pad holds what its controls hold when it is opened: no event tells
// of a button already down or a stick already pushed.
void TakeState(SDL_GameController* pad) {
  const SDL_JoystickID id = InstanceOf(pad);
  for (int b = 0; b < SDL_CONTROLLER_BUTTON_MAX; ++b)
    Button(id, b,
           SDL_GameControllerGetButton(
               pad, static_cast<SDL_GameControllerButton>(b)) != 0);
  Stick(id, SDL_GameControllerGetAxis(pad, SDL_CONTROLLER_AXIS_LEFTX));
}

// SDL announces each pad once at start-up and once a plug-in; a pad
// already open is not opened twice.
void Plug(int device_index) {
  const SDL_JoystickID id = SDL_JoystickGetDeviceInstanceID(device_index);
  for (SDL_GameController* pad : pads)
    if (InstanceOf(pad) == id) return;
  SDL_GameController* pad = SDL_GameControllerOpen(device_index);
  if (!pad) return;
  pads.push_back(pad);
  TakeState(pad);
}

void Unplug(SDL_JoystickID id) {
  ReleaseDevice(id);
  auto open = std::find_if(pads.begin(), pads.end(),
                           [id](auto* pad) { return InstanceOf(pad) == id; });
  if (open == pads.end()) return;
  SDL_GameControllerClose(*open);
  pads.erase(open);
}

}  // namespace

void OpenPads() { SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER); }

void ReadPads(bool read) {
  SDL_SetHint(SDL_HINT_AUTO_UPDATE_JOYSTICKS, read ? "1" : "0");
}

bool HandlePadEvent(const SDL_Event& event) {
  switch (event.type) {
    case SDL_CONTROLLERDEVICEADDED:
      Plug(event.cdevice.which);
      return true;
    case SDL_CONTROLLERDEVICEREMOVED:
      Unplug(event.cdevice.which);
      return true;
    case SDL_CONTROLLERAXISMOTION:
      if (event.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX)
        Stick(event.caxis.which, event.caxis.value);
      return true;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
      Button(event.cbutton.which, event.cbutton.button,
             event.cbutton.state == SDL_PRESSED);
      return true;
  }
  return false;
}

}  // namespace sdl
