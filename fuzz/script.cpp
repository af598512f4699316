// The script parser target: whatever the text, the parser either gives
// events that keep the script's rules, which read back the same when
// written out again, or refuses one line of the text with a reason.
#include "platform/headless/script.h"

#include <string>
#include <string_view>
#include <vector>

#include "fuzz/promises.h"
#include "fuzz/targets.h"

namespace fuzz {
namespace {

using headless::Event;
using headless::EventKind;

void Require(bool promise, const char* what) {
  fuzz::Require(promise, "script", what);
}

bool TakesKey(EventKind kind) {
  return kind == EventKind::kDown || kind == EventKind::kUp;
}

// The events as a script again, keys by number.
std::string Write(const std::vector<Event>& events) {
  constexpr const char* kNames[] = {"down", "up", "close", "blur", "focus"};
  std::string text;
  for (const Event& e : events) {
    text += std::to_string(e.ms) + " " + kNames[static_cast<int>(e.kind)];
    if (TakesKey(e.kind)) text += " " + std::to_string(e.key);
    text += "\n";
  }
  return text;
}

void CheckEvents(const std::vector<Event>& events) {
  std::int64_t previous = 0;
  for (const Event& e : events) {
    Require(e.ms >= previous && e.ms <= headless::kMaxMillis,
            "times never go back and stay in range");
    Require(TakesKey(e.kind) ? e.key >= 1 && e.key <= 255 : e.key == 0,
            "keys are scan codes 1 to 255, on key events only");
    previous = e.ms;
  }
  Require(headless::ParseScript(Write(events)).events == events,
          "written out and read again, the events are the same");
}

}  // namespace

int ScriptInput(const std::uint8_t* data, std::size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  headless::ScriptResult result = headless::ParseScript(text);
  if (result.ok()) {
    CheckEvents(result.events);
    return 0;
  }
  CheckRefusal("script", text, result.events.empty(), result.error,
               result.error_line);
  return 0;
}

}  // namespace fuzz
