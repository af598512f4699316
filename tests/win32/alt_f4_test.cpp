// Alt+F4, the keys that close a program on Windows, ends the game within
// a second with status 0, on the title screen and in the middle of play.
#include "tests/e2e/window_fixture.h"

namespace e2e {
namespace {

class AltF4Test : public WindowTest,
                  public testing::WithParamInterface<bool> {};

TEST_P(AltF4Test, EndsTheGameWithinASecond) {
  Game game(x_, folder_, options_);
  ASSERT_TRUE(ScreenBecomes(Title(), milliseconds(10000), "title"));
  if (GetParam()) {
    x_.Tap("space");
    ASSERT_TRUE(ShipAppears(milliseconds(5000)));
  }
  const Clock::time_point pressed = Clock::now();
  x_.Tool({"xdotool", "key", "alt+F4"});
  EXPECT_EQ(game.process().Wait(milliseconds(3000)), 0);
  EXPECT_LE(
      std::chrono::duration_cast<milliseconds>(Clock::now() - pressed).count(),
      1000);
}

INSTANTIATE_TEST_SUITE_P(TitleAndPlay, AltF4Test, testing::Bool(),
                         [](const testing::TestParamInfo<bool>& info) {
                           return info.param ? "InPlay" : "OnTitle";
                         });

}  // namespace
}  // namespace e2e
