// The keyboard table: the game's keys and a sample of the others read the
// PC scan codes the game asks for, and the table maps one to one.

#include <gtest/gtest.h>

#include <set>

#include "platform/sdl/scancodes.h"

namespace {

// The SDL scan code that the table gives a PC scan code, or UNKNOWN.
SDL_Scancode SdlScanCode(int pc) {
  // The scan stops at the first row that holds the code. Since the table lists each PC code once,
  // as a test below checks, the order of the rows cannot change the answer.
  for (const sdl::KeyCode& key : sdl::KeyTable())
    if (key.pc == pc) return key.sdl;
  return SDL_SCANCODE_UNKNOWN;
}

struct Case {
  SDL_Scancode sdl;
  int pc;
};

// The expected codes are written out by hand, so a wrong row in the table cannot agree with
// itself. For the extended keys the sum can be checked against the plain rows: right Ctrl is 128 +
// 29 = 157 where left Ctrl is 29, and keypad Enter is 128 + 28 = 156 where Return is 28.
constexpr Case kCases[] = {
    // The game's keys.
    {SDL_SCANCODE_ESCAPE, 1},
    {SDL_SCANCODE_RETURN, 28},
    {SDL_SCANCODE_A, 30},
    {SDL_SCANCODE_S, 31},
    {SDL_SCANCODE_L, 38},
    {SDL_SCANCODE_SPACE, 57},
    // Both ends of each row and a few between.
    {SDL_SCANCODE_1, 2},
    {SDL_SCANCODE_0, 11},
    {SDL_SCANCODE_BACKSPACE, 14},
    {SDL_SCANCODE_TAB, 15},
    {SDL_SCANCODE_Q, 16},
    {SDL_SCANCODE_P, 25},
    {SDL_SCANCODE_RIGHTBRACKET, 27},
    {SDL_SCANCODE_LCTRL, 29},
    {SDL_SCANCODE_APOSTROPHE, 40},
    {SDL_SCANCODE_GRAVE, 41},
    {SDL_SCANCODE_LSHIFT, 42},
    {SDL_SCANCODE_BACKSLASH, 43},
    {SDL_SCANCODE_Z, 44},
    {SDL_SCANCODE_M, 50},
    {SDL_SCANCODE_SLASH, 53},
    {SDL_SCANCODE_RSHIFT, 54},
    {SDL_SCANCODE_KP_MULTIPLY, 55},
    {SDL_SCANCODE_LALT, 56},
    {SDL_SCANCODE_CAPSLOCK, 58},
    {SDL_SCANCODE_F1, 59},
    {SDL_SCANCODE_F10, 68},
    {SDL_SCANCODE_NUMLOCKCLEAR, 69},
    {SDL_SCANCODE_SCROLLLOCK, 70},
    {SDL_SCANCODE_KP_7, 71},
    {SDL_SCANCODE_KP_MINUS, 74},
    {SDL_SCANCODE_KP_PLUS, 78},
    {SDL_SCANCODE_KP_0, 82},
    {SDL_SCANCODE_KP_PERIOD, 83},
    {SDL_SCANCODE_F11, 87},
    {SDL_SCANCODE_F12, 88},
    // Extended keys: 128 + the code after E0.
    {SDL_SCANCODE_KP_ENTER, 156},
    {SDL_SCANCODE_RCTRL, 157},
    {SDL_SCANCODE_KP_DIVIDE, 181},
    {SDL_SCANCODE_RALT, 184},
    {SDL_SCANCODE_HOME, 199},
    {SDL_SCANCODE_UP, 200},
    {SDL_SCANCODE_PAGEUP, 201},
    {SDL_SCANCODE_LEFT, 203},
    {SDL_SCANCODE_RIGHT, 205},
    {SDL_SCANCODE_END, 207},
    {SDL_SCANCODE_DOWN, 208},
    {SDL_SCANCODE_PAGEDOWN, 209},
    {SDL_SCANCODE_INSERT, 210},
    {SDL_SCANCODE_DELETE, 211},
};

TEST(KeyTable, MapsKeysBothWays) {
  for (const Case& c : kCases) {
    SCOPED_TRACE(SDL_GetScancodeName(c.sdl));
    // The two directions take different paths: PcScanCode is the lookup under test, while
    // SdlScanCode walks the table's rows itself.
    EXPECT_EQ(sdl::PcScanCode(c.sdl), c.pc);
    EXPECT_EQ(SdlScanCode(c.pc), c.sdl);
  }
}

TEST(KeyTable, IsOneToOneWithinTheScanCodeRange) {
  std::set<int> sdl_seen, pc_seen;
  for (const sdl::KeyCode& key : sdl::KeyTable()) {
    SCOPED_TRACE(SDL_GetScancodeName(key.sdl));
    // The set's insert gives false in its second field when the value is already there, so a
    // duplicate fails at its second row, which the trace names.
    EXPECT_TRUE(sdl_seen.insert(key.sdl).second) << "SDL key listed twice";
    EXPECT_TRUE(pc_seen.insert(key.pc).second) << "PC code " << key.pc;
    EXPECT_GE(key.pc, 1);
    EXPECT_LE(key.pc, 255);
    // The lookup has to agree with the table for every row, also for keys that the sample in
    // kCases leaves out.
    EXPECT_EQ(sdl::PcScanCode(key.sdl), key.pc);
  }
}

TEST(KeyTable, CoversEveryLetterDigitAndFunctionKey) {
  std::set<int> codes;
  const auto add_range = [&](SDL_Scancode first, SDL_Scancode last) {
    for (int k = first; k <= last; ++k) {
      const int pc = sdl::PcScanCode(static_cast<SDL_Scancode>(k));
      // A key without a code would put 0 in the set, and a single such 0 would still leave the
      // count below at 59. This check is what catches it.
      EXPECT_NE(pc, 0) << SDL_GetScancodeName(static_cast<SDL_Scancode>(k));
      codes.insert(pc);
    }
  };
  add_range(SDL_SCANCODE_A, SDL_SCANCODE_Z);
  // SDL numbers the digit 0 right after 9, so the range from 1 to 0 runs upwards through ten keys.
  // The keypad does the same and ends with its period, which makes eleven.
  add_range(SDL_SCANCODE_1, SDL_SCANCODE_0);
  add_range(SDL_SCANCODE_F1, SDL_SCANCODE_F12);
  add_range(SDL_SCANCODE_KP_1, SDL_SCANCODE_KP_PERIOD);
  EXPECT_EQ(codes.size(), 26u + 10u + 12u + 11u);
}

TEST(KeyTable, KeysOffTheTableReadZero) {
  // F13 and the audio key are real SDL keys without a row, while the last two values lie just
  // outside SDL's range at either end. Zero can stand for no key because the table's codes start
  // at 1.
  for (int k : {int{SDL_SCANCODE_UNKNOWN}, int{SDL_SCANCODE_F13},
                int{SDL_SCANCODE_AUDIOPLAY}, int{SDL_NUM_SCANCODES}, -1})
    EXPECT_EQ(sdl::PcScanCode(static_cast<SDL_Scancode>(k)), 0) << k;
}

}  // namespace
