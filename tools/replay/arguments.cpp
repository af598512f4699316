// Reading the replay tool's command line, through the core's reader and a
// table of the tool's own rows, and its script file.
#include "tools/replay/arguments.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string_view>
#include <vector>

#include "platform/core/command_line.h"
#include "platform/core/core.h"
#include "platform/core/load.h"

namespace {

// The invocation that the setters fill, while ParseArguments reads.
Invocation* reading = nullptr;

std::string Quote(std::string_view text) { return core::QuotedName(text); }

// More pictures than a year of play shows.
constexpr std::int64_t kMostPictures = headless::kMaxMillis / 16;

// A whole number for `option`, within what ParseMillis or ParseWhole
// allow.
std::string SetNumber(std::string_view option, std::string_view value,
                      std::int64_t* number) {
  // The parsers return an empty string when the number is good and otherwise a phrase saying what
  // is wrong. `number` goes straight to them, so the callers use it only after an empty answer.
  const std::string what =
      option == "--every"
          ? headless::ParseWhole(value, kMostPictures, "pictures", number)
          : headless::ParseMillis(value, number);
  // Puts the option and the quoted value before the parser's phrase, so the message stands by
  // itself on one line.
  return what.empty() ? ""
                      : std::string(option) + " " + Quote(value) + " " + what;
}

std::string SetUntil(std::string_view value) {
  std::int64_t ms = 0;
  std::string what = SetNumber("--until", value, &ms);
  // On a bad number until_ms stays unset. Being optional, it keeps "not given" apart from a given
  // 0, and LoadScript then picks the default.
  if (what.empty()) reading->until_ms = ms;
  return what;
}

std::string SetEvery(std::string_view value) {
  std::int64_t every = 0;
  std::string what = SetNumber("--every", value, &every);
  // Zero gets its own check, since numbers N, 2N, ... make no sense for N = 0. An earlier
  // complaint from SetNumber is kept, not overwritten.
  if (what.empty() && every < 1)
    what = "--every " + Quote(value) + " must be 1 or more";
  if (what.empty()) reading->options.every = every;
  return what;
}

// The table's setters share one signature, so this one takes a value too, though its row names
// none.
std::string SetQuiet(std::string_view /*value*/) {
  reading->options.quiet = true;
  return "";
}

std::string SetFrames(std::string_view dir) {
  reading->options.frames_dir = dir;
  // An empty name has to be refused here: PrepareFrames reads an empty directory as no --frames at
  // all and would silently do nothing.
  return dir.empty() ? "--frames needs a directory name" : "";
}

// --demo, --sizes and --record: a file name, into `file`.
std::string SetFile(const char* option, std::string_view name,
                    std::string* file) {
  *file = name;
  // Refusing "" lets the rest of the code test these fields with empty() to learn whether the
  // option was given.
  return name.empty() ? std::string(option) + " needs a file name" : "";
}

std::string SetDemo(std::string_view name) {
  return SetFile("--demo", name, &reading->demo);
}

std::string SetSizes(std::string_view name) {
  return SetFile("--sizes", name, &reading->sizes_file);
}

std::string SetRecord(std::string_view name) {
  return SetFile("--record", name, &reading->record);
}

// SCRIPT, once.
std::string SetScript(std::string_view name) {
  // The flag, not an empty name, tells whether SCRIPT was seen, so an empty operand still counts
  // as one and a second operand is refused after it.
  if (reading->have_script)
    return "more than one script: " + Quote(reading->script) + " and " +
           Quote(name);
  reading->script = name;
  reading->have_script = true;
  return "";
}

// Each row holds the option, the name of its value (nullptr for --quiet, which has none), its help
// text and the setter. A new option needs a row here and a setter that returns "" or the
// complaint.
const core::Option kOwnOptions[] = {
    {"--until", nullptr, "MS",
     "stop at MS milliseconds (default: 5000 after the last event)", SetUntil},
    {"--quiet", nullptr, nullptr, "write only the end record", SetQuiet},
    {"--frames", nullptr, "DIR",
     "also write each picture as DIR/picture-NNNNNN.bmp", SetFrames},
    {"--every", nullptr, "N",
     "with --frames, only the pictures numbered N, 2N, ...", SetEvery},
    {"--sizes", nullptr, "FILE",
     "at the end, write the channel table's sizes to FILE", SetSizes},
    {"--demo", nullptr, "FILE",
     "replay a demo in place of SCRIPT, checking every picture", SetDemo},
    {"--record", nullptr, "FILE",
     "record the run from SCRIPT as a demo into FILE", SetRecord},
};

constexpr const char* kProgram = "zelmaris-replay";
constexpr const char* kOperands = "SCRIPT";

constexpr const char* kDescription =
    "Runs the game without a window from SCRIPT (or - for standard input),\n"
    "a line an event: TIME down|up KEY, or TIME close|blur|focus, TIME in\n"
    "milliseconds, or from a demo of zelmaris --record (--demo; exit 3 at\n"
    "a picture that differs); writes a trace, a JSON line a picture or\n"
    "sound, to standard output.\n";

constexpr const char* kAfterOptions =
    "It reads bmp/ and wav/ from the working directory, else from beside\n"
    "itself, else from the installed data folder, as the game does.\n";

// The synopsis on one line, for a message of one line.
std::string FlatSynopsis() {
  // Newlines are dropped and a run of spaces becomes one, so "a\n    b" comes out as "a b". A line
  // break with no space beside it would join two words. The empty() test keeps back() from being
  // called on an empty string.
  std::string flat;
  for (char c : core::Synopsis(ReplayOptions(), kProgram, kOperands)) {
    if (c == '\n') continue;
    if (c != ' ' || flat.empty() || flat.back() != ' ') flat += c;
  }
  return flat;
}

// The whole of a file, or of standard input for "-", through the checks
// the assets pass (a regular file, a size limit); `what` names it.
std::string ReadAll(const std::string& name, std::string* text,
                    const char* what = "script") {
  // Both readers fill `text` and, on failure, `reason`, which ends the message: "cannot read demo
  // NAME: REASON".
  std::string reason;
  const bool read = name == "-" ? core::ReadStream(stdin, *text, reason)
                                : core::ReadFile(name, *text, reason);
  if (read) return "";
  return std::string("cannot read ") + what + " " + core::QuotedName(name) +
         ": " + reason;
}

// The file's name as the messages give it.
std::string Shown(const std::string& name) {
  // Used for positions within a file, as in "<stdin>:3: ...", where a bare "-" would be hard to
  // read.
  return name == "-" ? "<stdin>" : name;
}

// A demo in place of the script: read whole and checked before the game
// runs, it has no end of its own but the one recorded.
std::string LoadDemo(Invocation* invocation) {
  std::string text;
  std::string what = ReadAll(invocation->demo, &text, "demo");
  if (!what.empty()) return what;
  demo::Parsed parsed = demo::Parse(text);
  // The line number comes from the parser, so the message points into the demo as FILE:LINE.
  if (!parsed.ok())
    return Shown(invocation->demo) + ":" + std::to_string(parsed.error_line) +
           ": " + parsed.error;
  invocation->demo_lines = std::move(parsed.lines);
  // With no --until the stop time is set to the largest allowed, so that it does not cut the demo
  // short. options.events is left alone, as a demo's input travels in demo_lines.
  invocation->options.until_ms =
      invocation->until_ms.value_or(headless::kMaxMillis);
  return "";
}

}  // namespace

std::span<const core::Option> ReplayOptions() {
  // Built once, at the first call, and kept until the program ends. The returned span points into
  // this vector, so it must stay static and must not change afterwards.
  static const std::vector<core::Option> table = [] {
    std::vector<core::Option> rows(std::begin(kOwnOptions),
                                   std::end(kOwnOptions));
    const auto answers = core::AnswerOptions();
    rows.insert(rows.end(), answers.begin(), answers.end());
    return rows;
  }();
  return table;
}

std::string ParseArguments(int argc, char** argv, Invocation* invocation) {
  // The setters are plain functions with no argument for the invocation, so they reach it through
  // `reading`. It has to be set before ParseCommandLine and is valid only until that returns,
  // which also means that two calls must not overlap.
  reading = invocation;
  const core::Parsed parsed =
      core::ParseCommandLine(ReplayOptions(), argc, argv, SetScript);
  reading = nullptr;
  if (!parsed.error.empty()) {
    // The choice rests on the wording of the core's messages: changing either phrase there would
    // drop the synopsis here. A bad value, such as --every 0, gets its own message without the
    // synopsis.
    const bool usage = parsed.error.starts_with("unknown option") ||
                       parsed.error.ends_with("needs a value");
    return usage ? parsed.error + "; " + FlatSynopsis() : parsed.error;
  }
  // Comes after the error check, so a bad option beside --help is still reported, and before the
  // checks below, which would ask for a script.
  if (parsed.request != core::Request::kPlay) {
    invocation->request = parsed.request == core::Request::kHelp
                              ? Invocation::Request::kHelp
                              : Invocation::Request::kVersion;
    return "";
  }
  // This check and the next leave exactly one source of input, script or demo. LoadScript relies
  // on that when it picks by demo alone.
  if (invocation->have_script && !invocation->demo.empty())
    return "a script and a demo: " + Quote(invocation->script) +
           " and --demo " + Quote(invocation->demo) + "; give one";
  if (!invocation->have_script && invocation->demo.empty())
    return "no script given; " + FlatSynopsis();
  if (!invocation->record.empty() && !invocation->demo.empty())
    return "--record and --demo: a demo is recorded from a script";
  return "";
}

std::string Usage() {
  // The option lines come from the same table that the parser reads, so the help and the accepted
  // options cannot drift apart.
  return core::Synopsis(ReplayOptions(), kProgram, kOperands) + kDescription +
         core::OptionLines(ReplayOptions()) + kAfterOptions;
}

std::string LoadScript(Invocation* invocation) {
  if (!invocation->demo.empty()) return LoadDemo(invocation);
  std::string text;
  std::string what = ReadAll(invocation->script, &text);
  if (!what.empty()) return what;
  headless::ScriptResult script = headless::ParseScript(text);
  if (!script.ok())
    return Shown(invocation->script) + ":" + std::to_string(script.error_line) +
           ": " + script.error;
  invocation->options.events = std::move(script.events);
  // The events must be moved into the options first, because DefaultUntil reads them from there;
  // script.events no longer holds them. DefaultUntil is worked out even when --until is given, and
  // its result is then unused.
  invocation->options.until_ms = invocation->until_ms.value_or(
      headless::DefaultUntil(invocation->options.events));
  return "";
}

std::string PrepareFrames(const std::string& dir) {
  if (dir.empty()) return "";
  std::error_code error;
  // Tested ahead of the creation so that a plain file in the way gets a clear message. The calls
  // taking an error code report through it instead of throwing.
  if (std::filesystem::exists(dir, error) &&
      !std::filesystem::is_directory(dir, error))
    return "--frames " + Quote(dir) + " is not a directory";
  // Makes missing parents too, and a directory that already exists is no error. The code left by
  // the tests above is overwritten here.
  std::filesystem::create_directories(dir, error);
  if (error)
    return "--frames " + Quote(dir) +
           ": cannot create the directory: " + error.message();
  // A file made and removed again: a folder the pictures cannot go to is
  // found now, not at the first picture.
  const std::string probe = dir + "/.zelmaris-replay-probe";
  // Opening with "wb" empties a file that already has this name, and it is removed below, so the
  // name must stay one that nobody else uses.
  std::FILE* file = std::fopen(probe.c_str(), "wb");
  if (!file)
    return "--frames " + Quote(dir) +
           " cannot be written: " + std::strerror(errno);
  std::fclose(file);
  std::remove(probe.c_str());
  return "";
}

std::string OpenSizes(const std::string& name, std::FILE** file) {
  // `*file` is left as it was, so the null pointer that main starts with stays and no sizes are
  // written at exit.
  if (name.empty()) return "";
  *file = std::fopen(name.c_str(), "w");
  // Opened before the game starts, so a bad name stops the tool early. On success the file stays
  // open, and main's WriteSizes writes and closes it.
  if (!*file)
    return "--sizes " + Quote(name) +
           " cannot be written: " + std::strerror(errno);
  return "";
}
