// The pads: which are open, and their buttons and left stick as the
// core's pad events, each button by its place on a standard pad.
#include "platform/sdl/gamepad.h"

#include <algorithm>
#include <vector>

#include "platform/core/input.h"

namespace sdl {
namespace {

using controls::Pad;
using Kind = core::Event::Kind;

std::vector<SDL_GameController*> pads;

Pad PadOfButton(int button) {
  switch (button) {
    case SDL_CONTROLLER_BUTTON_A:
      return Pad::kSouth;
    case SDL_CONTROLLER_BUTTON_B:
      return Pad::kEast;
    case SDL_CONTROLLER_BUTTON_X:
      return Pad::kWest;
    case SDL_CONTROLLER_BUTTON_Y:
      return Pad::kNorth;
    case SDL_CONTROLLER_BUTTON_BACK:
      return Pad::kBack;
    case SDL_CONTROLLER_BUTTON_GUIDE:
      return Pad::kGuide;
    case SDL_CONTROLLER_BUTTON_START:
      return Pad::kStart;
    case SDL_CONTROLLER_BUTTON_LEFTSHOULDER:
      return Pad::kLeftShoulder;
    case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER:
      return Pad::kRightShoulder;
    case SDL_CONTROLLER_BUTTON_DPAD_UP:
      return Pad::kDpadUp;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
      return Pad::kDpadDown;
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
      return Pad::kDpadLeft;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
      return Pad::kDpadRight;
  }
  return Pad::kNone;
}

SDL_JoystickID InstanceOf(SDL_GameController* pad) {
  return SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad));
}

void Stick(SDL_JoystickID pad, int value) {
  core::PostEvent({Kind::kPadStick, core::PadSource(pad), 0, value});
}

void Button(SDL_JoystickID pad, int button, bool down) {
  const Pad control = PadOfButton(button);
  if (control != Pad::kNone)
    core::PostEvent({Kind::kPadButton, core::PadSource(pad),
                     static_cast<int>(control), down});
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
  core::PostEvent({Kind::kGone, core::PadSource(id)});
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
