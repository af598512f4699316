// What changed in the back buffer since the picture last shown, for the
// devices that put only that on screen: bands of changed rows, each cut
// to the columns that changed in it, about one for each thing that moved.
// A still picture has none; in play a few small rectangles hold all that
// moved.
#pragma once

#include <cstdint>
#include <vector>

namespace core {

// Rows [top, bottom) and columns [left, right) of the back buffer.
struct Band {
  int top = 0, bottom = 0, left = 0, right = 0;
  bool operator==(const Band&) const = default;
};

// The picture on screen, kept as the back buffer last shown. Empty pixels
// stand for a screen that shows nothing yet: the first picture is then
// changed everywhere, even where it is black.
struct Shown {
  int width = 0;
  int height = 0;
  std::vector<std::uint32_t> pixels;
};

// Copies into `shown` the rows of `pixels` (shown.width x shown.height)
// that differ from it and gives what changed as bands, in the order of
// their first rows, none when nothing did. Changed pixels a few rows or
// columns apart share a band; changes further apart on the same rows are
// bands of their own. Bands may overlap.
std::vector<Band> TakeChanges(Shown& shown, const std::uint32_t* pixels);

}  // namespace core
