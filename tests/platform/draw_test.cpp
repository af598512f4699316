// Drawing into the back buffer: Cls, Rect, DrawImage and Text, each
// compared with a plain per-pixel picture of what it should draw,
// including at and past all four edges of the screen.
#include <gtest/gtest.h>

#include <climits>

#include "platform/core/core.h"
#include "platform/core/font.h"
#include "platform/platform.h"
#include "tests/platform/fixtures.h"

namespace {

using fixtures::Art;
// Draws through the platform calls, then usually compares the whole screen with a picture worked
// out pixel by pixel, so a stray pixel far from the shape fails too. Such a test clears to
// kBackground, draws, and gives Expected a rule that returns the colour at a point, or 0 where the
// background should show. The edge tables reach INT_MIN and INT_MAX, so the rules do their sums in
// 64 bits.
class Draw : public fixtures::CoreTest {};
using Picture = std::vector<std::uint32_t>;

// Not black, so a black image pixel drawn by mistake shows up against it.
constexpr std::uint32_t kBackground = 0x102030;

// A screen of the background colour but where paint(x, y) gives a colour.
template <class Paint>
Picture Expected(const Paint& paint) {
  Picture picture(320 * 200);
  for (int y = 0; y < 200; ++y) {
    for (int x = 0; x < 320; ++x) {
      std::uint32_t p = paint(x, y);
      // 0 means unpainted here, so a rule cannot ask for a black pixel.
      picture[y * 320 + x] = p ? p : kBackground;
    }
  }
  return picture;
}

void ClearToBackground() {
  // These three bytes must spell kBackground, or every comparison with Expected fails.
  ClsColor(0x10, 0x20, 0x30);
  Cls();
}

// Positions at and past every edge, and far away.
const int kEdgeXs[] = {INT_MIN, -7, -1, 0, 150, 313, 319, 320, INT_MAX};
// At 190 the 13 rows of text are cut by the bottom edge while the 3-row image still fits. At -5
// the image is wholly above the screen and the text loses its first five rows.
const int kEdgeYs[] = {INT_MIN, -5, -1, 0, 90, 190, 199, 200, INT_MAX};

TEST_F(Draw, ClsFillsWithTheClearColourAndLeavesTheDrawingColour) {
  Color(1, 2, 3);
  ClsColor(255, 128, 0);
  Cls();
  EXPECT_EQ(fixtures::Screen(), Picture(320 * 200, 0xFF8000));
  // Would show the clear colour if ClsColor or Cls had changed the drawing colour.
  Rect(0, 0, 1, 1, 1);
  EXPECT_EQ(fixtures::PixelAt(0, 0), 0x010203u);
}

TEST_F(Draw, RectFillsOrOutlinesClippedAtEveryEdge) {
  const int sizes[][2] = {{1, 1}, {9, 3}, {1, 6}, {400, 300}};
  for (int solid : {1, 0}) {
    for (const auto& size : sizes) {
      for (int x : kEdgeXs) {
        for (int y : kEdgeYs) {
          ClearToBackground();
          Color(200, 100, 50);
          Rect(x, y, size[0], size[1], solid);
          // The last column, inclusive: x -7 with width 9 gives 1, so columns 0 and 1 stay on
          // screen. In int the sum would overflow at INT_MAX.
          std::int64_t x1 = std::int64_t(x) + size[0] - 1;
          std::int64_t y1 = std::int64_t(y) + size[1] - 1;
          auto paint = [&](int px, int py) -> std::uint32_t {
            bool inside = px >= x && px <= x1 && py >= y && py <= y1;
            // Edges are those of the unclipped rectangle. A 400 x 300 outline at 0, 0 shows just
            // its top row and left column, since x1 is 399 and y1 is 299; clipping must not draw a
            // new border at the screen's edge.
            bool edge = px == x || px == x1 || py == y || py == y1;
            return inside && (solid || edge) ? 0xC86432 : 0;
          };
          ASSERT_EQ(fixtures::Screen(), Expected(paint))
              << "Rect(" << x << ", " << y << ", " << size[0] << ", " << size[1]
              << ", " << solid << ")";
        }
      }
    }
  }
}

TEST_F(Draw, RectOfNoSizeDrawsNothing) {
  ClearToBackground();
  for (int solid : {0, 1}) {
    Rect(10, 10, 0, 5, solid);
    Rect(10, 10, 5, 0, solid);
    Rect(10, 10, -5, 5, solid);
    Rect(10, 10, 5, INT_MIN, solid);
  }
  EXPECT_EQ(fixtures::Screen(), Expected([](int, int) { return 0u; }));
}

TEST_F(Draw, DrawImageIsMaskedAndClippedAtEveryEdge) {
  // No symmetry in the art, so a flipped or shifted copy cannot match.
  const Art art = {"r..g#", ".#b..", "##.r."};
  int image = LoadImage(fixtures::WriteBmp("draw.bmp", art));
  ASSERT_NE(image, 0);
  Color(9, 9, 9);
  for (int x : kEdgeXs) {
    for (int y : kEdgeYs) {
      ClearToBackground();
      DrawImage(image, x, y, 0);
      auto paint = [&](int px, int py) -> std::uint32_t {
        // Screen position to image position; with x at INT_MIN the difference does not fit an int.
        std::int64_t u = std::int64_t(px) - x, v = std::int64_t(py) - y;
        if (u < 0 || v < 0 || u >= 5 || v >= 3) return 0;
        // A '.' gives 0, which Expected turns into background: this is the mask.
        return fixtures::ArtColour(art[v][u]);
      };
      ASSERT_EQ(fixtures::Screen(), Expected(paint))
          << "DrawImage at " << x << ", " << y;
    }
  }
  Rect(0, 0, 1, 1, 1);  // DrawImage left the drawing colour alone
  EXPECT_EQ(fixtures::PixelAt(0, 0), 0x090909u);
}

TEST_F(Draw, DrawImageShowsTheFrameAskedAndNothingOutOfRange) {
  // Two rows of two 2 x 1 cells: frames 0 to 2 are cells 1 to 3.
  int image = LoadAnimImage(
      fixtures::WriteBmp("frames.bmp", Art{"r.g.", "b.#."}), 2, 1, 1, 3);
  ASSERT_NE(image, 0);
  // Cells count along a row, then down: red, green, blue, white from cell 0. Starting at cell 1,
  // frame 0 is green.
  const std::uint32_t colours[] = {0x00FF00, 0x0000FF, 0xFFFFFF};
  for (int frame = 0; frame < 3; ++frame) {
    ClearToBackground();
    DrawImage(image, 7, 8, frame);
    EXPECT_EQ(fixtures::PixelAt(7, 8), colours[frame]) << "frame " << frame;
    EXPECT_EQ(fixtures::PixelAt(8, 8), kBackground) << "frame " << frame;
  }
  ClearToBackground();
  // One past each end of the three frames. Frame -1 would land on the red cell 0, which is in the
  // sheet but not in the animation.
  DrawImage(image, 7, 8, 3);
  DrawImage(image, 7, 8, -1);
  EXPECT_EQ(fixtures::Screen(), Expected([](int, int) { return 0u; }));
}

// Text drawn straight from the font's bitmaps, one pixel at a time.
std::uint32_t TextPixel(const std::string& text, std::int64_t left,
                        std::int64_t top, int px, int py) {
  std::int64_t pen = left;
  for (char c : text) {
    // Where char is signed, a byte such as E9 would otherwise become a negative code.
    int code = static_cast<unsigned char>(c);
    bool known = code >= font::kFirst && code <= font::kLast;
    const font::Glyph* g =
        known ? &font::kGlyphs[code - font::kFirst] : nullptr;
    std::int64_t u = px - pen, v = py - top;
    // Bit 0 of a row is its leftmost pixel, so column u is bit u.
    if (g && u >= 0 && u < g->width && v >= 0 && v < font::kHeight &&
        (g->rows[v] >> u & 1)) {
      return 0x00FF00;
    }
    // A character without a glyph still moves the pen, which keeps later letters in their columns.
    pen += g ? g->advance : font::kAdvance;
  }
  return 0;
}

TEST_F(Draw, TextDrawsOnlyTheGlyphsClippedAtEveryEdge) {
  const std::string text = "SCORE 10 |g_";
  for (int x : kEdgeXs) {
    for (int y : kEdgeYs) {
      ClearToBackground();
      Color(0, 255, 0);
      Text(x, y, text, 0, 0);
      ASSERT_EQ(fixtures::Screen(), Expected([&](int px, int py) {
                  return TextPixel(text, x, y, px, py);
                }))
          << "Text at " << x << ", " << y;
    }
  }
}

TEST_F(Draw, TextCentresOnHalfItsSizeRoundedDown) {
  ASSERT_EQ(font::kHeight, 13);  // odd, so the vertical half rounds down
  struct Case {
    std::string text;
    int x, y, centre_x, centre_y, left, top;
  } cases[] = {
      {"SCORE", 100, 16, 1, 0, 100 - 17, 16},  // width 35
      {"30", 100, 16, 1, 0, 100 - 7, 16},      // width 14
      {"0", 100, 16, 1, 0, 100 - 3, 16},       // width 7
      {"vapourized.", 150, 90, 1, 1, 150 - 38, 90 - 6},
      {"-1", 190, 16, 0, 1, 190, 16 - 6},
      {"", 10, 10, 1, 1, 10, 10},
      {"Sheet 3", 2, 3, 1, 1, 2 - 24, 3 - 6},  // runs off the top-left
  };
  // The expected corners are written out by hand, so the test does not share the core's sums.
  // "vapourized." is 11 characters of 7, or 77 wide, and half rounds down to 38. "Sheet 3" is 49
  // wide, half 24, so it starts at x -22, y -3.
  for (const Case& c : cases) {
    ClearToBackground();
    Color(0, 255, 0);
    Text(c.x, c.y, c.text, c.centre_x, c.centre_y);
    ASSERT_EQ(fixtures::Screen(), Expected([&](int px, int py) {
                return TextPixel(c.text, c.left, c.top, px, py);
              }))
        << "\"" << c.text << "\"";
  }
}

TEST_F(Draw, UnknownCharactersAdvanceWithoutDrawing) {
  ClearToBackground();
  // The literal is split because "\xe9B" would be read as one longer hex escape. Four characters
  // are 28 wide, so centring starts them at 40 - 14.
  Text(40, 40, std::string("A\x01\xe9") + "B", 1, 0);
  Picture with_unknown = fixtures::Screen();
  ClearToBackground();
  Text(40 - 14, 40, "A", 0, 0);
  // Three advances after the A: its own and those of the two unknown characters.
  Text(40 - 14 + 3 * 7, 40, "B", 0, 0);
  EXPECT_EQ(with_unknown, fixtures::Screen());
}

TEST(Font, IsFixedPitchWithAGlyphForEveryPrintableCharacter) {
  EXPECT_EQ(font::kAdvance, 7);
  for (int i = 0; i < font::kCount; ++i) {
    const font::Glyph& g = font::kGlyphs[i];
    char c = char(font::kFirst + i);
    EXPECT_EQ(g.advance, 7) << c;
    std::uint32_t any = 0;
    for (int y = 0; y < font::kHeight; ++y) {
      any |= g.rows[y];
      // Bits at or beyond the glyph's width must be clear.
      EXPECT_EQ(g.rows[y] >> g.width, 0u) << c << " row " << y;
    }
    // The space must be blank, and no other glyph may be.
    EXPECT_EQ(any != 0, c != ' ') << c;
  }
}

}  // namespace
