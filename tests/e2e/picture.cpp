// Reading pictures through ImageMagick's binary PPM, enlarging them like
// the display, and comparing them.
#include "tests/e2e/picture.h"

#include <cstring>
#include <sstream>
#include <stdexcept>

#include "tests/e2e/process.h"

namespace e2e {
namespace {

// One whitespace-separated header number of a PPM, past any comment.
int HeaderNumber(std::istringstream& in) {
  in >> std::ws;
  while (in.peek() == '#') {
    std::string comment;
    std::getline(in, comment);
    in >> std::ws;
  }
  // No number at all leaves 0 or -1 here, and ParsePpm refuses both as a width, a height or a
  // maximum.
  int value = -1;
  in >> value;
  return value;
}

// A binary 8-bit PPM ("P6 width height 255", one blank, the pixels).
Image ParsePpm(const std::string& ppm) {
  std::istringstream in(ppm);
  std::string magic;
  in >> magic;
  Image image;
  image.width = HeaderNumber(in);
  image.height = HeaderNumber(in);
  const int maximum = HeaderNumber(in);
  // Exactly one byte goes: skipping whitespace as >> does would also swallow leading pixel bytes
  // of value 10 or 32.
  in.get();
  const std::size_t size = std::size_t(image.width) * image.height * 3;
  const auto start = static_cast<std::size_t>(in.tellg());
  // The length must match to the byte, so a cut-off picture is refused: 320 x 200 needs 192000
  // bytes after the header.
  if (magic != "P6" || maximum != 255 || image.width <= 0 ||
      image.height <= 0 || ppm.size() != start + size)
    throw std::runtime_error("ImageMagick gave no 8-bit PPM");
  image.rgb.assign(ppm.begin() + start, ppm.end());
  return image;
}

}  // namespace

// Packs the pixel as 0xRRGGBB: bytes ff, e6, 3c give 0xffe63c. x and y must lie inside the
// picture.
std::uint32_t Image::At(int x, int y) const {
  const std::uint8_t* p = &rgb[(std::size_t(y) * width + x) * 3];
  return std::uint32_t(p[0]) << 16 | p[1] << 8 | p[2];
}

Image ReadPicture(const std::string& file) {
  // "-depth 8 ppm:-" keeps the machine's convert from adding a backdrop.
  return ParsePpm(RunOutput(Spawn({"convert", file, "-depth", "8", "ppm:-"})));
}

void SavePng(const Image& image, const std::string& file) {
  TempDir dir;
  const std::string raw = dir.path() + "/picture.rgb";
  std::ostringstream size;
  size << image.width << "x" << image.height;
  FILE* out = std::fopen(raw.c_str(), "wb");
  if (!out) return;
  std::fwrite(image.rgb.data(), 1, image.rgb.size(), out);
  std::fclose(out);
  // Raw RGB has no header, so convert must be told the size and depth.
  RunOutput(Spawn({"convert", "-size", size.str(), "-depth", "8", "rgb:" + raw,
                   "png:" + file}));
}

// Scales by the largest whole factor that fits, at least 1, and centres the result on black. A 320
// x 200 picture in 700 x 420 gets factor 2, so 640 x 400 with margins of 30 and 10.
Image Enlarge(const Image& picture, int width, int height) {
  const int factor =
      std::max(1, std::min(width / picture.width, height / picture.height));
  const int left = (width - picture.width * factor) / 2;
  const int top = (height - picture.height * factor) / 2;
  Image shown{width, height, std::vector<std::uint8_t>(width * height * 3)};
  for (int y = 0; y < picture.height * factor; ++y) {
    // In a window smaller than the picture the margins are negative, and what falls outside is cut
    // off.
    if (top + y < 0 || top + y >= height) continue;
    for (int x = 0; x < picture.width * factor; ++x) {
      if (left + x < 0 || left + x >= width) continue;
      const std::uint8_t* from =
          &picture.rgb[((y / factor) * picture.width + x / factor) * 3];
      std::memcpy(&shown.rgb[((top + y) * width + left + x) * 3], from, 3);
    }
  }
  return shown;
}

Difference Compare(const Image& a, const Image& b) {
  Difference difference;
  if (a.width != b.width || a.height != b.height) {
    // Below zero, so that neither a test for 0 (equal) nor one for > 0 (changed) passes on a size
    // mismatch.
    difference.pixels = -1;
    return difference;
  }
  for (int y = 0; y < a.height; ++y) {
    for (int x = 0; x < a.width; ++x) {
      if (a.At(x, y) == b.At(x, y)) continue;
      // The first mismatch, going row by row from the top, sets count and place together; later
      // ones only add to the count.
      if (difference.pixels++ == 0) difference = {1, x, y};
    }
  }
  return difference;
}

std::string Difference::Describe() const {
  std::ostringstream text;
  if (pixels < 0)
    text << "the pictures differ in size";
  else
    text << pixels << " pixels differ, the first at (" << x << ", " << y << ")";
  return text.str();
}

// Each enlarged pixel must match exactly, and a picture reaching past the screen's edge does not
// count as shown.
bool Shows(const Image& screen, const Image& picture, int factor, int x,
           int y) {
  for (int row = 0; row < picture.height * factor; ++row) {
    for (int column = 0; column < picture.width * factor; ++column) {
      const int sx = x + column, sy = y + row;
      if (sx < 0 || sy < 0 || sx >= screen.width || sy >= screen.height)
        return false;
      if (screen.At(sx, sy) != picture.At(column / factor, row / factor))
        return false;
    }
  }
  return true;
}

}  // namespace e2e
