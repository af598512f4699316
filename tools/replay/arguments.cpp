// Reading the replay tool's command line and its script file.
#include "tools/replay/arguments.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string_view>

#include "platform/core/core.h"
#include "platform/core/load.h"

namespace {

constexpr const char* kUsage =
    "usage: zelmaris-replay [--until MS] [--quiet] [--frames DIR] "
    "[--every N] [--sizes FILE] [--record FILE] SCRIPT | --demo FILE";

constexpr const char* kOptionHelp =
    "Runs the game without a window from SCRIPT (or - for standard input),\n"
    "a line an event: TIME down|up KEY, or TIME close|blur|focus, TIME in\n"
    "milliseconds; writes a trace, a JSON line a picture or sound, to\n"
    "standard output.\n"
    "  --until MS    stop at MS milliseconds (default: 5000 after the last "
    "event)\n"
    "  --quiet       write only the end record\n"
    "  --frames DIR  also write each picture as DIR/picture-NNNNNN.bmp\n"
    "  --every N     with --frames, only the pictures numbered N, 2N, ...\n"
    "  --demo FILE   replay a demo of zelmaris --record in place of SCRIPT,\n"
    "                checking every picture (exit 3 at one that differs)\n"
    "  --sizes FILE  at the end, write the platform's channel table size\n"
    "                (now and at most) to FILE, for soak runs\n"
    "  --record FILE record the run from SCRIPT as a demo into FILE\n"
    "  --help, -h    show this help and exit\n"
    "  --version     show the version and exit\n"
    "It reads bmp/ and wav/ from the working directory, else from beside\n"
    "itself, else from the installed data folder, as the game does.\n";

std::string Quote(std::string_view text) { return core::QuotedName(text); }

bool TakesValue(std::string_view arg) {
  return arg == "--until" || arg == "--frames" || arg == "--every" ||
         arg == "--demo" || arg == "--sizes" || arg == "--record";
}

// More pictures than a year of play shows.
constexpr std::int64_t kMostPictures = headless::kMaxMillis / 16;

// An option that takes a value, with its value.
std::string SetOption(std::string_view name, std::string_view value,
                      Invocation* invocation) {
  if (name == "--frames") {
    invocation->options.frames_dir = value;
    return value.empty() ? "--frames needs a directory name" : "";
  }
  if (name == "--demo" || name == "--record" || name == "--sizes") {
    (name == "--demo"     ? invocation->demo
     : name == "--record" ? invocation->record
                          : invocation->sizes_file) = value;
    return value.empty() ? std::string(name) + " needs a file name" : "";
  }
  std::int64_t number = 0;
  std::string what =
      name == "--every"
          ? headless::ParseWhole(value, kMostPictures, "pictures", &number)
          : headless::ParseMillis(value, &number);
  if (!what.empty()) return std::string(name) + " " + Quote(value) + " " + what;
  if (name == "--every" && number < 1)
    return "--every " + Quote(value) + " must be 1 or more";
  if (name == "--every") invocation->options.every = number;
  if (name == "--until") invocation->until_ms = number;
  return "";
}

// The whole of a file, or of standard input for "-", through the checks
// the assets pass (a regular file, a size limit); `what` names it.
std::string ReadAll(const std::string& name, std::string* text,
                    const char* what = "script") {
  std::string reason;
  const bool read = name == "-" ? core::ReadStream(stdin, *text, reason)
                                : core::ReadFile(name, *text, reason);
  if (read) return "";
  return std::string("cannot read ") + what + " " + core::QuotedName(name) +
         ": " + reason;
}

// The file's name as the messages give it.
std::string Shown(const std::string& name) {
  return name == "-" ? "<stdin>" : name;
}

// A demo in place of the script: read whole and checked before the game
// runs, it has no end of its own but the one recorded.
std::string LoadDemo(Invocation* invocation) {
  std::string text;
  std::string what = ReadAll(invocation->demo, &text, "demo");
  if (!what.empty()) return what;
  demo::Parsed parsed = demo::Parse(text);
  if (!parsed.ok())
    return Shown(invocation->demo) + ":" + std::to_string(parsed.error_line) +
           ": " + parsed.error;
  invocation->demo_lines = std::move(parsed.lines);
  invocation->options.until_ms =
      invocation->until_ms.value_or(headless::kMaxMillis);
  return "";
}

}  // namespace

std::string ParseArguments(int argc, char** argv, Invocation* invocation) {
  bool have_script = false;
  for (int i = 1; i < argc; ++i) {
    std::string_view arg = argv[i];
    if (arg == "--help" || arg == "-h" || arg == "--version") {
      invocation->request = arg == "--version" ? Invocation::Request::kVersion
                                               : Invocation::Request::kHelp;
      return "";
    }
    if (arg == "--quiet") {
      invocation->options.quiet = true;
    } else if (TakesValue(arg)) {
      if (i + 1 == argc) return std::string(arg) + " needs a value; " + kUsage;
      std::string what = SetOption(arg, argv[++i], invocation);
      if (!what.empty()) return what;
    } else if (arg.size() > 1 && arg[0] == '-') {
      return "unknown option " + Quote(arg) + "; " + kUsage;
    } else if (have_script) {
      return "more than one script: " + Quote(invocation->script) + " and " +
             Quote(arg);
    } else {
      invocation->script = arg;
      have_script = true;
    }
  }
  if (have_script && !invocation->demo.empty())
    return "a script and a demo: " + Quote(invocation->script) +
           " and --demo " + Quote(invocation->demo) + "; give one";
  if (!have_script && invocation->demo.empty())
    return std::string("no script given; ") + kUsage;
  if (!invocation->record.empty() && !invocation->demo.empty())
    return "--record and --demo: a demo is recorded from a script";
  return "";
}

std::string Usage() { return std::string(kUsage) + "\n" + kOptionHelp; }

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
  invocation->options.until_ms = invocation->until_ms.value_or(
      headless::DefaultUntil(invocation->options.events));
  return "";
}

std::string PrepareFrames(const std::string& dir) {
  if (dir.empty()) return "";
  std::error_code error;
  if (std::filesystem::exists(dir, error) &&
      !std::filesystem::is_directory(dir, error))
    return "--frames " + Quote(dir) + " is not a directory";
  std::filesystem::create_directories(dir, error);
  if (error)
    return "--frames " + Quote(dir) +
           ": cannot create the directory: " + error.message();
  // A file made and removed again: a folder the pictures cannot go to is
  // found now, not at the first picture.
  const std::string probe = dir + "/.zelmaris-replay-probe";
  std::FILE* file = std::fopen(probe.c_str(), "wb");
  if (!file)
    return "--frames " + Quote(dir) +
           " cannot be written: " + std::strerror(errno);
  std::fclose(file);
  std::remove(probe.c_str());
  return "";
}

std::string OpenSizes(const std::string& name, std::FILE** file) {
  if (name.empty()) return "";
  *file = std::fopen(name.c_str(), "w");
  if (!*file)
    return "--sizes " + Quote(name) +
           " cannot be written: " + std::strerror(errno);
  return "";
}
