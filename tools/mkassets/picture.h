// Pictures drawn as text grids: a palette legend, then one character per
// pixel, '.' for black (the transparent colour). mkassets reads them and
// writes each as an uncompressed 24-bit BMP.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace mkassets {

struct Rgb {
  std::uint8_t r = 0, g = 0, b = 0;
  bool operator==(const Rgb&) const = default;
};

// Pixels row by row from the top-left corner.
struct Picture {
  int width = 0;
  int height = 0;
  std::vector<Rgb> pixels;
};

// Reads a picture source. The text holds, in this order:
//   comment lines starting with '#' and blank lines, anywhere before the grid;
//   legend lines "c = R G B  note", one per palette character;
//   the grid, one line per row, every row as wide as the first.
// On bad input returns false with a message naming the line in *error.
bool ParsePicture(std::string_view text, Picture* picture, std::string* error);

// Writes the picture as a 24-bit BMP through SDL. Called by MakeAssets.
bool SavePicture(const Picture& picture, const std::string& path,
                 std::string* error);

}  // namespace mkassets
