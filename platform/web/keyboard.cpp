// The web device's keyboard: the page's key events, queued as they come
// while the game waits, and handed to the core by scan code when the game
// next asks for keys.
#include "platform/web/keyboard.h"

#include <emscripten/html5.h>

#include <bitset>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/core/core.h"
#include "platform/device.h"
#include "platform/web/keymap.h"

namespace web {
namespace {

std::vector<std::pair<int, bool>> pending;  // scan code, down
std::bitset<256> held;  // keys down as the queue last left them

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
  pending.emplace_back(scancode, down);
  held[scancode] = down;
  return BrowserKey(*event) ? EM_FALSE : EM_TRUE;
}

// A key let go in another window never sends its key-up here.
EM_BOOL OnBlur(int, const EmscriptenFocusEvent*, void*) {
  for (int scancode = 1; scancode < 256; ++scancode) {
    if (held[scancode]) pending.emplace_back(scancode, false);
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

namespace device {

void PumpInput() {
  for (const auto& [scancode, down] : web::pending) {
    core::KeyEvent(scancode, down);
  }
  web::pending.clear();
}

}  // namespace device
