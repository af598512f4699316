// The browser's names of the keys (KeyboardEvent.code) and the PC scan
// codes the game asks for: set 1 for the main block, the function keys
// and the keypad, 128 plus the code for the extended keys (arrows, the
// block above them, right Ctrl and Alt, keypad Enter and /).
#pragma once

#include <span>
#include <string_view>

namespace web {

struct KeyName {
  std::string_view code;  // KeyboardEvent.code, e.g. "KeyA", "Space"
  int scancode;           // 1 to 255
};

// Every key the browser build knows, for the tests to walk.
std::span<const KeyName> KeyNames();

// The scan code of the key named `code`; 0 for a key the game cannot name.
// Called for every key event.
int ScanCode(std::string_view code);

}  // namespace web
