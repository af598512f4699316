// The display's parts: what the desktop offers (desktop.cpp), the video
// driver (video.cpp), full screen or window and the picture's scale
// (window_mode.cpp), the two ways of putting what changed on screen
// (picture.cpp, widen.cpp), and the opening, Present and its pacing
// (display.cpp).
#pragma once

#include <SDL.h>

#include <cstdint>
#include <vector>

#include "platform/core/changes.h"

namespace sdl {

struct Desktop {
  bool window_manager = true;  // full screen is asked of it
  bool gpu_rendering = false;  // GL draws on a graphics card
};

// Asked once the video driver runs, before the window opens.
Desktop AskDesktop();

// Names the windows to come with the options' window class (X11's
// WM_CLASS, Wayland's app id), unless the environment already names them
// (SDL_VIDEO_X11_WMCLASS, SDL_VIDEO_WAYLAND_WMCLASS). Called before the
// video starts, which reads them (dress.cpp).
void NameWindows();

// Gives the window the options' icon, each of its pixels a square of the
// screen's, as the game's pixels are (dress.cpp).
void DressWindow(SDL_Window* window);

// Starts SDL's video on a real display. SDL's virtual drivers (offscreen,
// dummy) only when SDL_VIDEODRIVER names them: a game nobody can see is
// no game. False with SDL's reason in SDL_GetError.
bool StartVideo();

// The window, hidden until the first picture, in the mode the options
// ask for: full screen, or a window at the largest whole scale that fits
// in about 80 % of the desktop (or the scale asked for). Its pictures are
// width x height. Destroyed by CloseDisplay (window_mode.cpp).
SDL_Window* MakeWindow(const char* title, const Desktop& desktop, int width,
                       int height, bool opengl);
void DestroyWindow();

// Whether the next picture is to be laid out anew and drawn whole (the
// window resized, uncovered or new); true once per change (display.cpp).
bool TakeRelayout();

// Screen pixels per game pixel in an output of out_width x out_height:
// the largest whole scale that fits, at most the one asked for in full
// screen; at least 1.
int PictureScale(int out_width, int out_height);

// Puts bands of `shown` on screen: on the window's own surface (SDL's
// software path, scaling only those bands), or through an accelerated
// renderer. `all` after a relayout: bars cleared, the whole picture
// drawn. ShowBands returns true when presenting waited for the display's
// refresh.
bool OpenRenderer(SDL_Window* window, core::Shown& shown, bool accelerated);
bool ShowBands(SDL_Window* window, const core::Shown& shown,
               const std::vector<core::Band>& bands, bool all);
void CloseRenderer();

// Scales a band of `shown` by whole steps into the window's surface, the
// picture placed at `placed`: each row widened once, then copied down.
// False, with nothing drawn, where the surface's pixels are not the
// picture's kind or the picture does not lie wholly on it (widen.cpp).
bool WidenBand(const core::Shown& shown, const core::Band& band,
               SDL_Surface* screen, const SDL_Rect& placed, int scale);

}  // namespace sdl
