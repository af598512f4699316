// The committed pictures keep to the sizes the game's logic is built on:
// the title clears the species list, the missiles leave centred over the
// ship and under an alien, the aliens have two 8 x 8 frames that differ,
// and the species look different from each other.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>

#include "shell/assets.h"
#include "tests/assets/loaders.h"

namespace assets_test {
namespace {

constexpr int kCell = kAlienCell;

// The kCell x kCell frame of an alien picture; no pixels when the picture
// is not one row of kAlienFrames cells.
Image Frame(const Image& alien, int frame) {
  if (alien.width != kCell * kAlienFrames || alien.height != kCell)
    return Image{};
  Image cell{kCell, kCell, {}};
  for (int y = 0; y < kCell; ++y)
    for (int x = 0; x < kCell; ++x)
      cell.pixels.push_back(alien.At(kCell * frame + x, y));
  return cell;
}

// Which pixels are drawn (not black).
std::vector<bool> Shape(const Image& image) {
  std::vector<bool> shape;
  for (std::uint32_t pixel : image.pixels) shape.push_back(pixel != 0);
  return shape;
}

int OpaqueCount(const Image& image) {
  const std::vector<bool> shape = Shape(image);
  return static_cast<int>(std::count(shape.begin(), shape.end(), true));
}

// The colour most of the opaque pixels have: what the eye takes for the
// species' colour.
std::uint32_t MainColour(const Image& image) {
  std::map<std::uint32_t, int> counts;
  for (std::uint32_t pixel : image.pixels)
    if (pixel != 0) ++counts[pixel];
  std::uint32_t main = 0;
  int most = 0;
  for (const auto& [colour, count] : counts) {
    if (count <= most) continue;
    main = colour;
    most = count;
  }
  return main;
}

Image Alien(int species) {
  return LoadBmp("bmp/alien" + std::to_string(species) + ".bmp");
}

TEST(Pictures, AreUncompressed24BitBmps) {
  for (const std::string& file : GameFiles()) {
    if (file.starts_with("wav/")) continue;
    const std::string bytes = ReadBytes(file);
    ASSERT_GE(bytes.size(), 54u) << file;
    EXPECT_EQ(bytes.substr(0, 2), "BM") << file;
    EXPECT_EQ(bytes[28], 24) << file << ": bits per pixel";
    EXPECT_EQ(bytes.substr(30, 4), std::string(4, '\0'))
        << file << ": compression";
  }
}

TEST(Pictures, TitleIsCentredAboveTheSpeciesList) {
  const Image title = LoadBmp("bmp/zelmaris.bmp");
  EXPECT_EQ(title.width, 140);  // drawn at x 90 on a 320-wide screen
  EXPECT_LE(title.height, 40);  // the first species name is on row 42
  const std::set<std::uint32_t> colours(title.pixels.begin(),
                                        title.pixels.end());
  EXPECT_GE(colours.size(), 6u) << "the logo should be colourful";
}

TEST(Pictures, MissileLeavesCentredOverTheShip) {
  const Image ship = LoadBmp("bmp/ship.bmp");
  const Image missile = LoadBmp("bmp/playerbullett.bmp");
  // It leaves 6 pixels right of the ship's left edge.
  EXPECT_EQ(ship.width, missile.width + 12);
  // At x 308 no more than 2 pixels are off the 320-wide screen.
  EXPECT_LE(ship.width, 14);
  // The ship stands on row 184 of a 200-row screen.
  EXPECT_LE(ship.height, 16);
  EXPECT_GT(OpaqueCount(missile), 0);
}

TEST(Pictures, AlienMissileLeavesCentredUnderAnAlien) {
  const Image missile = LoadBmp("bmp/alienbullett.bmp");
  EXPECT_EQ(missile.width, 2);  // 3 pixels in from an 8-wide alien
  EXPECT_GE(missile.height, 5);
  EXPECT_LE(missile.height, 7);
  EXPECT_GT(OpaqueCount(missile), 0);
}

TEST(Pictures, EveryAlienHasTwoDifferentFrames) {
  for (int species = 1; species <= kSpecies; ++species) {
    SCOPED_TRACE("alien" + std::to_string(species));
    const Image alien = Alien(species);
    ASSERT_EQ(alien.width, kCell * kAlienFrames);
    ASSERT_EQ(alien.height, kCell);
    const Image first = Frame(alien, 0), second = Frame(alien, 1);
    EXPECT_GE(OpaqueCount(first), 16) << "frame 0 is nearly empty";
    EXPECT_GE(OpaqueCount(second), 16) << "frame 1 is nearly empty";
    EXPECT_NE(first.pixels, second.pixels) << "the frames are the same";
  }
}

TEST(Pictures, SpeciesDifferInShapeAndColour) {
  for (int a = 1; a <= kSpecies; ++a) {
    for (int b = a + 1; b <= kSpecies; ++b) {
      SCOPED_TRACE("alien" + std::to_string(a) + " and alien" +
                   std::to_string(b));
      const Image one = Frame(Alien(a), 0), other = Frame(Alien(b), 0);
      ASSERT_FALSE(one.pixels.empty() || other.pixels.empty());
      EXPECT_NE(MainColour(one), MainColour(other));
      EXPECT_NE(Shape(one), Shape(other));
    }
  }
}

}  // namespace
}  // namespace assets_test
