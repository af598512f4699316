// How the desktop window is shown. The command line sets these before
// the display opens; the display reads them (display.cpp). Run with no
// arguments, the game opens full screen at the largest whole scale that
// fits.
#pragma once

namespace sdl {

struct DisplayOptions {
  bool windowed = false;  // a resizable window rather than full screen
  int scale = 0;          // screen pixels per game pixel; 0: largest that fits
};

inline DisplayOptions display_options;

}  // namespace sdl
