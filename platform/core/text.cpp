// Text in the default font: only the glyphs' set pixels are drawn, in the
// current colour, clipped to the screen.
#include <bit>
#include <cstdint>

#include "platform/core/font.h"
#include "platform/core/screen.h"
#include "platform/platform.h"

namespace {

// The glyph of a character, or null when the font has none for it.
const font::Glyph* Find(char c) {
  int code = static_cast<unsigned char>(c);
  if (code < font::kFirst || code > font::kLast) return nullptr;
  return &font::kGlyphs[code - font::kFirst];
}

int Advance(char c) {
  const font::Glyph* glyph = Find(c);
  return glyph ? glyph->advance : font::kAdvance;
}

// The glyph's columns from..to - 1 (0 <= from <= to <= 32) as bits.
std::uint32_t Columns(std::int64_t from, std::int64_t to) {
  std::uint64_t below_to = (std::uint64_t(1) << to) - 1;
  std::uint64_t below_from = (std::uint64_t(1) << from) - 1;
  return static_cast<std::uint32_t>(below_to & ~below_from);
}

// Visits only the set pixels of each row: text is most of what a picture
// of the title screen costs.
void DrawGlyph(const font::Glyph& glyph, std::int64_t x, std::int64_t y) {
  core::Screen& screen = core::TheScreen();
  core::Clipped c;
  if (!core::Clip(x, y, glyph.width, font::kHeight, c)) return;
  std::uint32_t visible = Columns(c.x0 - x, c.x1 - x);
  for (int row = c.y0; row < c.y1; ++row) {
    std::uint32_t bits = glyph.rows[row - y] & visible;
    std::uint32_t* line = screen.pixels.data() + row * screen.width + x;
    for (; bits != 0; bits &= bits - 1) {
      line[std::countr_zero(bits)] = screen.colour;
    }
  }
}

}  // namespace

void Text(int x, int y, const std::string& text, int centre_x, int centre_y) {
  std::int64_t width = 0;
  for (char c : text) width += Advance(c);
  // The half width and height are rounded down, so odd sizes lean left/up.
  std::int64_t pen = x - (centre_x ? width / 2 : 0);
  std::int64_t top = y - (centre_y ? font::kHeight / 2 : 0);
  for (char c : text) {
    if (const font::Glyph* glyph = Find(c)) DrawGlyph(*glyph, pen, top);
    pen += Advance(c);
  }
}
