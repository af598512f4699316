// The web device's events: the page's key events, and the presses of the
// touch controls and gamepads and the tab's visibility that page.js hands
// over, posted to the core as they come, while the game waits; each wakes
// a game that stands still.
#include "platform/web/keyboard.h"

#include <emscripten/emscripten.h>
#include <emscripten/html5.h>

#include <bitset>
#include <string_view>

#include "platform/core/input.h"
#include "platform/device.h"
#include "platform/web/keymap.h"
#include "platform/web/page.h"

namespace web {
namespace {

using Kind = core::Event::Kind;

std::bitset<256> held;  // keys the keyboard holds down

void Post(const core::Event& event) {
  core::PostEvent(event);
  InputCame();
}

// Keys held with Ctrl, Alt or Meta, and the function keys but F11 (full
// screen, the game's), keep their meaning to the browser (reload, tabs,
// tools); every other key the game knows is the game's alone, so Space
// does not scroll the page.
bool BrowserKey(const EmscriptenKeyboardEvent& event) {
  const std::string_view code = event.code;
  const bool function_key = code.size() > 1 && code[0] == 'F' &&
                            code[1] >= '0' && code[1] <= '9' && code != "F11";
  return event.ctrlKey || event.altKey || event.metaKey || function_key;
}

// A held key's repeats are no presses.
EM_BOOL OnKey(int type, const EmscriptenKeyboardEvent* event, void*) {
  const int scancode = ScanCode(event->code);
  if (scancode == 0) return EM_FALSE;
  const bool down = type == EMSCRIPTEN_EVENT_KEYDOWN;
  if (!(down && event->repeat)) {
    held[scancode] = down;
    Post({Kind::kKey, core::kKeyboard, scancode, down, event->altKey != 0});
  }
  return BrowserKey(*event) ? EM_FALSE : EM_TRUE;
}

// A key let go in another window never sends its key-up here.
EM_BOOL OnBlur(int, const EmscriptenFocusEvent*, void*) {
  for (int scancode = 1; scancode < 256; ++scancode) {
    if (held[scancode]) Post({Kind::kKey, core::kKeyboard, scancode, false});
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

// Called by page.js for the touch controls, the gamepads and the tab's
// visibility, with the numbers of platform/core/input.h (kind, source,
// code, value); a kind that is none of theirs is ignored.
extern "C" EMSCRIPTEN_KEEPALIVE void zelmaris_post(int kind, int source,
                                                   int code, int value) {
  using Kind = core::Event::Kind;
  const auto what = static_cast<Kind>(kind);
  if (what != Kind::kPadButton && what != Kind::kPadStick &&
      what != Kind::kTouch && what != Kind::kGone && what != Kind::kFocus)
    return;
  web::Post({what, source, code, value});
}

namespace device {

// Every event is posted as it comes.
void PumpInput() {}

void AwaitInput() { web::AwaitInput(); }

}  // namespace device
