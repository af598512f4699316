// The web device's keys: the page's key events, and the presses of the
// touch controls and gamepads that page.js hands over, queued as they
// come while the game waits, and handed to the core by scan code when the
// game next asks for keys.
#include "platform/web/keyboard.h"

#include <emscripten/emscripten.h>
#include <emscripten/html5.h>

#include <bitset>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/core/core.h"
#include "platform/device.h"
#include "platform/web/holds.h"
#include "platform/web/keymap.h"

namespace web {
namespace {

std::vector<std::pair<int, bool>> pending;  // scan code, down
std::bitset<256> held;                      // keys the keyboard holds down

// Queues the change of a key that the game will see: a key held by two
// sources goes up only when both have let go.
void Queue(int scancode, bool down, Source source) {
  if (Hold(scancode, down, source)) pending.emplace_back(scancode, down);
}

// Keys held with Ctrl, Alt or Meta, and the function keys, keep their
// meaning to the browser (reload, tabs, tools); every other key the game
// knows is the game's alone, so Space does not scroll the page.
bool BrowserKey(const EmscriptenKeyboardEvent& event) {
  const std::string_view code = event.code;
  const bool function_key =
      code.size() > 1 && code[0] == 'F' && code[1] >= '0' && code[1] <= '9';
  return event.ctrlKey || event.altKey || event.metaKey || function_key;
}

EM_BOOL OnKey(int type, const EmscriptenKeyboardEvent* event, void*) {
  const int scancode = ScanCode(event->code);
  if (scancode == 0) return EM_FALSE;
  const bool down = type == EMSCRIPTEN_EVENT_KEYDOWN;
  held[scancode] = down;
  Queue(scancode, down, Source::kKeyboard);
  return BrowserKey(*event) ? EM_FALSE : EM_TRUE;
}

// A key let go in another window never sends its key-up here.
EM_BOOL OnBlur(int, const EmscriptenFocusEvent*, void*) {
  for (int scancode = 1; scancode < 256; ++scancode) {
    if (held[scancode]) Queue(scancode, false, Source::kKeyboard);
  }
  held.reset();
  return EM_FALSE;
}

}  // namespace

void ListenToKeyboard() {
  const char* document = EMSCRIPTEN_EVENT_TARGET_DOCUMENT;
  emscripten_set_keydown_callback(document, nullptr, EM_TRUE, OnKey);
  emscripten_set_keyup_callback(document, nullptr, EM_TRUE, OnKey);
  emscripten_set_blur_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_TRUE,
                               OnBlur);
}

}  // namespace web

// Called by page.js when a touch control or a gamepad presses or lets go
// of a key; anything else than those two sources and a scan code of 1 to
// 255 is ignored.
extern "C" EMSCRIPTEN_KEEPALIVE void zelmaris_hold(int scancode, int down,
                                                   int source) {
  const auto from = static_cast<web::Source>(source);
  if (from != web::Source::kTouch && from != web::Source::kGamepad) return;
  web::Queue(scancode, down != 0, from);
}

namespace device {

void PumpInput() {
  for (const auto& [scancode, down] : web::pending) {
    core::KeyEvent(scancode, down);
  }
  web::pending.clear();
}

}  // namespace device
