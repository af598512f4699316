// The score panel and the sheet message, as the pictures show them.
#include "tests/game/frames.h"
#include "tests/game/game_fixture.h"

namespace {

class PanelTest : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    startcapture();
  }

  // The same text drawn alone at the left edge: where its pixels lie as
  // the font draws it.
  static Box alone(const std::string& text) {
    Cls();
    Text(0, 16, text, 0, 0);
    Flip(1);
    return boxof(flipped().back(), kWhite, 0, 199);
  }

  static Picture panel() {
    Cls();
    displayscore();
    Flip(1);
    return flipped().back();
  }
};

// The score is centred on x 100 by its width in the font, the half
// rounded down; the lives are not centred: their left edge is at 190.
TEST_F(PanelTest, ScoreCentredLivesNot) {
  for (auto [s, l] : {std::pair{0, 3}, {9240, 0}, {123450, -1}}) {
    score = s, lives = l;
    std::string digits = std::to_string(s);
    Box scorealone = alone(digits);
    Box livesalone = alone(std::to_string(l));
    Picture p = panel();
    int width = 7 * static_cast<int>(digits.size());
    Box got = boxof(p, kWhite, 16, 40, 0, 170);
    EXPECT_EQ(got.left, scorealone.left + 100 - width / 2) << s;
    EXPECT_EQ(got.right, scorealone.right + 100 - width / 2) << s;
    Box lv = boxof(p, kWhite, 16, 40, 171, 319);
    EXPECT_EQ(lv.left, livesalone.left + 190) << l;
    EXPECT_EQ(lv.right, livesalone.right + 190) << l;
  }
  Box title = boxof(panel(), kRed, 0, 15);
  EXPECT_GE(title.left, 80);
  EXPECT_LT(title.right, 180 + 5 * 7);
}

TEST_F(PanelTest, LeavesTheColourWhite) {
  Color(0, 0, 255);
  displayscore();
  Cls();
  Rect(10, 100, 4, 4, 1);
  Flip(1);
  EXPECT_EQ(flipped().back()[100 * 320 + 10], kWhite);
}

// After sheet 9 the message names sheet 9 and the wave just finished,
// three white lines centred on x 150; it returns with both buffers black.
TEST_F(PanelTest, SheetMessageNamesTheSheetJustPlayed) {
  level = 9, wave = 4;
  displaylevelmsg();
  ASSERT_EQ(flipped().size(), 3u);
  for (int i = 0; i < 320 * 200; i++) ASSERT_EQ(core::Pixels()[i], kBlack);
  const Picture msg = flipped()[1];
  Cls();
  displayscore();
  Color(255, 255, 255);
  int y = 50;
  for (std::string line : {"Sheet 9", "of wave 4", "vapourized."}) {
    Text(150 - 7 * static_cast<int>(line.size()) / 2, y, line, 0, 0);
    y += 20;
  }
  Flip(1);
  EXPECT_TRUE(msg == flipped().back());
  for (std::uint32_t c : flipped()[0]) ASSERT_EQ(c, kBlack);
  for (std::uint32_t c : flipped()[2]) ASSERT_EQ(c, kBlack);
  EXPECT_EQ(level, 9);  // the flow advances it, not the message
}

}  // namespace
