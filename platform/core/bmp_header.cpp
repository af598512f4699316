// The checks of a BMP file's headers before the decoder sees its bytes:
// the kinds of header, bit depths and compressions that BMP files really
// use, a palette no larger than its bit depth allows, pixel data that
// starts after the headers and inside the file, and a size that fits the
// pixels left for pictures. What fails is refused with its reason, not
// decoded into noise.
#include <cstdint>
#include <string>

#include "platform/core/load.h"

namespace core {

namespace {

constexpr std::int64_t kMaxSide = kMaxPictureSide;
constexpr std::int64_t kCoreHeader = 12;  // BITMAPCOREHEADER: 16-bit sizes
constexpr std::int64_t kFileHeader = 14;  // "BM", size, offset
constexpr std::int64_t kRgb = 0, kRle8 = 1, kRle4 = 2, kBitfields = 3;

// The fields of the headers that the checks look at.
struct Header {
  std::int64_t offset = 0, size = 0, width = 0, height = 0, planes = 0,
               bits = 0, compression = kRgb, colours = 0;
};

bool KnownHeaderSize(std::int64_t size) {
  for (std::int64_t known : {12, 40, 52, 56, 64, 108, 124})
    if (size == known) return true;
  return false;
}

// Reads the headers, once the file is long enough for them, each field
// as the decoders read it: the core header's sides are unsigned 16-bit
// numbers (0xffff is 65535 rows, not -1), the later headers' signed
// 32-bit ones (a negative height is a top-down picture).
Header ReadHeader(const std::string& bytes, std::int64_t size) {
  Header h;
  h.offset = LittleEndian(bytes, 10, 4) & 0xffffffff;
  h.size = size;
  if (size == kCoreHeader) {
    h.width = LittleEndian(bytes, 18, 2) & 0xffff;
    h.height = LittleEndian(bytes, 20, 2) & 0xffff;
  } else {
    h.width = LittleEndian(bytes, 18, 4);
    h.height = LittleEndian(bytes, 22, 4);
  }
  const int field = size == kCoreHeader ? 2 : 4;
  h.planes = LittleEndian(bytes, 18 + 2 * field, 2) & 0xffff;
  h.bits = LittleEndian(bytes, 20 + 2 * field, 2) & 0xffff;
  if (size >= 40) {
    h.compression = LittleEndian(bytes, 30, 4) & 0xffffffff;
    h.colours = LittleEndian(bytes, 46, 4) & 0xffffffff;
  }
  if (h.colours == 0 && h.bits <= 8) h.colours = std::int64_t{1} << h.bits;
  return h;
}

std::string Size(const Header& h) {
  return std::to_string(h.width) + " x " + std::to_string(h.height);
}

std::string CheckSize(const Header& h, std::int64_t most_pixels) {
  const std::int64_t height = h.height < 0 ? -h.height : h.height;
  if (h.width <= 0 || height == 0)
    return "picture has no pixels (" + Size(h) + ")";
  if (h.width > kMaxSide || height > kMaxSide)
    return "picture too large (" + Size(h) + ", at most 4096 a side)";
  if (h.width * height > most_pixels)
    return "picture of " + Size(h) + " pixels is more than the " +
           std::to_string(most_pixels) + " left of the " +
           std::to_string(kPixelBudget) + "-pixel budget for all pictures";
  return "";
}

std::string CheckFormat(const Header& h) {
  const std::int64_t b = h.bits;
  const bool depth = b == 1 || b == 4 || b == 8 || b == 24 ||
                     (h.size != kCoreHeader && (b == 16 || b == 32));
  if (h.planes != 1)
    return "BMP header gives " + std::to_string(h.planes) + " planes, not 1";
  if (!depth) return "BMP of " + std::to_string(b) + " bits a pixel";
  const std::int64_t c = h.compression;
  if (c == kRgb || (c == kRle8 && b == 8) || (c == kRle4 && b == 4) ||
      (c == kBitfields && (b == 16 || b == 32)))
    return "";
  return "BMP compression " + std::to_string(c) + " with " + std::to_string(b) +
         " bits a pixel cannot be read";
}

// The palette follows the headers (and the colour masks a 40-byte header
// puts after it); the pixels follow the palette.
std::string CheckLayout(const Header& h, std::int64_t file_size) {
  const std::int64_t most = h.bits <= 8 ? std::int64_t{1} << h.bits : 256;
  if (h.colours > most)
    return "BMP palette of " + std::to_string(h.colours) +
           " colours, more than " + std::to_string(most) + " at " +
           std::to_string(h.bits) + " bits";
  const std::int64_t masks =
      h.compression == kBitfields && h.size == 40 ? 12 : 0;
  const std::int64_t entry = h.size == kCoreHeader ? 3 : 4;
  const std::int64_t first = kFileHeader + h.size + masks + h.colours * entry;
  if (h.offset < first)
    return "BMP pixel data at byte " + std::to_string(h.offset) +
           " lies inside the headers, which end at byte " +
           std::to_string(first);
  if (h.offset >= file_size)
    return "BMP pixel data at byte " + std::to_string(h.offset) +
           " lies past the file's end, at byte " + std::to_string(file_size);
  return "";
}

}  // namespace

bool CheckBmpHeader(const std::string& bytes, std::int64_t most_pixels,
                    std::string& reason) {
  const std::int64_t file_size = static_cast<std::int64_t>(bytes.size());
  if (file_size < 2 || bytes[0] != 'B' || bytes[1] != 'M') {
    reason = "not a BMP file";
    return false;
  }
  const std::int64_t size =
      file_size >= 18 ? LittleEndian(bytes, 14, 4) & 0xffffffff : 0;
  if (file_size >= 18 && !KnownHeaderSize(size)) {
    reason =
        "BMP header of " + std::to_string(size) + " bytes is of no known kind";
  } else if (file_size < 18 || file_size < kFileHeader + size) {
    reason = "truncated BMP header";
  } else {
    const Header h = ReadHeader(bytes, size);
    reason = CheckSize(h, most_pixels);
    if (reason.empty()) reason = CheckFormat(h);
    if (reason.empty()) reason = CheckLayout(h, file_size);
  }
  return reason.empty();
}

}  // namespace core
