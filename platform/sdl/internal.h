// What the SDL device's files share: the event side's window flags, the
// open window, and the teardown that Exit runs.
#pragma once

#include <SDL.h>

namespace sdl {

// 0, or 128 + the number of the SIGTERM or SIGINT that asked the program
// to end: device::Exit's status then (signals.cpp).
int EndStatus();

// Called by ErrorBox just before the box shows: from then on a signal ends
// the program at once, and one that came before ends it here.
void BoxUp();

// The game's window, null before Open; the parent of the error box
// (window_mode.cpp).
SDL_Window* Window();

// The window was resized or uncovered: the next picture is drawn whole
// (window_mode.cpp, called by input.cpp).
void NoteWindowChanged();
// The player resized the window (window_mode.cpp, called by input.cpp):
// the settings keep its size.
void NoteResized(int width, int height);

// On X11, installs the handler of the X errors that tell of a window
// destroyed from outside (x_errors.cpp); called once the window exists.
void WatchXErrors();
// Whether the X server has said that the window is gone.
bool WindowGone();

// Sets `function` to the loaded library's function of that name; false
// where it has none. For the libraries loaded by name at run time
// (desktop.cpp's libX11, mixer.cpp's SDL2_mixer).
template <typename Function>
bool FindFunction(void* library, const char* name, Function& function) {
  function = reinterpret_cast<Function>(SDL_LoadFunction(library, name));
  return function != nullptr;
}

// Opens the mixer and decodes the samples loaded so far on a thread of
// the sound device's own, which the first play waits for; called once the
// first picture is on screen, a no-op after (display.cpp, sound.cpp).
void StartSound();

// Release the display and the sound device; Exit calls them before
// SDL_Quit (display.cpp, sound.cpp).
void CloseDisplay();
void CloseSound();

}  // namespace sdl
