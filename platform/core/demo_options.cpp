// The demo options of the desktop programs' command lines: --record FILE
// and --play FILE, refused together. The recording starts only once the
// whole command line has been read: a run that only answers --help, or
// ends at a bad option, touches no file.
#include <utility>

#include "platform/core/core.h"
#include "platform/core/demo.h"
#include "platform/core/demo_hooks.h"
#include "platform/core/load.h"

namespace demo {
namespace {

std::string record_file;  // --record's, until the recording starts

}  // namespace

std::string TakeOption(std::string_view name, const std::string& file) {
  if (!record_file.empty() || Recording() || Playing())
    return "one demo at a time: --record or --play, once";
  if (file.empty()) return std::string(name) + " needs a file name";
  if (name == "--record") {
    record_file = file;
    return "";
  }
  std::string text, reason;
  if (!core::ReadFile(file, text, reason))
    return "cannot read the demo " + core::QuotedName(file) + ": " + reason;
  Parsed parsed = Parse(text);
  if (!parsed.ok())
    return file + ":" + std::to_string(parsed.error_line) + ": " + parsed.error;
  StartPlaying(std::move(parsed.lines));
  return "";
}

std::string StartRecordingOption() {
  if (record_file.empty()) return "";
  return StartRecording(std::exchange(record_file, ""));
}

}  // namespace demo
