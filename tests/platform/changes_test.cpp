// What a device puts on screen of a new picture: the bands of changed
// rows, each cut to its changed columns, and the picture kept for the next.
#include "platform/core/changes.h"

#include <gtest/gtest.h>

#include <vector>

namespace core {

// GoogleTest finds this by argument-dependent lookup, so it has to be in Band's namespace. The
// bottom and right bounds lie one past the last changed pixel: row 10 alone prints as 10..11.
void PrintTo(const Band& b, std::ostream* out) {
  *out << "rows " << b.top << ".." << b.bottom << " columns " << b.left << ".."
       << b.right;
}

}  // namespace core

namespace {

constexpr int kWidth = 320;
constexpr int kHeight = 200;

struct Dot {
  int x, y;
};

struct Case {
  const char* what;
  std::vector<Dot> dots;
  std::vector<core::Band> bands;
};

TEST(Changes, TheFirstPictureIsChangedEverywhereEvenBlack) {
  // Without stored pixels there is no earlier picture to compare with, so even black counts as a
  // change of the whole screen.
  core::Shown shown{kWidth, kHeight, {}};
  const std::vector<std::uint32_t> black(kWidth * kHeight, 0);
  EXPECT_EQ(core::TakeChanges(shown, black.data()),
            (std::vector<core::Band>{{0, kHeight, 0, kWidth}}));
  EXPECT_EQ(shown.pixels, black);
  EXPECT_TRUE(core::TakeChanges(shown, black.data()).empty());
}

// Changes at rows 10 and 14 join in one band, while those at rows 10 and 16 stay apart. Across a
// row, columns 40 and 47 join but 40 and 60 do not. Bands that begin on the same row are listed
// from left to right.
TEST(Changes, BandsCoverTheChangedRowsAndColumnsOnly) {
  const Case cases[] = {
      {"nothing", {}, {}},
      {"one pixel", {{300, 10}}, {{10, 11, 300, 301}}},
      {"a row's two ends",
       {{0, 5}, {319, 5}},
       {{5, 6, 0, 1}, {5, 6, 319, 320}}},
      {"rows close together share a band",
       {{40, 10}, {44, 14}},
       {{10, 15, 40, 45}}},
      {"columns a few apart share a band",
       {{40, 10}, {47, 10}},
       {{10, 11, 40, 48}}},
      {"things side by side have a band each",
       {{40, 10}, {60, 10}, {60, 11}, {41, 12}},
       {{10, 13, 40, 42}, {10, 12, 60, 61}}},
      {"a band that steps aside follows",
       {{40, 10}, {46, 11}, {52, 12}},
       {{10, 13, 40, 53}}},
      {"rows further apart do not",
       {{40, 10}, {40, 16}},
       {{10, 11, 40, 41}, {16, 17, 40, 41}}},
      {"either side of a block's edge", {{7, 20}, {8, 20}}, {{20, 21, 7, 9}}},
      {"the last row", {{7, 199}}, {{199, 200, 7, 8}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Starts from a stored black picture, so only the dots differ from it.
    core::Shown shown{kWidth, kHeight,
                      std::vector<std::uint32_t>(kWidth * kHeight, 0)};
    std::vector<std::uint32_t> picture(kWidth * kHeight, 0);
    for (const Dot& dot : c.dots) picture[dot.y * kWidth + dot.x] = 0xff8000;
    EXPECT_EQ(core::TakeChanges(shown, picture.data()), c.bands);
    EXPECT_EQ(shown.pixels, picture) << "the picture not kept";
    // The call above stored the picture, so offering it again must give no bands.
    EXPECT_TRUE(core::TakeChanges(shown, picture.data()).empty());
  }
}

}  // namespace
