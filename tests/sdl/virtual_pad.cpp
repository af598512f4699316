// The virtual pad: attached, opened for its values, detached by its
// device index, which SDL looks up again since plugging shifts it.
#include "tests/sdl/virtual_pad.h"

#include <stdexcept>
#include <string>

namespace {

int DeviceIndex(SDL_JoystickID id) {
  // The count is asked for again on each call, and an id that no attached device has gives -1.
  for (int i = 0; i < SDL_NumJoysticks(); ++i)
    if (SDL_JoystickGetDeviceInstanceID(i) == id) return i;
  return -1;
}

}  // namespace

VirtualPad::VirtualPad() {
  // SDL counts the starts of a subsystem, so one that is already running is not started again. The
  // destructor leaves joysticks running.
  if (SDL_WasInit(SDL_INIT_JOYSTICK) == 0 &&
      SDL_InitSubSystem(SDL_INIT_JOYSTICK) != 0)
    throw std::runtime_error(std::string("no joysticks: ") + SDL_GetError());
  SDL_VirtualJoystickDesc desc{};
  desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
  desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
  desc.naxes = SDL_CONTROLLER_AXIS_MAX;
  desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
  // One bit for each axis: with SDL's six axes, (1 << 6) - 1 = 63 sets bits 0 to 5.
  desc.axis_mask = (1u << SDL_CONTROLLER_AXIS_MAX) - 1;
  desc.button_mask = (1u << SDL_CONTROLLER_BUTTON_MAX) - 1;
  desc.name = "Zelmaris test pad";
  const int index = SDL_JoystickAttachVirtualEx(&desc);
  if (index < 0 || !(joystick_ = SDL_JoystickOpen(index)))
    throw std::runtime_error(std::string("no virtual pad: ") + SDL_GetError());
  // The instance id stays with the pad while device indexes move, so Unplug can still find it
  // after the handle is closed.
  id_ = SDL_JoystickInstanceID(joystick_);
}

VirtualPad::~VirtualPad() { Unplug(); }

// SDL applies a virtual button or axis value at its next joystick update, not at once.
void VirtualPad::Press(SDL_GameControllerButton button, bool down) {
  SDL_JoystickSetVirtualButton(joystick_, button, down ? 1 : 0);
}

void VirtualPad::Push(SDL_GameControllerAxis axis, Sint16 value) {
  SDL_JoystickSetVirtualAxis(joystick_, axis, value);
}

void VirtualPad::Unplug() {
  // A test may unplug the pad itself; the destructor's second call then ends here.
  if (!joystick_) return;
  SDL_JoystickClose(joystick_);
  joystick_ = nullptr;
  SDL_JoystickDetachVirtual(DeviceIndex(id_));
}
