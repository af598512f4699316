// The keyboard table: SDL scan codes of a standard PC keyboard's main
// block, numeric pad and editing keys, each with the PC scan code (set 1)
// that the game asks for. Extended keys, sent after an E0 prefix by the
// keyboard, read 128 + their code (Up 200, keypad Enter 156).
#pragma once

#include <SDL.h>

#include <span>

namespace sdl {

struct KeyCode {
  SDL_Scancode sdl;
  int pc;  // 1 to 255
};

// Every key of the table, once each, for the tests to walk.
std::span<const KeyCode> KeyTable();

// The PC scan code of an SDL scan code; 0 for a key not on the table
// (input.cpp).
int PcScanCode(SDL_Scancode sdl);

}  // namespace sdl
