// Where the core's operations meet a demo being recorded or played
// (demo.h). Each does nothing while there is no demo, so the game runs
// as it always does.
#pragma once

#include <cstddef>
#include <cstdint>

namespace demo {

// True while a demo is being played: the core then takes WaitTimer,
// Delay and the keys from it, not from the device.
bool Playing();

// A key event from the device (core::KeyEvent): true when the core is to
// apply it. Recording notes it; playing drops it.
bool TakeDeviceKey(int scancode, bool down);

// The core's input took a loss or a return of the focus; the program
// ends now, inside a blocking call, for a close request. Recording notes
// them (input.cpp).
void RecordFocus(bool focused);
void RecordClose();
// The player paused the game, or went on (input.cpp).
void RecordPause(bool paused);

// Every key query of the game (KeyDown, KeyHit, FlushKeys), after the
// device's pump: recording writes the events it delivered, playing
// applies the demo's events that this query first saw.
void KeyQuery();

// WaitTimer returned `ticks` / Delay(ms) returned, while recording.
void RecordWait(std::int64_t ticks);
void RecordDelay(std::int64_t ms);
// The game called End: recording writes it; playing moves the clock to
// the recorded end.
void AtEnd();

// While playing: the ticks WaitTimer returns for a timer started at
// `start_us` on the device's clock, of period `period_us`, that has
// reported `reported` ticks so far; Delay(ms).
std::int64_t PlayWait(std::int64_t start_us, std::int64_t period_us,
                      std::int64_t reported);
void PlayDelay(std::int64_t ms);

// Flip, before the device shows the picture: recording notes its hash;
// playing checks it and waits for the moment the Flip began. Returns
// whether the device is to wait for the display's refresh as the game
// asked.
bool BeforeFlip(const std::uint32_t* pixels, std::size_t count, bool vwait);
// Flip, once the picture is shown: recording writes its line; playing
// ends the run at a disagreement or at a close in this Flip, else waits
// for the moment the Flip returned.
void AfterFlip();

}  // namespace demo

namespace core {

// A key event applied to the key tables, whatever its source: the device
// or a demo being played (keys.cpp).
void ApplyKey(int scancode, bool down);

}  // namespace core

namespace demo {

// The recorder's side of the hooks above, used by them while no demo is
// played (demo_record.cpp).
void RecordKey(int scancode, bool down);
void RecordQuery();
void RecordPicture(std::uint64_t hash);  // as a Flip begins
void RecordShown();                      // as it returns
void RecordEnd();
bool Recording();
// The program ends: the recording takes its file's place (core::Leaving).
int FinishRecording(int status);

}  // namespace demo
