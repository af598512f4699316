// Full screen or a window, and the picture's whole-number scale in either.
// Full screen is asked of the window manager where one runs; where none
// does, a borderless window covering the screen is full screen already,
// and asking would only wait for an answer that never comes.

#include <algorithm>

#include "platform/core/settings.h"
#include "platform/device.h"
#include "platform/sdl/display.h"
#include "platform/sdl/internal.h"
#include "platform/sdl/options.h"

namespace {

SDL_Window* window = nullptr;
sdl::Desktop desktop;
bool full_screen = true;
SDL_Rect asked{};  // the window's size as the game last set it
bool relayout = true;
int picture_width = 1;
int picture_height = 1;

SDL_Rect Screen() {
  SDL_Rect screen;
  if (SDL_GetDisplayBounds(0, &screen) != 0)
    screen = {0, 0, picture_width, picture_height};
  return screen;
}

int LargestScale(int out_width, int out_height) {
  return std::max(
      1, std::min(out_width / picture_width, out_height / picture_height));
}

// What a window may cover: the screen less the task bars and docks.
SDL_Rect UsableArea() {
  SDL_Rect usable;
  if (SDL_GetDisplayUsableBounds(0, &usable) != 0) usable = Screen();
  return usable;
}

// The size the settings remember, within the usable area; else the scale
// asked for, capped where its window would not fit the usable area (its
// title bar off screen); else the largest within about 80 % of the
// screen.
SDL_Rect WindowArea() {
  const SDL_Rect screen = Screen();
  const SDL_Rect usable = UsableArea();
  if (sdl::display_options.width > 0)
    return {SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
            std::min(sdl::display_options.width, usable.w),
            std::min(sdl::display_options.height, usable.h)};
  int scale = sdl::display_options.scale;
  if (scale <= 0)
    scale = LargestScale(screen.w * 4 / 5, screen.h * 4 / 5);
  else
    scale = std::min(scale, LargestScale(usable.w, usable.h));
  return {SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, picture_width * scale,
          picture_height * scale};
}

void EnterFullScreen() {
  if (desktop.window_manager) {
    SDL_SetWindowFullscreen(window, SDL_WINDOW_FULLSCREEN_DESKTOP);
    return;
  }
  const SDL_Rect screen = Screen();
  SDL_SetWindowBordered(window, SDL_FALSE);
  SDL_SetWindowPosition(window, screen.x, screen.y);
  SDL_SetWindowSize(window, screen.w, screen.h);
}

void EnterWindow() {
  if (SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN)
    SDL_SetWindowFullscreen(window, 0);
  const SDL_Rect area = WindowArea();
  asked = area;
  SDL_SetWindowBordered(window, SDL_TRUE);
  SDL_SetWindowSize(window, area.w, area.h);
  SDL_SetWindowPosition(window, area.x, area.y);
}

}  // namespace

namespace device {

void ToggleFullScreen() {
  if (!window) return;
  full_screen = !full_screen;
  if (full_screen)
    EnterFullScreen();
  else
    EnterWindow();
  relayout = true;
  core::NoteWindowMode(!full_screen);
}

}  // namespace device

namespace sdl {

SDL_Window* MakeWindow(const char* title, const Desktop& desktop_found,
                       int width, int height, bool opengl) {
  desktop = desktop_found;
  picture_width = width;
  picture_height = height;
  full_screen = !display_options.windowed;
  relayout = true;
  Uint32 flags = SDL_WINDOW_HIDDEN | SDL_WINDOW_RESIZABLE;
  if (opengl) flags |= SDL_WINDOW_OPENGL;
  SDL_Rect area = full_screen ? Screen() : WindowArea();
  asked = area;
  if (full_screen)
    flags |= desktop.window_manager ? SDL_WINDOW_FULLSCREEN_DESKTOP
                                    : SDL_WINDOW_BORDERLESS;
  window = SDL_CreateWindow(title, area.x, area.y, area.w, area.h, flags);
  if (window) WatchXErrors();
  DressWindow(window);
  return window;
}

SDL_Window* Window() { return window; }

void DestroyWindow() {
  if (window) SDL_DestroyWindow(window);
  window = nullptr;
}

void NoteWindowChanged() { relayout = true; }

// A size the player gave the window, not one the game set, is kept.
void NoteResized(int width, int height) {
  if (!full_screen && (width != asked.w || height != asked.h))
    core::NoteWindowSize(width, height);
}

bool TakeRelayout() {
  const bool was = relayout;
  relayout = false;
  return was;
}

int PictureScale(int out_width, int out_height) {
  const int scale = LargestScale(out_width, out_height);
  if (full_screen && display_options.scale > 0)
    return std::min(scale, display_options.scale);
  return scale;
}

}  // namespace sdl
