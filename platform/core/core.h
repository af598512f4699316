// What the platform core offers the devices under it: the back buffer,
// the key tables, the focus and close reports, the picture hash, the
// timer's running count and the fatal error path.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace core {

// The back buffer, 0x00RRGGBB, row by row from the top-left; null before
// Graphics.
const std::uint32_t* Pixels();
int Width();
int Height();

// One of the game's keys (scan code 1 to 255) goes down or up, as the
// controls hold it (input.h; the tests come in here too). A down for a
// key already down changes nothing; a real down counts as one press for
// KeyHit. A demo being recorded notes it; one being played drops it.
void KeyEvent(int scancode, bool down);

// The 64-bit FNV-1a hash of the pixels' bytes red, green, blue (pixels
// 0x00RRGGBB, in memory order): what traces and demos show of a picture.
std::uint64_t PictureHash(const std::uint32_t* pixels, std::size_t count);

// A field of a bad line as messages show it: in single quotes, control
// bytes as \xNN, cut short after 40 characters (the script and demo
// readers).
std::string Quoted(std::string_view field);
// A file name or an argument, the same way, cut after 160 characters.
std::string QuotedName(std::string_view value);

// The sum of all values WaitTimer has returned.
std::int64_t TicksReported();

// The random generator's state, for tests that must know what Rnd will
// draw next. The game itself never seeds the generator.
std::int32_t RandomState();
void SetRandomState(std::int32_t state);

// Releases one loaded image or sound: its handle then finds nothing. The
// game keeps its assets for the whole run; the fuzz targets, which load a
// million files in one process, release each after use.
void FreeImage(int image);
void FreeSound(int sound);

// The channel table's size, now and at most since start-up: flat over a
// long run (the replay tool's --sizes, for soak runs).
std::size_t ChannelsHeld();
std::size_t ChannelsMost();

// The core's last work as the program ends, which the device's Exit
// does first: a demo being recorded takes the place of its file (and a
// recording that failed is told in the device's message box). Returns
// the status to end with: `status`, or 1 where it was 0 and the
// recording failed.
int Leaving(int status);

// A platform error: one line on standard error (the message, then the
// detail when there is one: which file, what cause), the device's message
// box with the message alone, then the program ends with status 1.
[[noreturn]] void Fatal(const std::string& message,
                        const std::string& detail = "");

}  // namespace core
