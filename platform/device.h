// The device under the platform core: the desktop's (sdl/: SDL2 window,
// audio, keyboard, clock), the browser's (web/: canvas, WebAudio, key
// events), Windows' (win32/: a Win32 window drawn with GDI, XAudio2,
// waitable timers) or the headless one (headless/: virtual clock,
// scripted input, trace). Exactly one is linked into a program, beside
// one decoder of the asset files (decode/decode.h). The core calls
// these; the game never does.
#pragma once

#include <cstdint>
#include <string>

#include "platform/core/settings.h"

namespace device {

// Opens the display for a width x height back buffer, titled as given.
// False when it cannot be opened.
bool Open(const std::string& title, int width, int height);

// Renames an open display (AppTitle after Graphics).
void SetTitle(const std::string& title);

// Shows the back buffer (0x00RRGGBB, width x height) and, with vwait,
// waits for the next refresh. The core has taken the input and stood the
// game still before (core::BeginBlockingCall).
void Present(const std::uint32_t* pixels, int width, int height, bool vwait);

// Switches between full screen and a window, where the device has both.
void ToggleFullScreen();

// Shows that the player paused the game, or that it goes on again,
// outside the game's picture (the window's caption, the page).
void ShowPaused(bool paused);

// Monotonic time in microseconds since start-up.
std::int64_t Now();

// Sleeps until the clock reads at least `until` (returns at once when it
// already does), polling the core's input (core::Poll) before each slice
// of the sleep, so that a close request ends the program within one.
void WaitUntil(std::int64_t until);

// Sleeps `us` microseconds as WaitUntil does: used by Delay, which stood
// still first while the game stands still.
void Sleep(std::int64_t us);

// Posts the system's pending events to the core (core::PostEvent), up to
// the present moment. Called by the core before every key query and at
// every poll.
void PumpInput();

// Sleeps until the system has an event for the core (or the device's
// clock reaches its next scripted one), and posts it: how the core stands
// still without spending the CPU.
void AwaitInput();

// Sound. `file` names the sample for traces; `bytes` is its WAV file.
// Returns a device sample id, 0 when the device cannot use it.
int SoundLoad(const std::string& file, const std::string& bytes);
// Starts a sample (looping or once); `play` is the core's channel handle.
// It plays at `level` (0 to 1) of its own level, times the volume.
void SoundPlay(int sample, const std::string& file, bool loop, int play,
               float level);
// The volume of all that plays and is to play, 0 (muted) to 1.
void SoundVolume(float volume);
// Stops the channel started as `play`, if it still plays.
void SoundStop(const std::string& file, int play);
// Holds every channel where it is (the game stands still), or lets them
// go on from there.
void SoundHold(bool hold);

// The player's settings (platform/core/settings.h) as the device keeps
// them, read whole, and where, for the messages; none where the device
// keeps none (the headless device).
core::Stored ReadSettings(std::string& text, std::string& where);
// Replaces them whole, or leaves them as they were; what went wrong, or
// "".
std::string WriteSettings(const std::string& text);

// Shows a platform error to the player (a message box captioned
// "Error!" on the desktop), after the core wrote it to standard error.
void ErrorBox(const std::string& message);

// Ends the program: `End` from the game (status 0) or a platform error.
[[noreturn]] void Exit(int status);

// Ends the program for a close request (status 0), inside a blocking call.
[[noreturn]] void EndForClose();

}  // namespace device
