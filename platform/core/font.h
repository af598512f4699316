// The default font: a fixed-pitch face as glyph bitmaps, one per printable
// ASCII character. The data (glyphs.cpp) is written at build time by
// tools/mkfont; Text draws from it and the font tests read it.
#pragma once

#include <cstdint>

namespace font {

inline constexpr int kFirst = 32;  // the space
inline constexpr int kLast = 126;  // the tilde
inline constexpr int kCount = kLast - kFirst + 1;
inline constexpr int kMaxHeight = 32;

struct Glyph {
  int advance;                // pen movement after the glyph
  int width;                  // columns in the bitmap (0: nothing drawn)
  const std::uint32_t* rows;  // kHeight rows from the top; bit x: column x
};

// Rows per glyph: the height of a line of text.
extern const int kHeight;
// The pen movement of a character the font has no glyph for.
extern const int kAdvance;
// The glyph of character kFirst + i at index i.
extern const Glyph kGlyphs[kCount];

}  // namespace font
