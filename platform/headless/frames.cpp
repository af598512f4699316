// Saving pictures as uncompressed 24-bit BMP files, written here in plain
// C++ so that the headless device needs no library on any system.
#include "platform/headless/frames.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <vector>

namespace headless {
namespace {

constexpr int kHeaderBytes = 14 + 40;  // BITMAPFILEHEADER, BITMAPINFOHEADER

void PutLittle(std::vector<char>& out, std::uint32_t value, int size) {
  for (int i = 0; i < size; ++i) out.push_back(char(value >> (8 * i) & 0xff));
}

// The two headers of a bottom-up 24-bit file of rows `stride` bytes long.
std::vector<char> Headers(int width, int height, std::uint32_t stride) {
  const std::uint32_t image = stride * std::uint32_t(height);
  std::vector<char> out{'B', 'M'};
  PutLittle(out, kHeaderBytes + image, 4);
  PutLittle(out, 0, 4);
  PutLittle(out, kHeaderBytes, 4);
  PutLittle(out, 40, 4);
  PutLittle(out, std::uint32_t(width), 4);
  PutLittle(out, std::uint32_t(height), 4);
  PutLittle(out, 1, 2);   // planes
  PutLittle(out, 24, 2);  // bits a pixel
  PutLittle(out, 0, 4);   // uncompressed
  PutLittle(out, image, 4);
  for (int i = 0; i < 4; ++i) PutLittle(out, 0, 4);  // resolution, palette
  return out;
}

// Rows from the bottom, each pixel blue, green, red, each row padded to a
// multiple of four bytes.
std::vector<char> Encode(const std::uint32_t* pixels, int width, int height) {
  const std::uint32_t stride = (std::uint32_t(width) * 3 + 3) & ~3u;
  std::vector<char> out = Headers(width, height, stride);
  for (int y = height - 1; y >= 0; --y) {
    const std::uint32_t* row = pixels + std::size_t(y) * width;
    for (int x = 0; x < width; ++x) PutLittle(out, row[x], 3);
    out.resize(out.size() + stride - std::uint32_t(width) * 3, 0);
  }
  return out;
}

}  // namespace

std::string PictureFile(const std::string& dir, std::int64_t number) {
  char name[40];
  std::snprintf(name, sizeof name, "/picture-%06lld.bmp",
                static_cast<long long>(number));
  return dir + name;
}

std::string SavePicture(const std::string& dir, std::int64_t number,
                        const std::uint32_t* pixels, int width, int height) {
  if (!pixels) return "no picture to save";
  const std::string file = PictureFile(dir, number);
  const std::vector<char> bytes = Encode(pixels, width, height);
  std::FILE* out = std::fopen(file.c_str(), "wb");
  if (!out) return "cannot write " + file + ": " + std::strerror(errno);
  errno = 0;
  bool written =
      std::fwrite(bytes.data(), 1, bytes.size(), out) == bytes.size() &&
      std::fflush(out) == 0;
  const int error = errno != 0 ? errno : EIO;
  written = std::fclose(out) == 0 && written;
  if (written) return "";
  std::remove(file.c_str());
  return "cannot write " + file + ": " + std::strerror(error);
}

}  // namespace headless
