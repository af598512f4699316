// The device under the platform core: the desktop's (sdl/: SDL2 window,
// audio, keyboard, clock), the browser's (web/: canvas, WebAudio, key
// events) or the headless one (headless/: virtual clock, scripted input,
// trace). Exactly one is linked into a program, beside one decoder of
// the asset files (decode/decode.h). The core calls these; the game
// never does.
#pragma once

#include <cstdint>
#include <string>

namespace device {

// Opens the display for a width x height back buffer, titled as given.
// False when it cannot be opened.
bool Open(const std::string& title, int width, int height);

// Renames an open display (AppTitle after Graphics).
void SetTitle(const std::string& title);

// Shows the back buffer (0x00RRGGBB, width x height) and, with vwait,
// waits for the next refresh. Stands still while the focus is lost; ends
// the program when the window has been closed.
void Present(const std::uint32_t* pixels, int width, int height, bool vwait);

// Monotonic time in microseconds since start-up.
std::int64_t Now();

// Sleeps until the clock reads at least `until` (returns at once when it
// already does). Not held by a focus loss: used by WaitTimer. Ends the
// program when the window has been closed.
void WaitUntil(std::int64_t until);

// Sleeps `us` microseconds, first standing still while the focus is lost:
// used by Delay. Ends the program when the window has been closed.
void Sleep(std::int64_t us);

// Delivers pending keyboard events to the core (core::KeyEvent), up to
// the present moment. Called before every key query.
void PumpInput();

// Sound. `file` names the sample for traces; `bytes` is its WAV file.
// Returns a device sample id, 0 when the device cannot use it.
int SoundLoad(const std::string& file, const std::string& bytes);
// Starts a sample (looping or once); `play` is the core's channel handle.
void SoundPlay(int sample, const std::string& file, bool loop, int play);
// Stops the channel started as `play`, if it still plays.
void SoundStop(const std::string& file, int play);

// Shows a platform error to the player (a message box captioned
// "Error!" on the desktop), after the core wrote it to standard error.
void ErrorBox(const std::string& message);

// Ends the program: `End` from the game (status 0) or a platform error.
[[noreturn]] void Exit(int status);

}  // namespace device
