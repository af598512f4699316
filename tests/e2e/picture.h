// Pictures as the end-to-end tests compare them: 8-bit RGB read through
// ImageMagick from any file it knows (a screenshot in XWD, a BMP of the
// game or of the headless replay), enlarged the way the real display
// shows the game, and compared pixel for pixel.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace e2e {

struct Image {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgb;  // 3 bytes a pixel, rows from the top

  // The pixel at (x, y) as 0xRRGGBB.
  std::uint32_t At(int x, int y) const;
};

// The picture in `file`, which may carry an ImageMagick format prefix
// ("xwd:shot"). Throws when ImageMagick cannot read it.
Image ReadPicture(const std::string& file);

// Writes `image` as a PNG, for a failing test to leave behind.
void SavePng(const Image& image, const std::string& file);

// `picture` as a width x height display shows it: enlarged by the largest
// whole factor that fits, nearest neighbour, centred on black.
Image Enlarge(const Image& picture, int width, int height);

// Where two pictures of the same size differ: how many pixels, and the
// first of them from the top-left.
struct Difference {
  long pixels = 0;
  int x = -1;
  int y = -1;
  std::string Describe() const;
};
Difference Compare(const Image& a, const Image& b);

// Whether the part of `screen` under `picture` enlarged by `factor` with
// its top-left corner at (x, y) shows exactly that.
bool Shows(const Image& screen, const Image& picture, int factor, int x, int y);

}  // namespace e2e
