// The replay tool's own BMP decoder, for builds that have no SDL: those
// for other CPUs that the trace tests run under an emulator. It reads
// uncompressed files of 1, 4, 8, 16, 24 and 32 bits a pixel, with a
// palette or with colour masks, rows either way up, and gives the same
// pixels as SDL's decoder (the host's tests compare the two). Run-length
// compressed files are refused with their reason.
#include <bit>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/riff.h"
#include "platform/decode/decode.h"

namespace decode {
namespace {

using riff::Little;

constexpr std::int64_t kFileHeader = 14, kCoreHeader = 12;
constexpr std::uint32_t kRgb = 0, kBitfields = 3;
constexpr std::int64_t kMaxSide = 4096;

// What the headers say, and the palette or masks that turn a pixel's
// bits into its colour.
struct Layout {
  std::int64_t header = 0, offset = 0, width = 0, height = 0, bits = 0;
  std::uint32_t compression = kRgb;
  bool top_down = false;
  std::vector<std::uint32_t> palette;
  std::uint32_t masks[3] = {0, 0, 0};  // red, green, blue
};

bool Fail(std::string& reason, const std::string& why) {
  reason = why;
  return false;
}

bool ReadHeaders(std::string_view bytes, Layout& l, std::string& reason) {
  if (bytes.size() < 18 || bytes.substr(0, 2) != "BM")
    return Fail(reason, "not a BMP file");
  l.offset = Little(bytes, 10, 4);
  l.header = Little(bytes, 14, 4);
  if (l.header != kCoreHeader && (l.header < 40 || l.header > 124))
    return Fail(reason, "BMP header of an unknown size");
  if (std::int64_t(bytes.size()) < kFileHeader + l.header)
    return Fail(reason, "truncated BMP header");
  // The 12-byte header's sizes are unsigned 16-bit numbers.
  const bool core = l.header == kCoreHeader;
  const int field = core ? 2 : 4;
  l.width = core ? std::int64_t{Little(bytes, 18, 2)}
                 : std::int32_t(Little(bytes, 18, 4));
  l.height = core ? std::int64_t{Little(bytes, 20, 2)}
                  : std::int32_t(Little(bytes, 22, 4));
  l.bits = Little(bytes, 20 + 2 * field, 2);
  if (l.header >= 40) l.compression = Little(bytes, 30, 4);
  l.top_down = l.height < 0;
  if (l.top_down) l.height = -l.height;
  if (l.width <= 0 || l.height <= 0 || l.width > kMaxSide ||
      l.height > kMaxSide)
    return Fail(reason, "BMP picture of an impossible size");
  return true;
}

// Up to 256 colours after the headers: blue, green, red (and a spare
// byte, but in the 12-byte header's files).
bool ReadPalette(std::string_view bytes, Layout& l, std::string& reason) {
  std::int64_t count = std::int64_t{1} << l.bits;
  if (l.header >= 40 && Little(bytes, 46, 4) != 0) count = Little(bytes, 46, 4);
  if (count > (std::int64_t{1} << l.bits))
    return Fail(reason, "BMP palette larger than its bit depth allows");
  const std::int64_t entry = l.header == kCoreHeader ? 3 : 4;
  const std::int64_t first = kFileHeader + l.header;
  if (first + count * entry > std::int64_t(bytes.size()))
    return Fail(reason, "truncated BMP palette");
  for (std::int64_t i = 0; i < count; ++i)
    l.palette.push_back(Little(bytes, first + i * entry, 3));
  return true;
}

// The colour masks that SDL's decoder knows, without alpha: 555 and 565
// at 16 bits; at 32 each colour a whole byte, in four orders. The first
// of each depth is that of uncompressed files.
constexpr std::uint32_t kKnownMasks[][4] = {
    {16, 0x7C00, 0x03E0, 0x001F},       {16, 0xF800, 0x07E0, 0x001F},
    {32, 0xFF0000, 0xFF00, 0xFF},       {32, 0xFF, 0xFF00, 0xFF0000},
    {32, 0xFF000000, 0xFF0000, 0xFF00}, {32, 0xFF00, 0xFF0000, 0xFF000000},
};

bool ReadMasks(std::string_view bytes, Layout& l, std::string& reason) {
  const bool given = l.compression == kBitfields;
  if (given && (l.header == 64 || bytes.size() < 66))
    return Fail(reason, "BMP colour masks missing");
  for (const auto& known : kKnownMasks) {
    if (known[0] != l.bits) continue;
    bool same = true;
    for (int i = 0; i < 3; ++i) {
      l.masks[i] = known[i + 1];
      same = same && (!given || Little(bytes, 54 + 4 * i, 4) == known[i + 1]);
    }
    if (same) return true;
  }
  return Fail(reason, "BMP colour masks of a layout not decoded here");
}

bool ReadColours(std::string_view bytes, Layout& l, std::string& reason) {
  const std::int64_t b = l.bits;
  const bool depth = b == 1 || b == 4 || b == 8 || b == 24 ||
                     (l.header != kCoreHeader && (b == 16 || b == 32));
  if (!depth) return Fail(reason, "BMP of an unknown bit depth");
  if (l.compression != kRgb && !(l.compression == kBitfields && b >= 16))
    return Fail(reason, "compressed BMP files are not decoded here");
  if (b <= 8) return ReadPalette(bytes, l, reason);
  if (b == 24) return true;
  return ReadMasks(bytes, l, reason);
}

// A channel of `mask` in the pixel, scaled to 0 to 255 and rounded down,
// as SDL widens 5 bits. SDL converts 565 pixels through a table for each
// byte, so the green's three high and three low bits are scaled and
// rounded down apart, and summed.
std::uint32_t Channel(std::uint32_t pixel, std::uint32_t mask) {
  const int shift = std::countr_zero(mask);
  const std::uint32_t most = mask >> shift, value = (pixel & mask) >> shift;
  if (most != 0x3F) return value * 255 / most;
  return (value & 0x38) * 255 / most + (value & 0x07) * 255 / most;
}

// The colour of pixel x of a row.
bool Pixel(const Layout& l, std::string_view row, std::int64_t x,
           std::uint32_t& colour) {
  if (l.bits <= 8) {
    const std::int64_t bit = x * l.bits;
    const unsigned byte = static_cast<unsigned char>(row[bit / 8]);
    const unsigned index =
        (byte >> (8 - l.bits - bit % 8)) & ((1u << l.bits) - 1);
    if (index >= l.palette.size()) return false;
    colour = l.palette[index];
    return true;
  }
  const std::uint32_t value = Little(row, x * (l.bits / 8), int(l.bits / 8));
  if (l.bits == 24) {
    colour = value;
    return true;
  }
  colour = Channel(value, l.masks[0]) << 16 | Channel(value, l.masks[1]) << 8 |
           Channel(value, l.masks[2]);
  return true;
}

bool ReadPixels(std::string_view bytes, const Layout& l, Picture& picture,
                std::string& reason) {
  const std::int64_t stride = (l.width * l.bits + 31) / 32 * 4;
  if (l.offset < kFileHeader + l.header ||
      l.offset + stride * l.height > std::int64_t(bytes.size()))
    return Fail(reason, "BMP pixel data cut short");
  picture.width = int(l.width);
  picture.height = int(l.height);
  picture.pixels.assign(std::size_t(l.width * l.height), 0);
  for (std::int64_t y = 0; y < l.height; ++y) {
    const std::int64_t stored = l.top_down ? y : l.height - 1 - y;
    const std::string_view row =
        bytes.substr(l.offset + stored * stride, stride);
    for (std::int64_t x = 0; x < l.width; ++x)
      if (!Pixel(l, row, x, picture.pixels[y * l.width + x]))
        return Fail(reason, "BMP pixel of a colour beyond its palette");
  }
  return true;
}

}  // namespace

bool OwnBmp(const std::string& bytes, Picture& picture, std::string& reason) {
  Layout layout;
  return ReadHeaders(bytes, layout, reason) &&
         ReadColours(bytes, layout, reason) &&
         ReadPixels(bytes, layout, picture, reason);
}

}  // namespace decode
