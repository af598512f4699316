// How the desktop window is shown. The settings, then the command line
// and the program's main set these before the display opens; the display
// reads them (display.cpp, window_mode.cpp). Run with no settings and no
// arguments, the game opens full screen at the largest whole scale that
// fits.
#pragma once

namespace sdl {

// A picture for the window's icon: width x height pixels of 4 bytes (red,
// green, blue, alpha), row by row from the top.
struct Icon {
  int width = 0;
  int height = 0;
  const unsigned char* rgba = nullptr;
};

struct DisplayOptions {
  bool windowed = false;  // a resizable window rather than full screen
  int scale = 0;          // screen pixels per game pixel; 0: largest that fits
  // The window's icon (none when empty), shown blown up pixel for pixel,
  // and its class (X11's WM_CLASS, Wayland's app id; SDL's own when
  // null): the program's main sets them.
  Icon icon;
  const char* window_class = nullptr;
  // The window's size that the settings remember; 0 for none, and none
  // once the command line asks for a scale.
  int width = 0, height = 0;
};

// The desktop program's icon, generated from the game's art by the build
// (cmake/icons.cmake) and linked into that program alone.
extern const Icon kProgramIcon;

inline DisplayOptions display_options;

// The display's settings (platform/core/settings.h) into display_options:
// called by main once they are loaded, before the command line.
void TakeSettings();

}  // namespace sdl
