// The back buffer and the drawing colours, shared by the core's drawing
// files (display, text, images), with the clipping they all use.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace core {

struct Screen {
  std::vector<std::uint32_t> pixels;  // 0x00RRGGBB, empty before Graphics
  int width = 0;
  int height = 0;
  std::uint32_t colour = 0xFFFFFF;  // set by Color, used by Rect and Text
  std::uint32_t clear = 0x000000;   // set by ClsColor, used by Cls
  std::string title;
  bool open = false;
};

// The one back buffer.
Screen& TheScreen();

// The part of a rectangle that lies on the screen: columns x0 to x1 - 1,
// rows y0 to y1 - 1.
struct Clipped {
  int x0, y0, x1, y1;
};

// Clips the rectangle at (x, y), width w, height h, to the screen. False
// when nothing of it is on the screen. Wide arithmetic: any ints are safe.
bool Clip(std::int64_t x, std::int64_t y, std::int64_t w, std::int64_t h,
          Clipped& out);

}  // namespace core
