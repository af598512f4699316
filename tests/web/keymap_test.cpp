// The browser's key names against the scan codes the game asks for.
#include "platform/web/keymap.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace {

TEST(WebKeymap, GivesTheGameKeysAndTheirNeighbours) {
  const struct {
    const char* code;
    int scancode;
  } cases[] = {
      {"Escape", 1},       {"Enter", 28},        {"KeyA", 30},
      {"KeyS", 31},        {"KeyL", 38},         {"Space", 57},
      {"Digit1", 2},       {"Digit0", 11},       {"KeyQ", 16},
      {"KeyP", 25},        {"KeyZ", 44},         {"KeyM", 50},
      {"Tab", 15},         {"Slash", 53},        {"ShiftRight", 54},
      {"F10", 68},         {"F11", 87},          {"F12", 88},
      {"ArrowUp", 200},    {"ArrowDown", 208},   {"ArrowLeft", 203},
      {"ArrowRight", 205}, {"NumpadEnter", 156},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(web::ScanCode(c.code), c.scancode) << c.code;
  }
}

TEST(WebKeymap, UnknownNamesGiveNoKey) {
  for (const char* code : {"", "Unidentified", "keya", "KeyA ", "Fn", "F13"}) {
    EXPECT_EQ(web::ScanCode(code), 0) << '"' << code << '"';
  }
}

// Two names for one scan code, or one name twice, would make the game see
// one key for another.
TEST(WebKeymap, EveryNameAndCodeIsUniqueAndInRange) {
  std::set<std::string> names;
  std::set<int> codes;
  for (const web::KeyName& key : web::KeyNames()) {
    EXPECT_TRUE(names.insert(std::string(key.code)).second) << key.code;
    EXPECT_TRUE(codes.insert(key.scancode).second) << key.code;
    EXPECT_GE(key.scancode, 1) << key.code;
    EXPECT_LE(key.scancode, 255) << key.code;
    EXPECT_EQ(web::ScanCode(key.code), key.scancode) << key.code;
  }
  EXPECT_GE(names.size(), 100u);
}

}  // namespace
