// Demos: a game as its device handed it to the core, one line an event
// (docs/demo-format.md): the ticks each WaitTimer returned, each Delay's
// end, each key event with the key query that first saw it, the focus
// lost and regained, the close that ended the program, End, and the hash
// of every picture shown. Recorded on any device; played back on any
// device, which then shows the recorded game and checks every picture.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace demo {

inline constexpr std::string_view kHeader = "zelmaris-demo 1";

enum class Kind {
  kDown,     // a key went down: key, query
  kUp,       // a key went up: key, query
  kWait,     // WaitTimer returned `value` ticks
  kDelay,    // Delay(`value`) returned
  kPicture,  // Flip returned, having shown the picture whose hash is
             // `hash`; it began `value` microseconds earlier
  kBlur,     // the window lost the input focus
  kFocus,    // it got the focus back
  kPause,    // the player paused the game
  kResume,   // and went on
  kClose,    // the program ended here for a close request
  kEnd,      // the game called End
};

struct Line {
  std::int64_t us = 0;  // device time, microseconds from start-up
  Kind kind = Kind::kEnd;
  std::int64_t value = 0;  // ticks, milliseconds, scan code or Flip's wait
  std::int64_t query = 0;  // keys: the key query since the last blocking
                           // call (0 = the first) that first saw the event
  std::uint64_t hash = 0;  // pictures
  int number = 0;          // the line of the file it was read from
  // The same event, wherever in a file it was read.
  bool operator==(const Line& other) const {
    return us == other.us && kind == other.kind && value == other.value &&
           query == other.query && hash == other.hash;
  }
};

struct Parsed {
  std::vector<Line> lines;  // in file order
  int error_line = 0;       // 1-based line at fault; 0 when all is well
  std::string error;        // what is wrong with it
  bool ok() const { return error_line == 0; }
};

// Reads a whole demo. A demo that stops before its close or end line
// (its recording was cut short) is whole up to there; a last line
// without its line feed is not. A wait may claim no more ticks than the
// fastest timer counts by its time.
Parsed Parse(std::string_view text);

// The word a line of that kind has after its time ("down", "wait"...).
std::string_view Name(Kind kind);

// One line of a demo, with its line feed.
std::string Format(const Line& line);

// Records the game from now on for `path`, one line written out as each
// event happens, into a file beside it that replaces it as the program
// ends (core::Leaving); an earlier demo there stays whole until then, and
// a run that recorded no event leaves it as it was. Refuses a `path`
// that holds something else than a demo. Returns what went wrong, or "".
// Called once the whole command line has been read, before the game
// starts.
std::string StartRecording(const std::string& path);

// The file a recording goes into as it is made, whole up to its last
// event; "" while none is made. The browser offers it during play.
std::string RecordingFile();

// Ends a playback as the device ends a run, by its kind: "close" (the
// demo ends in a close) or "until" (the demo stops short). Returns only
// where the device has no such end; the program then ends with status 0.
using Stop = void (*)(const char* how);

// Plays `lines` from now on: WaitTimer, Delay and the keys come from the
// demo, paced to its clock; every picture's hash is checked, the first
// that differs ending the program with status 3 and a line on standard
// error. A wait that claims more ticks than its timer counts by the
// line's time ends it with status 2, naming the line. The device's own
// keys are ignored, but the controls' "back" (Escape), which ends the
// program. Called by the device's program before the game starts.
void StartPlaying(std::vector<Line> lines, Stop stop = nullptr);

}  // namespace demo

namespace demo {

// The command line's demo options, for every device's program:
// "--record" names the file to record into, "--play" reads the demo
// `file` and starts playing it. Returns what is wrong (an unreadable or
// malformed demo, a second demo option), or "".
std::string TakeOption(std::string_view name, const std::string& file);

// Once the whole command line is read and the game is to be played:
// starts the recording that --record asked for. Returns what is wrong,
// or "".
std::string StartRecordingOption();

}  // namespace demo
