// The holds of the browser build's keys: the keyboard, the touch controls
// and the gamepads pressing the same game key.
#include "platform/web/holds.h"

#include <gtest/gtest.h>

namespace {

using web::Hold;
using web::Source;

constexpr int kA = 30;
constexpr int kS = 31;

class WebHolds : public testing::Test {
 protected:
  void SetUp() override { web::ReleaseAll(); }
};

// Each row: a source's press or release, and whether the game's key
// changes with it.
struct Step {
  Source source;
  bool down;
  bool changes;
};

void Play(int scancode, std::initializer_list<Step> steps) {
  int n = 0;
  for (const Step& step : steps) {
    EXPECT_EQ(Hold(scancode, step.down, step.source), step.changes)
        << "step " << n++;
  }
}

TEST_F(WebHolds, TheKeyGoesUpOnlyWhenTheLastSourceLetsGo) {
  Play(kA, {{Source::kKeyboard, true, true},
            {Source::kGamepad, true, false},
            {Source::kKeyboard, false, false},
            {Source::kGamepad, false, true}});
  EXPECT_FALSE(web::Held(kA));
  Play(kA, {{Source::kTouch, true, true},
            {Source::kKeyboard, true, false},
            {Source::kGamepad, true, false},
            {Source::kTouch, false, false},
            {Source::kGamepad, false, false}});
  EXPECT_TRUE(web::Held(kA));
  Play(kA, {{Source::kKeyboard, false, true}});
}

// A key's repeats, and a release by a source that did not press it,
// change nothing.
TEST_F(WebHolds, RepeatsAndStrayReleasesChangeNothing) {
  Play(kS, {{Source::kGamepad, false, false},
            {Source::kKeyboard, true, true},
            {Source::kKeyboard, true, false},
            {Source::kTouch, false, false}});
  EXPECT_TRUE(web::Held(kS));
  EXPECT_FALSE(web::Held(kA));
}

TEST_F(WebHolds, KeysOutsideTheScanCodesAreRefused) {
  for (int scancode : {0, -1, 256, 1 << 20}) {
    EXPECT_FALSE(Hold(scancode, true, Source::kTouch)) << scancode;
    EXPECT_FALSE(web::Held(scancode)) << scancode;
  }
  EXPECT_TRUE(Hold(1, true, Source::kTouch));
  EXPECT_TRUE(Hold(255, true, Source::kTouch));
}

}  // namespace
