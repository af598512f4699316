// The page's side of the browser build (page.js) as the web device sees
// it; the bridge hands it views of the program's memory. Every call here
// runs on the game's thread; the waiting ones suspend the program and let
// the browser run until they return.
#pragma once

#include <cstdint>
#include <string>

#include "platform/core/changes.h"
#include "platform/decode/decode.h"

namespace web {

// The canvas becomes width x height, scaled to the window. Called by Open.
void OpenCanvas(int width, int height);
void SetPageTitle(const std::string& title);

// Draws a band of a picture of `count` 0x00RRGGBB words, the canvas's
// size, on the canvas.
void ShowBand(const std::uint32_t* pixels, int count, const core::Band& band);

// Waits for the browser's next frame (Present with vwait).
void AwaitFrame();

// Wakes a program that awaits input (AwaitInput): an event came.
void InputCame();
// Suspends the program until the next event comes.
void AwaitInput();

// The page's touch button of the action `name` takes the core's number
// `index` and shows `label`.
void LabelTouchButton(int index, const std::string& name,
                      const std::string& label);

// The page shows the keys, for a player at a keyboard.
void ShowKeys(const std::string& keys);

// The page goes full screen, or back.
void ToggleFullScreen();

// The page shows that the player paused the game (beside the screen and
// in its title), or takes it down.
void ShowPaused(bool paused);

// Holds the sound where it is, or lets it go on.
void HoldSound(bool hold);

// Milliseconds on the page's monotonic clock.
double ClockMillis();

// Suspends the program for `ms` milliseconds of real time.
void SleepMillis(int ms);

// A picture file decoded by the browser; false when it cannot read it.
bool DecodePicture(const std::string& bytes, decode::Picture& picture);

// A WAV decoded by WebAudio: a sample id from 1, 0 when it cannot be read.
int LoadSample(const std::string& bytes);
void StartSample(int sample, bool loop, int play, float level);
// The volume of everything that plays, 0 to 1.
void SetVolume(float volume);
void StopSample(int play);

// The error box, captioned "Error!"; returns when it is dismissed.
void ShowError(const std::string& message);

// Shows on the page that the program has ended, with "Play again", and
// silences it.
void ShowEnded(int status);

// Suspends the program for good: it never runs again, and the page stays
// as it was left. "Play again" starts a new instance of the program.
[[noreturn]] void Halt();

}  // namespace web
