// Loading images and sounds: good files load, bad ones fail cleanly as
// handle 0 with one line on standard error, and a picture with too few
// cells is the platform's fatal error.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "platform/core/core.h"
#include "platform/platform.h"
#include "tests/platform/fake_device.h"
#include "tests/platform/fixtures.h"

namespace {

using fixtures::Art;
using testing::internal::CaptureStderr;
using testing::internal::GetCapturedStderr;

class Load : public fixtures::CoreTest {};

// Writes the low byte first, the byte order of BMP fields: 5000 is 0x1388, so it goes in as 88 13.
// A negative value comes out in two's complement, -3 in four bytes being FD FF FF FF. The string
// must already reach to at + size, since nothing here makes it longer.
void PutInt(std::string& bytes, std::size_t at, std::int64_t value, int size) {
  for (int i = 0; i < size; ++i) bytes[at + i] = char(value >> (8 * i));
}

// A valid 24-bit BMP with the old 12-byte core header, written by hand:
// 2 x 2, rows from the bottom, each padded to 8 bytes.
std::string CoreHeaderBmp(int width, int height) {
  // 26 bytes are the 14 of the file header and the 12 of the core header. The width and height
  // change only these fields; the pixels that follow are the same 2 x 2 picture whatever is asked
  // for.
  std::string bmp(26, '\0');
  bmp[0] = 'B';
  bmp[1] = 'M';
  PutInt(bmp, 10, 26, 4);  // pixel data offset
  PutInt(bmp, 14, 12, 4);  // header size
  PutInt(bmp, 18, width, 2);
  PutInt(bmp, 20, height, 2);
  PutInt(bmp, 22, 1, 2);   // planes
  PutInt(bmp, 24, 24, 2);  // bits a pixel
  // The length is given because the literal holds zero bytes, at which a plain conversion would
  // stop. Each pixel is blue, green, red, so 00 00 ff is red; the last two bytes pad the row from
  // 6 to 8.
  bmp += std::string(
      "\x00\x00\xff"
      "\x00\x00\x00"
      "\x00\x00",
      8);  // red, black
  bmp += std::string(
      "\xff\x00\x00"
      "\x00\xff\x00"
      "\x00\x00",
      8);  // blue, green
  // The file size can be filled in only once the rows are there: 26 + 2 * 8 = 42.
  PutInt(bmp, 2, std::int64_t(bmp.size()), 4);
  return bmp;
}

TEST_F(Load, AGoodPictureLoadsWithItsPixels) {
  int image = LoadImage(fixtures::WriteBmp("good.bmp", Art{"rg", "b#"}));
  ASSERT_NE(image, 0);
  DrawImage(image, 0, 0, 0);
  EXPECT_EQ(fixtures::PixelAt(0, 0), 0xFF0000u);
  EXPECT_EQ(fixtures::PixelAt(1, 0), 0x00FF00u);
  EXPECT_EQ(fixtures::PixelAt(0, 1), 0x0000FFu);
  EXPECT_EQ(fixtures::PixelAt(1, 1), 0xFFFFFFu);
  int old = LoadImage(fixtures::WriteBytes("core.bmp", CoreHeaderBmp(2, 2)));
  ASSERT_NE(old, 0);
  DrawImage(old, 10, 10, 0);
  EXPECT_EQ(fixtures::PixelAt(10, 10), 0x0000FFu);  // the top row is last
  EXPECT_EQ(fixtures::PixelAt(11, 10), 0x00FF00u);
  EXPECT_EQ(fixtures::PixelAt(10, 11), 0xFF0000u);
  // With the second copy moved by (1, 1), the two share one pixel: the first's bottom right, which
  // is black, over the second's top left, which is blue. Black counts as see-through, so they do
  // not touch.
  EXPECT_EQ(ImagesCollide(old, 0, 0, 0, old, 1, 1, 0), 0);  // black corner
}

TEST_F(Load, BadPicturesFailAsHandleZeroWithOneLine) {
  std::string good = fixtures::ReadBytes(fixtures::WriteBmp(
      "ok.bmp", 16, 16, std::vector<std::uint32_t>(16 * 16, 0xFFFFFF)));
  // Each bad file is a copy of the good one with one field changed, so the failure can come only
  // from that field. In this header the width is at 18 and the height at 22, four bytes each; the
  // core header has two-byte fields at 18 and 20.
  auto patched = [&](std::size_t at, std::int64_t value, int size) {
    std::string bytes = good;
    PutInt(bytes, at, value, size);
    return bytes;
  };
  struct Case {
    std::string name, bytes, reason;
  } cases[] = {
      {"wide.bmp", patched(18, 5000, 4), "too large"},
      {"tall.bmp", patched(22, 5000, 4), "too large"},
      {"upside.bmp", patched(22, -5000, 4), "too large"},
      {"zerow.bmp", patched(18, 0, 4), "no pixels"},
      {"zeroh.bmp", patched(22, 0, 4), "no pixels"},
      {"negw.bmp", patched(18, -3, 4), "no pixels"},
      {"corewide.bmp",
       [] {
         auto b = CoreHeaderBmp(2, 2);
         PutInt(b, 18, 5000, 2);
         return b;
       }(),
       "too large"},
      {"short.bmp", good.substr(0, 20), "truncated"},
      {"cut.bmp", good.substr(0, good.size() / 2), ""},
      {"empty.bmp", "", "not a BMP"},
      {"garbage.bmp", std::string("\x13\x77garbage\0\xff!", 12), "not a BMP"},
      {"bmgarbage.bmp", "BM" + std::string(60, '\xa5'), ""},
  };
  for (const Case& c : cases) {
    std::string path = fixtures::WriteBytes(c.name, c.bytes);
    // One capture spans both loaders, so the text should be the same line twice. The size must be
    // even before it is cut in half, and the remaining checks then need to look at the first half
    // only.
    CaptureStderr();
    EXPECT_EQ(LoadImage(path), 0) << c.name;
    EXPECT_EQ(LoadAnimImage(path, 1, 1, 0, 1), 0) << c.name;
    std::string line = "zelmaris: cannot load " + path + ": ";
    std::string err = GetCapturedStderr();
    ASSERT_EQ(err.size() % 2, 0u) << err;
    std::string first = err.substr(0, err.size() / 2);
    EXPECT_EQ(err, first + first) << "both loaders report alike";
    EXPECT_EQ(first.rfind(line, 0), 0u) << first;
    EXPECT_EQ(std::count(first.begin(), first.end(), '\n'), 1) << first;
    EXPECT_EQ(first.back(), '\n');
    EXPECT_NE(first.find(c.reason), std::string::npos) << first;
    // The line break takes one character, so this asks for a reason of at least two.
    EXPECT_GT(first.size(), line.size() + 2) << "a reason is given";
  }
}

TEST_F(Load, AMissingFileSaysSo) {
  CaptureStderr();
  EXPECT_EQ(LoadImage("bmp/no-such-picture.bmp"), 0);
  EXPECT_EQ(LoadSound("wav/no-such-sound.wav"), 0);
  EXPECT_EQ(GetCapturedStderr(),
            "zelmaris: cannot load bmp/no-such-picture.bmp: No such file or "
            "directory\n"
            "zelmaris: cannot load wav/no-such-sound.wav: No such file or "
            "directory\n");
  // The missing sound failed before the device was asked to load anything.
  EXPECT_TRUE(fake::TheDevice().sounds.empty());
}

// Runs f, which must end the program through core::Fatal with `message`
// in the box; standard error has it, then `detail` when one is given.
void ExpectFatal(const std::function<void()>& f, const std::string& message,
                 const std::string& detail = "") {
  // The fake device throws Exited where a real run would end, so the test can carry on and look at
  // what was left behind. Capturing stops after the try block, whichever way that was left.
  CaptureStderr();
  try {
    f();
    ADD_FAILURE() << "the program went on";
  } catch (const fake::Exited& e) {
    EXPECT_EQ(e.status, 1);
  }
  EXPECT_EQ(GetCapturedStderr(),
            message + (detail.empty() ? "" : ": " + detail) + "\n");
  // The box shows the short message without the detail, and the comparison with a whole list also
  // proves that there was exactly one box. Callers in a loop must therefore reset the device
  // before each call.
  EXPECT_EQ(fake::TheDevice().error_boxes, std::vector<std::string>{message});
}

TEST_F(Load, TooFewCellsIsTheFatalError) {
  // 17 x 9 holds two whole 8 x 8 cells, side by side.
  std::string path = fixtures::WriteBmp(
      "cells.bmp", 17, 9, std::vector<std::uint32_t>(17 * 9, 0xFFFFFF));
  EXPECT_NE(LoadAnimImage(path, 8, 8, 0, 2), 0);
  // Cell 1 is the last one, so first + count may equal the number of cells but not pass it.
  EXPECT_NE(LoadAnimImage(path, 8, 8, 1, 1), 0);
  EXPECT_NE(LoadAnimImage(path, 17, 9, 0, 1), 0);
  struct Case {
    // The cells held are the whole columns times the whole rows: for 9 x 8, 17 / 9 = 1 and 9 / 8 =
    // 1 give one cell. Sizes of zero or less hold none and must not be divided by. In the last
    // row, 1 + INT_MAX does not fit an int, so the range check must not rest on that sum.
    int cw, ch, first, count;
    const char* holds;  // what standard error says after the file
  } cases[] = {
      {8, 8, 0, 3, "2 whole cells of 8 x 8, asked for 3 from cell 0"},
      {8, 8, 1, 2, "2 whole cells of 8 x 8, asked for 2 from cell 1"},
      {8, 8, 2, 1, "2 whole cells of 8 x 8, asked for 1 from cell 2"},
      {9, 8, 0, 2, "1 whole cell of 9 x 8, asked for 2 from cell 0"},
      {8, 10, 0, 1, "0 whole cells of 8 x 10, asked for 1 from cell 0"},
      {0, 8, 0, 1, "0 whole cells of 0 x 8, asked for 1 from cell 0"},
      {8, 0, 0, 1, "0 whole cells of 8 x 0, asked for 1 from cell 0"},
      {-8, 8, 0, 1, "0 whole cells of -8 x 8, asked for 1 from cell 0"},
      {8, 8, -1, 1, "2 whole cells of 8 x 8, asked for 1 from cell -1"},
      {8, 8, 0, 0, "2 whole cells of 8 x 8, asked for 0 from cell 0"},
      {1, 1, 1, INT_MAX,
       "153 whole cells of 1 x 1, asked for 2147483647 from cell 1"}};
  for (const Case& c : cases) {
    fake::Reset();
    ExpectFatal([&] { LoadAnimImage(path, c.cw, c.ch, c.first, c.count); },
                "Not enough frames in bitmap",
                path + " (17 x 9) holds " + c.holds);
  }
}

TEST_F(Load, ADisplayThatWillNotOpenIsTheFatalError) {
  fake::Reset();
  fake::TheDevice().open_result = false;
  ExpectFatal([] { Graphics(320, 200, 0, 0); }, "Unable to set graphics mode");
  fake::Reset();
  // A width of 0 ends in the same message as a device that will not open.
  ExpectFatal([] { Graphics(0, 200, 0, 0); }, "Unable to set graphics mode");
}

// What the device cannot play fails like any bad file: handle 0, one line.
TEST_F(Load, ASoundTheDeviceRefusesIsAFailedLoad) {
  // A sample handle of 0 is how the device says no.
  fake::TheDevice().next_sample = 0;
  std::string path = fixtures::WriteBytes("refused.wav", fixtures::WavBytes());
  CaptureStderr();
  EXPECT_EQ(LoadSound(path), 0);
  EXPECT_EQ(GetCapturedStderr(), "zelmaris: cannot load " + path +
                                     ": the sound device cannot play it\n");
  // The same file loads the second time, so one refusal is not remembered against it.
  EXPECT_NE(LoadSound(path), 0) << "the next sample the device takes";
}

TEST_F(Load, SoundsAreCheckedThenHandedToTheDevice) {
  std::string wav = fixtures::WavBytes();
  std::string path = fixtures::WriteBytes("shot.wav", wav);
  int sound = LoadSound(path);
  ASSERT_NE(sound, 0);
  fake::Device& device = fake::TheDevice();
  ASSERT_EQ(device.sounds.size(), 1u);
  EXPECT_EQ(device.sounds[0].op, "load");
  EXPECT_EQ(device.sounds[0].file, path);
  EXPECT_EQ(device.loaded_bytes, wav);

  // A data chunk claiming 2.5 GiB in a file of a few dozen bytes.
  std::string huge = wav;
  // Offset 40 holds the data chunk's length, low byte first, so these bytes read 0xA0000000. The
  // loader has to hold that claim against the bytes really there.
  huge.replace(40, 4, std::string("\0\0\0\xa0", 4));
  const std::string bad[] = {
      "",
      "RIFF",
      wav.substr(0, 30),
      "RIFF\x10\0\0\0WAVEjunkjunkjunk",
      fixtures::ReadBytes(fixtures::WriteBmp("n.bmp", Art{"#"})),
      huge};
  for (std::size_t i = 0; i < std::size(bad); ++i) {
    std::string name = "bad" + std::to_string(i) + ".wav";
    std::string file = fixtures::WriteBytes(name, bad[i]);
    CaptureStderr();
    EXPECT_EQ(LoadSound(file), 0) << name;
    std::string err = GetCapturedStderr();
    EXPECT_EQ(err.rfind("zelmaris: cannot load " + file + ": ", 0), 0u) << err;
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
  }
  // The one entry is still the good load from above.
  EXPECT_EQ(device.sounds.size(), 1u) << "no bad file reached the device";
}

}  // namespace
