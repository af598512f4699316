// Reading a picture's text grid and writing it as a BMP.
#include "tools/mkassets/picture.h"

#include <SDL.h>

#include <array>
#include <cctype>
#include <optional>
#include <sstream>

namespace mkassets {
namespace {

using Palette = std::array<std::optional<Rgb>, 256>;

// Returns false so that a caller can report and give up in one statement. Lines are counted from
// 1.
bool Fail(int line, const std::string& what, std::string* error) {
  *error = "line " + std::to_string(line) + ": " + what;
  return false;
}

// A legend line is "c = R G B", maybe followed by a note; a grid row holds
// no spaces, so the two never look alike.
bool IsLegendLine(std::string_view line) {
  // The length is tested first, so the indexing stays inside the line. "a =" without its last
  // space counts as a grid row, and ParseRow refuses it, since a space can never be in the
  // palette.
  return line.size() >= 4 && line[1] == ' ' && line[2] == '=' && line[3] == ' ';
}

bool ParseLegend(std::string_view line, int number, Palette* palette,
                 std::string* error) {
  // Unsigned, so that a byte above 127 is a valid index into the 256 entries and a valid argument
  // for isgraph.
  const unsigned char c = line[0];
  const std::string name = std::string("'") + line[0] + "'";
  if (c == '.') return Fail(number, "'.' is always black (transparent)", error);
  if (!std::isgraph(c))
    return Fail(number, name + " cannot be a palette character", error);
  if ((*palette)[c]) return Fail(number, name + " is defined twice", error);
  // Skips the four characters of "c = ". Whatever follows the third number is never read, which
  // leaves room for the note.
  std::istringstream numbers{std::string(line.substr(4))};
  int r = -1, g = -1, b = -1;
  numbers >> r >> g >> b;
  if (!numbers || r < 0 || r > 255 || g < 0 || g > 255 || b < 0 || b > 255)
    return Fail(number, name + " needs three numbers from 0 to 255", error);
  // Keeps '.' the only way to write a transparent pixel.
  if (r == 0 && g == 0 && b == 0)
    return Fail(number, name + " is black, the transparent colour: use '.'",
                error);
  (*palette)[c] =
      Rgb{static_cast<std::uint8_t>(r), static_cast<std::uint8_t>(g),
          static_cast<std::uint8_t>(b)};
  return true;
}

// The first row, met while the height is still 0, sets the width for the rest. A row that fails
// halfway leaves its earlier pixels in *picture, so the caller must drop the picture then.
bool ParseRow(std::string_view line, int number, const Palette& palette,
              Picture* picture, std::string* error) {
  const int width = static_cast<int>(line.size());
  if (picture->height > 0 && width != picture->width)
    return Fail(number,
                "row is " + std::to_string(width) + " wide, the first row " +
                    std::to_string(picture->width),
                error);
  for (int column = 0; column < width; ++column) {
    const unsigned char c = line[column];
    if (c == '.') {
      picture->pixels.push_back(Rgb{});
    } else if (palette[c]) {
      picture->pixels.push_back(*palette[c]);
    } else {
      return Fail(number,
                  "column " + std::to_string(column + 1) + ": '" +
                      std::string(1, c) + "' is not in the palette",
                  error);
    }
  }
  picture->width = width;
  ++picture->height;
  return true;
}

}  // namespace

bool ParsePicture(std::string_view text, Picture* picture, std::string* error) {
  Palette palette;
  // Built apart from *picture, which is left untouched when the source is bad.
  Picture read;
  bool grid_ended = false;
  int number = 0;
  // The count goes up in the loop header so that skipped lines are counted too. A final newline
  // adds no empty line: in "ab\ncd\n" start goes 0, 3, 6, and 6 is the size.
  for (std::size_t start = 0; start < text.size(); ++number) {
    std::size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(start, end - start);
    start = end + 1;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    const bool before_grid = read.height == 0;
    // Comments are dropped before legends are looked for, so '#' cannot be made a palette
    // character: "# = 1 2 3" is skipped.
    if (before_grid && (line.empty() || line[0] == '#')) continue;
    // Once the grid has begun, a legend line is read as a row and refused.
    if (before_grid && IsLegendLine(line)) {
      if (!ParseLegend(line, number + 1, &palette, error)) return false;
    } else if (line.empty()) {
      // Blank lines after the grid do no harm by themselves; only a further row after one is an
      // error.
      grid_ended = true;
    } else if (grid_ended) {
      return Fail(number + 1, "a blank line splits the grid", error);
    } else if (!ParseRow(line, number + 1, palette, &read, error)) {
      return false;
    }
  }
  if (read.height == 0) {
    *error = "no grid of pixels";
    return false;
  }
  *picture = std::move(read);
  return true;
}

bool SavePicture(const Picture& picture, const std::string& path,
                 std::string* error) {
  // BGR24 holds blue, green, red in memory, the byte order of a 24-bit BMP.
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(
      0, picture.width, picture.height, 24, SDL_PIXELFORMAT_BGR24);
  if (!surface) {
    *error = std::string("cannot make a picture: ") + SDL_GetError();
    return false;
  }
  for (int y = 0; y < picture.height; ++y) {
    for (int x = 0; x < picture.width; ++x) {
      // Relies on the row-by-row order ParseRow appends in: in a picture 10 wide, x 3 of row 2 is
      // pixel 23.
      const Rgb& rgb = picture.pixels[y * picture.width + x];
      SDL_Rect dot{x, y, 1, 1};
      // Filling a 1 x 1 rectangle leaves SDL to find the pixel, as surface rows may be padded
      // beyond width * 3 bytes.
      SDL_FillRect(surface, &dot,
                   SDL_MapRGB(surface->format, rgb.r, rgb.g, rgb.b));
    }
  }
  const bool saved = SDL_SaveBMP(surface, path.c_str()) == 0;
  // The SDL error is read before the surface is freed, and the surface is freed whether or not the
  // save worked.
  if (!saved) *error = "cannot write " + path + ": " + SDL_GetError();
  SDL_FreeSurface(surface);
  return saved;
}

}  // namespace mkassets
