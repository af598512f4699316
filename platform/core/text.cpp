// Text in the default font: only the glyphs' set pixels are drawn, in the
// current colour, clipped to the screen.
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

void DrawGlyph(const font::Glyph& glyph, std::int64_t x, std::int64_t y) {
  core::Screen& screen = core::TheScreen();
  core::Clipped c;
  if (!core::Clip(x, y, glyph.width, font::kHeight, c)) return;
  for (int row = c.y0; row < c.y1; ++row) {
    std::uint32_t bits = glyph.rows[row - y];
    std::uint32_t* line = screen.pixels.data() + row * screen.width;
    for (int col = c.x0; col < c.x1; ++col) {
      if (bits >> (col - x) & 1) line[col] = screen.colour;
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
