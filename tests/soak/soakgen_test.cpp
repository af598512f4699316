// The random player's scripts: well-formed for the replay tool, the same
// for the same seed, and holding the kinds of play the soak relies on.
#include "tools/soakgen/soakgen.h"

#include <gtest/gtest.h>

#include <map>

#include "platform/core/input.h"
#include "platform/headless/script.h"
#include "shell/controls.h"

namespace {

// Scripts name keys as the game's controls do.
[[maybe_unused]] const bool kControls =
    (core::UseControls(GameControls()), true);

using headless::Event;
using headless::EventKind;

std::vector<Event> Events(std::uint64_t seed, std::int64_t length_ms) {
  headless::ScriptResult r =
      headless::ParseScript(soakgen::MakeScript({seed, length_ms}));
  EXPECT_TRUE(r.ok()) << "line " << r.error_line << ": " << r.error;
  return r.events;
}

TEST(SoakGen, SameSeedSameScriptOtherSeedOther) {
  EXPECT_EQ(soakgen::MakeScript({7, 600'000}),
            soakgen::MakeScript({7, 600'000}));
  EXPECT_NE(soakgen::MakeScript({7, 600'000}),
            soakgen::MakeScript({8, 600'000}));
}

TEST(SoakGen, HoldsAndTapsEveryGameKeyWithinTheLength) {
  std::map<int, int> downs;
  int blurs = 0;
  for (const Event& e : Events(3, 3'600'000)) {
    EXPECT_LE(e.ms, 3'600'000);
    if (e.kind == EventKind::kDown) ++downs[e.key];
    if (e.kind == EventKind::kBlur) ++blurs;
  }
  for (int key : {1, 28, 30, 31, 38, 57}) EXPECT_GT(downs[key], 0) << key;
  EXPECT_GT(downs[28], 1000);  // the fire key, most of all
  EXPECT_GT(blurs, 0);
}

// Each key alternates down and up, the focus blur and focus; an Escape
// never comes without Space going down at the same moment before it.
TEST(SoakGen, KeysAndFocusAlternateAndEscapeComesWithSpace) {
  for (std::uint64_t seed = 1; seed <= 5; ++seed) {
    std::map<int, bool> down;
    bool away = false;
    std::int64_t space_down_ms = -1;
    for (const Event& e : Events(seed, 1'800'000)) {
      if (e.kind == EventKind::kDown || e.kind == EventKind::kUp) {
        EXPECT_NE(down[e.key], e.kind == EventKind::kDown) << seed;
        down[e.key] = e.kind == EventKind::kDown;
      }
      if (e.kind == EventKind::kBlur || e.kind == EventKind::kFocus) {
        EXPECT_NE(away, e.kind == EventKind::kBlur) << seed;
        away = e.kind == EventKind::kBlur;
      }
      if (e.kind == EventKind::kDown && e.key == 57) space_down_ms = e.ms;
      if (e.kind == EventKind::kDown && e.key == 1) {
        EXPECT_EQ(space_down_ms, e.ms) << seed;
      }
    }
  }
}

TEST(SoakGen, SomeScriptsEndWithACloseAndSomeDoNot) {
  int closed = 0;
  for (std::uint64_t seed = 1; seed <= 20; ++seed) {
    std::vector<Event> events = Events(seed, 60'000);
    ASSERT_FALSE(events.empty());
    if (events.back().kind == EventKind::kClose) {
      EXPECT_EQ(events.back().ms, 60'000);
      ++closed;
    }
  }
  EXPECT_GT(closed, 0);
  EXPECT_LT(closed, 20);
}

}  // namespace
