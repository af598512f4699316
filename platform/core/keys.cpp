// The keyboard: which keys are down and how often each went down since
// the game last asked, by scan code 1 to 255.
#include <array>

#include "platform/core/core.h"
#include "platform/core/demo_hooks.h"
#include "platform/core/input.h"
#include "platform/platform.h"

namespace {

struct Keys {
  std::array<bool, 256> down{};
  std::array<int, 256> presses{};
};

Keys& TheKeys() {
  static Keys keys;
  return keys;
}

bool Valid(int key) { return key >= 1 && key <= 255; }

// Before every key query: the devices' events, then a demo's.
void Pump() {
  core::TakeInput();
  core::EndIfCloseKeptWaiting();
  demo::KeyQuery();
}

}  // namespace

void core::ApplyKey(int scancode, bool down) {
  if (!Valid(scancode)) return;
  Keys& keys = TheKeys();
  if (down && !keys.down[scancode]) ++keys.presses[scancode];
  keys.down[scancode] = down;
}

void core::KeyEvent(int scancode, bool down) {
  if (Valid(scancode) && demo::TakeDeviceKey(scancode, down))
    ApplyKey(scancode, down);
}

int KeyDown(int key) {
  Pump();
  return Valid(key) && TheKeys().down[key] ? 1 : 0;
}

int KeyHit(int key) {
  Pump();
  if (!Valid(key)) return 0;
  int presses = TheKeys().presses[key];
  TheKeys().presses[key] = 0;
  return presses;
}

void FlushKeys() {
  Pump();
  TheKeys().presses.fill(0);
}
