// The demo reader target: whatever the text, the reader either gives
// lines that keep the demo's rules, which read back the same when
// written out again, or refuses one line of the text with a reason.
#include "platform/core/demo.h"

#include <string>
#include <string_view>

#include "fuzz/promises.h"
#include "fuzz/targets.h"

namespace fuzz {
namespace {

void Require(bool promise, const char* what) {
  fuzz::Require(promise, "demo", what);
}

bool IsKey(demo::Kind kind) {
  return kind == demo::Kind::kDown || kind == demo::Kind::kUp;
}

void CheckLines(const std::vector<demo::Line>& lines) {
  std::int64_t previous = 0;
  std::string text = std::string(demo::kHeader) + "\n";
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const demo::Line& line = lines[i];
    Require(line.us >= previous, "times never go back");
    Require(!IsKey(line.kind) || (line.value >= 1 && line.value <= 255),
            "keys are scan codes 1 to 255");
    Require(i + 1 == lines.size() || (line.kind != demo::Kind::kEnd &&
                                      line.kind != demo::Kind::kClose),
            "nothing follows an end or a close");
    previous = line.us;
    text += demo::Format(line);
  }
  Require(demo::Parse(text).lines == lines,
          "written out and read again, the lines are the same");
}

}  // namespace

int DemoInput(const std::uint8_t* data, std::size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  demo::Parsed parsed = demo::Parse(text);
  if (parsed.ok()) {
    CheckLines(parsed.lines);
    return 0;
  }
  CheckRefusal("demo", text, parsed.lines.empty(), parsed.error,
               parsed.error_line);
  return 0;
}

}  // namespace fuzz
