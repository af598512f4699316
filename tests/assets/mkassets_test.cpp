// The generator's parts: reading picture sources (and saying clearly what
// is wrong with a bad one), writing BMPs and WAVs that SDL reads back as
// they were meant, and rendering recipes the same way every time.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "tests/assets/loaders.h"
#include "tools/mkassets/picture.h"
#include "tools/mkassets/sound.h"

namespace assets_test {
namespace {

using mkassets::Picture;
using mkassets::Rgb;

const std::string kLegend = "# a test picture\na = 255 0 0\nb = 1 2 3  note\n";

// The process id keeps test programs that run at the same time from writing each other's files.
std::string Unique(const std::string& name) {
  return (std::filesystem::temp_directory_path() /
          ("zelmaris-" + std::to_string(getpid()) + "-" + name))
      .string();
}

// The source mixes both kinds of line end and closes with blank lines. Neither may add a pixel or
// a row, so the grid stays 3 x 2, and '.' is black without a legend entry.
TEST(PictureSource, ReadsLegendAndGrid) {
  Picture picture;
  std::string error;
  ASSERT_TRUE(
      mkassets::ParsePicture(kLegend + "a.b\r\n.ab\r\n\n\n", &picture, &error))
      << error;
  EXPECT_EQ(picture.width, 3);
  EXPECT_EQ(picture.height, 2);
  const Rgb red{255, 0, 0}, dark{1, 2, 3}, black{};
  EXPECT_EQ(picture.pixels,
            (std::vector<Rgb>{red, black, dark, black, red, dark}));
}

struct BadSource {
  std::string text;
  std::string message;
};

TEST(PictureSource, NamesTheLineOfEveryFault) {
  const BadSource cases[] = {
      {kLegend + "aaa\naa\n", "line 5: row is 2 wide, the first row 3"},
      {kLegend + "aaa\naxa\n", "line 5: column 2: 'x' is not in the palette"},
      {kLegend + "a a\n", "line 4: column 2: ' ' is not in the palette"},
      {kLegend + "aaa\n\naaa\n", "line 6: a blank line splits the grid"},
      {"a = 1 2 3\na = 4 5 6\na\n", "line 2: 'a' is defined twice"},
      {"c = 0 0 0\nc\n", "line 1: 'c' is black, the transparent colour"},
      {". = 9 9 9\n.\n", "line 1: '.' is always black"},
      {"\t = 9 9 9\n", "line 1: '\t' cannot be a palette character"},
      {"c = 1 2 256\nc\n", "line 1: 'c' needs three numbers from 0 to 255"},
      {"c = 1 2\nc\n", "line 1: 'c' needs three numbers from 0 to 255"},
      {"# only a comment\n", "no grid of pixels"},
  };
  for (const BadSource& bad : cases) {
    Picture picture;
    std::string error;
    EXPECT_FALSE(mkassets::ParsePicture(bad.text, &picture, &error))
        << bad.text;
    EXPECT_TRUE(error.starts_with(bad.message))
        << "got \"" << error << "\" for:\n"
        << bad.text;
  }
}

TEST(PictureFile, ReadsBackAsDrawn) {
  // Uneven width and colours that differ in every channel: a row padding,
  // row order or channel order fault shows.
  Picture picture;
  std::string error;
  ASSERT_TRUE(mkassets::ParsePicture(
      "r = 200 10 20\ng = 30 180 40\nb = 50 60 170\nrgb..\n.b.gr\n", &picture,
      &error));
  const std::string path = Unique("picture.bmp");
  ASSERT_TRUE(mkassets::SavePicture(picture, path, &error)) << error;
  const Image image = LoadBmp(path);
  // Removed before the comparisons, so the file is gone whatever they find.
  std::filesystem::remove(path);
  EXPECT_EQ(image.width, 5);
  EXPECT_EQ(image.height, 2);
  // Rows run from the top and red is the highest byte: 200 10 20 reads as 0xc80a14. A row of 5
  // pixels takes 15 bytes in the file and one of padding.
  EXPECT_EQ(image.pixels,
            (std::vector<std::uint32_t>{0xc80a14, 0x1eb428, 0x323caa, 0, 0, 0,
                                        0x323caa, 0, 0x1eb428, 0xc80a14}));
}

TEST(SoundFile, ReadsBackAsWritten) {
  // Both ends of the 16-bit range and values on either side of zero, so that clipping, a lost sign
  // or swapped bytes would show.
  const std::vector<std::int16_t> samples = {0, 1, -1, 32767, -32768, 1234};
  const std::string path = Unique("sound.wav");
  std::string error;
  ASSERT_TRUE(mkassets::SaveWav(samples, path, &error)) << error;
  EXPECT_EQ(LoadWav(path), samples);
  std::filesystem::remove(path);
}

TEST(Synthesis, GivesTheSameSamplesEveryTime) {
  // Two calls in one process: anything carried over from the first, such as the state of a noise
  // generator, would change the second.
  for (const mkassets::Recipe& recipe : mkassets::Recipes()) {
    EXPECT_EQ(mkassets::Synthesize(recipe), mkassets::Synthesize(recipe))
        << recipe.file;
  }
}

TEST(Synthesis, LoopRoundsItsRatesToWholeCycles) {
  // 61.3 Hz and a 3.3 Hz throb do not fit half a second; the loop must
  // still wrap around without a step.
  const mkassets::Recipe recipe{
      .file = "test.wav",
      .seconds = 0.5,
      .start_hz = 61.3,
      .end_hz = 61.3,
      .voices = {{mkassets::Wave::kSine, 1, 1},
                 {mkassets::Wave::kTriangle, 1.7, 0.5}},
      .pulse_hz = 3.3,
      .pulse_depth = 0.5,
      .loop = true};
  const std::vector<std::int16_t> samples = mkassets::Synthesize(recipe);
  // Half a second at 22050 Hz. Stopping here on a wrong count also keeps front() and back() below
  // from being called on an empty vector.
  ASSERT_EQ(samples.size(), 11025u);
  // The largest step between neighbours inside the loop is the measure for the seam: going from
  // the last sample back to the first may not jump further than the sound does anyway. Unrounded,
  // 61.3 Hz would end after 30.65 cycles, in the middle of a wave.
  int largest = 0;
  for (std::size_t n = 1; n < samples.size(); ++n)
    largest = std::max(largest, std::abs(samples[n] - samples[n - 1]));
  EXPECT_EQ(samples.front(), 0);
  EXPECT_LE(std::abs(samples.back() - samples.front()), largest);
}

}  // namespace
}  // namespace assets_test
