// The project's own BMP decoder, which the replay tool for other CPUs
// uses, against SDL's, which the desktop uses: the same pixels from every
// picture the game loads and from files of every kind it reads, and a
// refusal, with a reason, of every broken file.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/decode/decode.h"
#include "tests/assets/loaders.h"

namespace {

// Pictures from both decoders; `sdl` and `own` say whether each read it.
struct Both {
  decode::Picture sdl, own;
  bool sdl_read = false, own_read = false;
  std::string sdl_reason, own_reason;
};

// Runs both decoders on the same bytes whatever the first one says, so a caller can compare two
// pictures or ask that both refused.
Both Decode(const std::string& bytes) {
  Both b;
  b.sdl_read = decode::Bmp(bytes, b.sdl, b.sdl_reason);
  b.own_read = decode::OwnBmp(bytes, b.own, b.own_reason);
  return b;
}

// The ASSERTs return from this helper only, so a caller's loop still goes on to its next file.
// They also guard what follows: pixels are compared only after both reads succeeded and the two
// pixel counts agree, which keeps the index inside both vectors.
void ExpectSamePixels(const std::string& bytes, const std::string& what) {
  const Both b = Decode(bytes);
  ASSERT_TRUE(b.sdl_read) << what << ": " << b.sdl_reason;
  ASSERT_TRUE(b.own_read) << what << ": " << b.own_reason;
  EXPECT_EQ(b.own.width, b.sdl.width) << what;
  EXPECT_EQ(b.own.height, b.sdl.height) << what;
  ASSERT_EQ(b.own.pixels.size(), b.sdl.pixels.size()) << what;
  for (std::size_t i = 0; i < b.sdl.pixels.size(); ++i)
    ASSERT_EQ(b.own.pixels[i], b.sdl.pixels[i]) << what << ", pixel " << i;
}

// Writes the low `size` bytes of `value`, lowest byte first, as BMP fields are stored. A negative
// value comes out in two's complement: -3 in 2 bytes is FD FF. Writing past the end grows the
// string, and the gap reads as zero.
void Put(std::string& bytes, std::size_t at, std::int64_t value, int size) {
  if (bytes.size() < at + size) bytes.resize(at + size, '\0');
  for (int i = 0; i < size; ++i) bytes[at + i] = char(value >> (8 * i));
}

// A BMP file of `width` x 3 pixels: its header of `header` bytes, colour
// masks or a palette as the kind asks, and pixel values that run through
// what the bit depth holds.
struct Kind {
  const char* name;
  int header, bits, compression, colours;
  std::uint32_t masks[3];
  bool top_down;
};

// The value of pixel (x, y): a spread of what 32 bits hold.
std::uint64_t Spread(int x, int y) {
  // The factor x + 1 keeps pixel (0, 0) from being 0: its value is 0x9E3779B1 >> 7 = 0x13C6EF3.
  // The term in y wraps at 32 bits, which does no harm here since only varied bits are wanted.
  return (std::uint64_t(x + 1) * 0x9E3779B1u + y * 0x7F4A7C15u) >> 7;
}

std::string Make(const Kind& k, int width = 7, int height = 3,
                 std::uint64_t (*value_at)(int, int) = Spread) {
  // The 12-byte core header holds width and height in 2 bytes each, so the later fields sit 4
  // bytes earlier, and it has no compression or colour count field.
  const int core = k.header == 12;
  std::string bmp = "BM";
  Put(bmp, 14, k.header, 4);
  Put(bmp, 18, width, core ? 2 : 4);
  Put(bmp, core ? 20 : 22, k.top_down ? -height : height, core ? 2 : 4);
  Put(bmp, core ? 22 : 26, 1, 2);
  Put(bmp, core ? 24 : 28, k.bits, 2);
  if (!core) Put(bmp, 30, k.compression, 4);
  if (!core) Put(bmp, 46, k.colours, 4);
  // Fills up the rest of the header with zeros, so that what is appended later starts right behind
  // it: at 54 for a 40-byte header, at 138 for one of 124.
  bmp.resize(14 + k.header, '\0');
  // Offset 54 serves every header size: behind a 40-byte header the masks are 12 extra bytes and
  // the string grows to 66, while in a longer header they are fields of its own.
  if (k.compression == 3)
    for (int i = 0; i < 3; ++i) Put(bmp, 54 + 4 * i, k.masks[i], 4);
  if (k.compression == 3 && k.header == 40) bmp.resize(66, '\0');
  const int entry = core ? 3 : 4;
  // A count of 0 stands for the full palette, so 4 bits give 16 entries, or 11 when the kind says
  // 11. Above 8 bits there is no palette, and 0 here also turns off the index below.
  const int colours = k.bits > 8 ? 0 : k.colours ? k.colours : 1 << k.bits;
  for (int i = 0; i < colours; ++i)
    Put(bmp, bmp.size(), 0x10305070u * (i + 1) ^ 0x00A5C3E1u, entry);
  // The offset of the pixels is known only now, with masks and palette in place. The file size at
  // offset 2 has to wait for the rows in the same way.
  Put(bmp, 10, std::int64_t(bmp.size()), 4);
  // Rows are padded to a multiple of 4 bytes: 7 pixels of 24 bits are 168 bits, (168 + 31) / 32 *
  // 4 = 24 bytes, 3 of them padding.
  const int stride = (width * k.bits + 31) / 32 * 4;
  for (int y = 0; y < height; ++y) {
    std::string row(stride, '\0');
    for (int x = 0; x < width; ++x) {
      const std::uint64_t value = value_at(x, y);
      // The remainder keeps each index inside the palette, so with 11 colours 10 is the highest.
      const int index = colours ? int(value % colours) : 0;
      if (k.bits < 8) {
        const int bit = x * k.bits;
        // The leftmost pixel takes the highest bits of its byte. At 4 bits, x = 0 is shifted by 4
        // and x = 1 by 0; at 1 bit, x = 2 is shifted by 5.
        row[bit / 8] = char(row[bit / 8] | index << (8 - k.bits - bit % 8));
      } else {
        Put(row, x * (k.bits / 8), k.bits == 8 ? index : value, k.bits / 8);
      }
    }
    bmp += row;
  }
  Put(bmp, 2, std::int64_t(bmp.size()), 4);
  return bmp;
}

// BrokenFilesAreRefusedByBoth picks entries 1, 4 and 6 by index, so a new kind belongs at the end.
// A core header needs compression and colours 0, because Make does not write them there.
const Kind kKinds[] = {
    {"1 bit", 40, 1, 0, 0, {}, false},
    {"4 bits, 11 colours", 40, 4, 0, 11, {}, false},
    {"8 bits", 40, 8, 0, 0, {}, true},
    {"8 bits, 200 colours", 40, 8, 0, 200, {}, false},
    {"8 bits, core header", 12, 8, 0, 0, {}, false},
    {"4 bits, core header", 12, 4, 0, 0, {}, false},
    {"24 bits", 40, 24, 0, 0, {}, false},
    {"24 bits, top down", 40, 24, 0, 0, {}, true},
    {"24 bits, core header", 12, 24, 0, 0, {}, false},
    {"24 bits, v5 header", 124, 24, 0, 0, {}, false},
    {"16 bits, 555", 40, 16, 0, 0, {}, false},
    {"16 bits, 565", 40, 16, 3, 0, {0xF800, 0x07E0, 0x001F}, false},
    {"16 bits, 565, v4 header", 108, 16, 3, 0, {0xF800, 0x07E0, 0x1F}, false},
    {"32 bits", 40, 32, 0, 0, {}, false},
    {"32 bits, masks", 40, 32, 3, 0, {0xFF, 0xFF00, 0xFF0000}, false},
    {"32 bits, masks RGBX, v3",
     56,
     32,
     3,
     0,
     {0xFF000000, 0xFF0000, 0xFF00},
     true},
};

TEST(Decoders, EveryPictureOfTheGameDecodesAlike) {
  for (const std::string& file : assets_test::GameFiles()) {
    if (file.ends_with(".bmp"))
      ExpectSamePixels(assets_test::ReadBytes(file), file);
  }
}

TEST(Decoders, EveryKindOfFileDecodesAlike) {
  for (const Kind& kind : kKinds) {
    ExpectSamePixels(Make(kind), kind.name);
    // One pixel per row makes padding the larger part at low depths: at 1 bit, a single bit of 4
    // bytes is used.
    ExpectSamePixels(Make(kind, 1), std::string(kind.name) + ", 1 wide");
  }
}

TEST(Decoders, EverySixteenBitPixelDecodesAlike) {
  // y * 256 + x over 256 x 256 pixels gives each value from 0 to 65535 exactly once, so every
  // 16-bit pixel is tried with each mask layout.
  auto every = [](int x, int y) { return std::uint64_t(y * 256 + x); };
  for (const Kind& kind : kKinds) {
    if (kind.bits == 16)
      ExpectSamePixels(Make(kind, 256, 256, every), kind.name);
  }
}

// Files that neither decoder reads; the own one gives its reason.
TEST(Decoders, BrokenFilesAreRefusedByBoth) {
  const std::string good = Make(kKinds[6]);
  // Its 11 palette entries end at 54 + 44 = 98, where the pixels begin. Setting that byte to 0xFF
  // makes the first two pixels index 15, beyond the last entry, 10.
  const std::string palette = Make(kKinds[1]);
  const Kind odd_masks[] = {
      {"444", 40, 16, 3, 0, {0x0F00, 0x00F0, 0x000F}, false},
      {"masks apart", 56, 32, 3, 0, {0xFF00000, 0x3FC00, 0xFF}, false}};
  auto patched = [](std::string bytes, std::size_t at, std::int64_t value,
                    int size) {
    Put(bytes, at, value, size);
    return bytes;
  };
  // Each case spoils one thing in a file that is otherwise readable. `good` is 54 + 3 * 24 = 126
  // bytes long, so "pixels cut" loses just one byte of row padding, and that alone must be
  // refused.
  const struct {
    const char* name;
    std::string bytes;
  } cases[] = {
      {"empty", ""},
      {"not BM", "XY" + good.substr(2)},
      {"header cut", good.substr(0, 30)},
      {"pixels cut", good.substr(0, good.size() - 1)},
      {"offset past the end", patched(good, 10, 100000, 4)},
      {"zero wide", patched(good, 18, 0, 4)},
      {"header size 13", patched(good, 14, 13, 4)},
      {"beyond the palette", patched(palette, 54 + 11 * 4, 0xFF, 1)},
      {"7 bits", patched(good, 28, 7, 2)},
      {"core header, top down", patched(Make(kKinds[4]), 20, -3, 2)},
      {"16-bit masks 444", Make(odd_masks[0])},
      {"32-bit masks apart", Make(odd_masks[1])},
  };
  for (const auto& c : cases) {
    const Both b = Decode(c.bytes);
    EXPECT_FALSE(b.sdl_read) << c.name;
    EXPECT_FALSE(b.own_read) << c.name;
    EXPECT_FALSE(b.own_reason.empty()) << c.name;
  }
}

}  // namespace
