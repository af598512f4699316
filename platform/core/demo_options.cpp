// The demo options of the desktop programs' command lines: --record FILE
// and --play FILE, refused together.
#include "platform/core/demo.h"
#include "platform/core/demo_hooks.h"
#include "platform/core/load.h"

namespace demo {

std::string TakeOption(std::string_view name, const std::string& file) {
  if (Recording() || Playing())
    return "one demo at a time: --record or --play, once";
  if (file.empty()) return std::string(name) + " needs a file name";
  if (name == "--record") return StartRecording(file);
  std::string text, reason;
  if (!core::ReadFile(file, text, reason))
    return "cannot read the demo '" + file + "': " + reason;
  Parsed parsed = Parse(text);
  if (!parsed.ok())
    return file + ":" + std::to_string(parsed.error_line) + ": " + parsed.error;
  StartPlaying(std::move(parsed.lines));
  return "";
}

}  // namespace demo
