// The trace writer: the picture hash against a plain byte-by-byte FNV-1a,
// the number formats, and every record's exact layout.
#include "platform/headless/trace.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "platform/core/core.h"

namespace headless {
namespace {

using core::PictureHash;

// FNV-1a as its definition states it, one byte at a time.
std::uint64_t PlainHash(const std::vector<std::uint32_t>& pixels) {
  // The hash starts from the 64-bit FNV offset basis. Each byte is mixed in by XOR before the
  // multiplication by the FNV prime, which is what sets FNV-1a apart from FNV-1, and the product
  // wraps modulo 2^64.
  std::uint64_t hash = 14695981039346656037ull;
  // Bytes are taken from the high colour byte down, so 0x666f6f gives 66, 6f, 6f, the letters
  // "foo". Bits 24 to 31 are never read.
  for (std::uint32_t p : pixels)
    for (int shift : {16, 8, 0})
      hash = (hash ^ ((p >> shift) & 0xff)) * 1099511628211ull;
  return hash;
}

TEST(PictureHashTest, IsFnv1aOfTheColourBytes) {
  // "foobar", a published FNV-1a 64 test vector, as two pixels.
  std::vector<std::uint32_t> foobar = {0x666f6f, 0x626172};
  EXPECT_EQ(PictureHash(foobar.data(), foobar.size()), 0x85944171f73967e8ull);
  // No pixels leave the start value unchanged, and the null pointer is not read because the count
  // is 0.
  EXPECT_EQ(PictureHash(nullptr, 0), 14695981039346656037ull);
  // The unused top byte is no colour.
  std::vector<std::uint32_t> marked = {0xff666f6f, 0x12626172};
  EXPECT_EQ(PictureHash(marked.data(), marked.size()), 0x85944171f73967e8ull);
}

TEST(PictureHashTest, AgreesWithThePlainHashOnEveryKindOfPicture) {
  // A fixed seed gives the same pictures on each run, so a failure can be repeated.
  std::mt19937 random(7);
  // The mask keeps the 24 colour bits and the lowest bit is forced on, so the result is never
  // black.
  auto colour = [&] { return std::uint32_t(random() & 0xffffff) | 1; };
  const std::size_t kPixels = 320 * 200;
  std::vector<std::vector<std::uint32_t>> pictures;
  pictures.emplace_back(kPixels, 0);  // all black
  pictures.emplace_back(kPixels);     // no black at all
  for (auto& p : pictures.back()) p = colour();
  pictures.emplace_back(kPixels, 0);  // sparse dots, as in play
  for (int i = 0; i < 500; ++i) pictures.back()[random() % kPixels] = colour();
  // Black runs on both sides of the longest one hashed at once.
  for (std::size_t run :
       {1u, 2u, 7u, 8u, 9u, 15u, 16u, 17u, 511u, 512u, 513u, 1025u, 5000u}) {
    // A zero byte only multiplies the hash, so n black pixels amount to 3n multiplications by the
    // prime. The coloured pixel in front gives the run a hash other than the start value, and the
    // one behind checks that hashing resumes at the right pixel.
    std::vector<std::uint32_t> p = {colour()};
    p.resize(run + 1, 0);
    p.push_back(colour());
    pictures.push_back(p);
  }
  pictures.push_back({0, 0, 0x000001, 0x010000, 0x000100});  // one byte lit
  for (const auto& p : pictures)
    EXPECT_EQ(PictureHash(p.data(), p.size()), PlainHash(p))
        << "picture of " << p.size() << " pixels";
}

// The text is the shortest that still names the same float: 1/3 needs eight digits, 0.33333334,
// while 160 gets no decimal point. Very small values take an exponent.
TEST(NumberFormatTest, FloatsAreShortestAndReadBackExactly) {
  const std::pair<float, const char*> cases[] = {
      {160.0f, "160"},          {0.1f, "0.1"},
      {-2.5f, "-2.5"},          {0.0f, "0"},
      {1.0f / 3, "0.33333334"}, {16777216.0f, "16777216"},
      {159.9f, "159.9"},        {1e-7f, "1e-07"},
  };
  for (auto [value, text] : cases) {
    std::string out;
    AppendFloat(out, value);
    EXPECT_EQ(out, text);
  }
  std::mt19937 random(3);
  std::uniform_real_distribution<float> position(-400.0f, 400.0f);
  for (int i = 0; i < 2000; ++i) {
    float value = position(random);
    std::string out;
    AppendFloat(out, value);
    // Exact equality is meant here, since reading the text back must give the identical float and
    // not a near one.
    EXPECT_EQ(std::strtof(out.c_str(), nullptr), value) << out;
  }
}

TEST(NumberFormatTest, IntegersAndFieldsAreDecimal) {
  std::string out;
  AppendInt(out, -7);
  // The value does not fit in 32 bits, so a narrower integer on the way would show. AppendField
  // puts a comma before the name, which lets a field follow whatever is already in the record.
  AppendField(out, "score", 1234567890123);
  AppendField(out, "lives", -1);
  EXPECT_EQ(out, "-7,\"score\":1234567890123,\"lives\":-1");
}

// Everything a writer wrote, once flushed.
class TraceWriterTest : public ::testing::Test {
 protected:
  TraceWriterTest() : file_(std::tmpfile()), writer_(file_) {}
  ~TraceWriterTest() override { std::fclose(file_); }

  std::string Written() {
    // Text the writer still holds must reach the file before it is read back.
    writer_.Flush();
    // Besides going to the start, this is the repositioning that C requires between writing to a
    // stream and reading from it.
    std::rewind(file_);
    std::string text;
    char block[4096];
    while (std::size_t n = std::fread(block, 1, sizeof block, file_))
      text.append(block, n);
    return text;
  }

  // Must stay declared before writer_: members are initialised in this order, and writer_ is built
  // from this pointer.
  std::FILE* file_;
  TraceWriter writer_;
};

TEST_F(TraceWriterTest, WritesEachRecordOnOneLineInItsOrder) {
  std::vector<std::uint32_t> foobar = {0x666f6f, 0x626172};
  // The last two arguments are the width and height, 2 by 1, which match the two pixels. With no
  // state writer set, the record closes right after the hash.
  writer_.Picture(1, 16667, 0, foobar.data(), 2, 1);
  writer_.Sound("PlaySound", "wav/playerfire.wav", 33334);
  writer_.Sound("StopChannel", "wav/invaders.wav", 50001);
  writer_.End("until", 5000000, 300, 298);
  EXPECT_EQ(
      Written(),
      "{\"picture\":1,\"t\":16667,\"ticks\":0,\"fb\":\"85944171f73967e8\"}\n"
      "{\"sound\":\"PlaySound\",\"file\":\"wav/playerfire.wav\",\"t\":33334}\n"
      "{\"sound\":\"StopChannel\",\"file\":\"wav/invaders.wav\",\"t\":50001}\n"
      "{\"end\":\"until\",\"t\":5000000,\"pictures\":300,\"ticks\":298}\n");
}

TEST_F(TraceWriterTest, TheStateWriterFillsThePictureRecord) {
  // The callback adds to a record already begun, so its text starts with a comma and leaves the
  // closing brace to the writer.
  writer_.set_state_writer([](std::string& out) {
    AppendField(out, "level", 3);
    out += ",\"particle\":[[";
    AppendFloat(out, 1.5f);
    out += "]]";
  });
  std::vector<std::uint32_t> black(4, 0);
  writer_.Picture(12, 200004, 7, black.data(), 2, 2);
  // Sixteen hexadecimal digits and the terminating zero.
  char fb[17];
  std::snprintf(fb, sizeof fb, "%016llx",
                static_cast<unsigned long long>(PlainHash(black)));
  EXPECT_EQ(Written(),
            std::string("{\"picture\":12,\"t\":200004,\"ticks\":7,\"fb\":\"") +
                fb + "\",\"level\":3,\"particle\":[[1.5]]}\n");
}

TEST_F(TraceWriterTest, FileNamesAreEscapedForJson) {
  // Covers a quote, a backslash and a control character. The \x01 escape ends at the dot, which is
  // no hexadecimal digit.
  writer_.Sound("PlaySound", "wav/a\"b\\c\x01.wav", 0);
  EXPECT_EQ(Written(),
            "{\"sound\":\"PlaySound\",\"file\":\"wav/a\\\"b\\\\c\\u0001.wav\","
            "\"t\":0}\n");
}

TEST_F(TraceWriterTest, ALongTraceComesOutWholeAndInOrder) {
  std::string expected;
  // The records come to about 2 MB in all. Each carries its own number three times, so a lost,
  // repeated or misplaced one changes the text.
  for (int i = 1; i <= 40000; ++i) {
    writer_.End("End", i, i, i);
    expected += "{\"end\":\"End\",\"t\":" + std::to_string(i) +
                ",\"pictures\":" + std::to_string(i) +
                ",\"ticks\":" + std::to_string(i) + "}\n";
  }
  EXPECT_EQ(Written(), expected);
}

}  // namespace
}  // namespace headless
