// ImagesCollide: small fixtures for overlap, touching, positions off the
// screen, frame choice and 64-bit word boundaries, then a check against a
// plain per-pixel reference at many random positions.
#include <gtest/gtest.h>

#include <random>

#include "platform/platform.h"
#include "tests/platform/fixtures.h"

namespace {

using fixtures::Art;

int Load(const std::string& name, const Art& art) {
  int image = LoadImage(fixtures::WriteBmp(name, art));
  EXPECT_NE(image, 0) << name;
  return image;
}

// The per-pixel definition: some position is set in both pictures.
bool Reference(const Art& a, int ax, int ay, const Art& b, int bx, int by) {
  for (int y = 0; y < int(a.size()); ++y) {
    for (int x = 0; x < int(a[y].size()); ++x) {
      int u = ax + x - bx, v = ay + y - by;
      if (a[y][x] == '.' || v < 0 || v >= int(b.size())) continue;
      if (u >= 0 && u < int(b[v].size()) && b[v][u] != '.') return true;
    }
  }
  return false;
}

// A picture of width x height with one set pixel at each given column of
// its middle row.
Art Row(int width, int height, std::initializer_list<int> columns) {
  Art art(height, std::string(width, '.'));
  for (int x : columns) art[height / 2][x] = '#';
  return art;
}

class Collide : public fixtures::CoreTest {};

TEST_F(Collide, SolidBlocksOverlapButDoNotTouch) {
  const Art block = {"###", "###", "###"};
  int a = Load("block.bmp", block);
  struct Case {
    int x2, y2, expected;
  } cases[] = {
      {0, 0, 1}, {2, 2, 1},   {-2, -2, 1}, {2, -2, 1},  // corners overlap
      {3, 0, 0}, {-3, 0, 0},  {0, 3, 0},   {0, -3, 0},  // edges touch
      {3, 3, 0}, {-3, -3, 0}, {50, 50, 0},              // apart
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ImagesCollide(a, 10, 10, 0, a, 10 + c.x2, 10 + c.y2, 0),
              c.expected)
        << "offset " << c.x2 << "," << c.y2;
  }
}

TEST_F(Collide, OnlyPixelsThatAreNotBlackCount) {
  const Art ring = {"###", "#.#", "###"};
  const Art dot = {"r"};
  int a = Load("ring.bmp", ring), b = Load("dot.bmp", dot);
  EXPECT_EQ(ImagesCollide(a, 0, 0, 0, b, 1, 1, 0), 0);  // in the hole
  EXPECT_EQ(ImagesCollide(a, 0, 0, 0, b, 2, 1, 0), 1);
  EXPECT_EQ(ImagesCollide(b, 2, 1, 0, a, 0, 0, 0), 1);  // either order
}

TEST_F(Collide, WorksAtPositionsOffTheScreen) {
  const Art block = {"##", "##"};
  int a = Load("block2.bmp", block);
  EXPECT_EQ(ImagesCollide(a, -1000, -500, 0, a, -999, -499, 0), 1);
  EXPECT_EQ(ImagesCollide(a, -1000, -500, 0, a, -998, -499, 0), 0);
  EXPECT_EQ(ImagesCollide(a, 5000, 9000, 0, a, 5001, 9001, 0), 1);
  EXPECT_EQ(
      ImagesCollide(a, INT_MAX - 1, INT_MAX - 1, 0, a, INT_MAX, INT_MAX, 0), 1);
  EXPECT_EQ(ImagesCollide(a, INT_MIN, INT_MIN, 0, a, INT_MAX, INT_MAX, 0), 0);
}

TEST_F(Collide, UsesTheFramesAsked) {
  // Frame 0 is set on its left column, frame 1 on its right one.
  int cells = LoadAnimImage(
      fixtures::WriteBmp("cells.bmp", Art{"#..#", "#..#"}), 2, 2, 0, 2);
  int dot = Load("dot1.bmp", Art{"#"});
  EXPECT_EQ(ImagesCollide(cells, 0, 0, 0, dot, 0, 0, 0), 1);
  EXPECT_EQ(ImagesCollide(cells, 0, 0, 1, dot, 0, 0, 0), 0);
  EXPECT_EQ(ImagesCollide(cells, 0, 0, 1, dot, 1, 1, 0), 1);
  EXPECT_EQ(ImagesCollide(cells, 0, 0, 2, dot, 0, 0, 0), 0);  // no frame 2
  EXPECT_EQ(ImagesCollide(cells, 0, 0, -1, dot, 0, 0, 0), 0);
}

TEST_F(Collide, FindsPixelsAcrossWordBoundaries) {
  const Art wide = Row(200, 3, {63, 64, 127, 128, 199});
  const Art wide2 = Row(150, 3, {0, 70, 149});
  int a = Load("wide.bmp", wide), b = Load("wide2.bmp", wide2);
  int dot = Load("dot2.bmp", Art{"#"});
  for (int x = -5; x < 210; ++x) {
    EXPECT_EQ(ImagesCollide(a, 0, 0, 0, dot, x, 1, 0),
              Reference(wide, 0, 0, {"#"}, x, 1))
        << "dot at " << x;
  }
  // Two wide pictures: every shift of one against the other.
  for (int d = -160; d <= 210; ++d) {
    ASSERT_EQ(ImagesCollide(a, 3, 0, 0, b, 3 + d, 0, 0),
              Reference(wide, 3, 0, wide2, 3 + d, 0))
        << "shift " << d;
  }
}

Art RandomArt(std::mt19937& random, int width, int height, int percent) {
  Art art(height, std::string(width, '.'));
  for (std::string& row : art) {
    for (char& c : row) c = int(random() % 100) < percent ? '#' : '.';
  }
  return art;
}

TEST_F(Collide, AgreesWithThePerPixelDefinitionAtRandomPositions) {
  std::mt19937 random(20261218);
  const Art arts[] = {RandomArt(random, 8, 8, 30), RandomArt(random, 70, 5, 4),
                      RandomArt(random, 131, 9, 2),
                      RandomArt(random, 1, 1, 100),
                      RandomArt(random, 65, 64, 1)};
  int images[5];
  for (int i = 0; i < 5; ++i) {
    images[i] = Load("random" + std::to_string(i) + ".bmp", arts[i]);
  }
  int hits = 0, misses = 0;
  for (int n = 0; n < 20000; ++n) {
    int i = random() % 5, j = random() % 5;
    // Mostly overlapping boxes, with some a pixel or more apart.
    int wi = int(arts[i][0].size()), hi = int(arts[i].size());
    int wj = int(arts[j][0].size()), hj = int(arts[j].size());
    int x1 = int(random() % 300) - 150, y1 = int(random() % 100) - 50;
    int x2 = x1 - wj - 1 + int(random() % (wi + wj + 3));
    int y2 = y1 - hj - 1 + int(random() % (hi + hj + 3));
    bool expected = Reference(arts[i], x1, y1, arts[j], x2, y2);
    ASSERT_EQ(ImagesCollide(images[i], x1, y1, 0, images[j], x2, y2, 0),
              expected ? 1 : 0)
        << "images " << i << "," << j << " at " << x1 << "," << y1 << " and "
        << x2 << "," << y2;
    (expected ? hits : misses)++;
  }
  EXPECT_GT(hits, 1000);  // both outcomes well exercised
  EXPECT_GT(misses, 1000);
}

}  // namespace
