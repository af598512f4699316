// Reading the input script: splitting it into lines, each line into blank
// separated fields, and each field into a time, an event or a key.
#include "platform/headless/script.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <utility>

#include "platform/controls.h"
#include "platform/core/core.h"
#include "platform/core/input.h"

namespace headless {
namespace {

struct EventName {
  std::string_view name;
  EventKind kind;
};
constexpr EventName kEventNames[] = {{"down", EventKind::kDown},
                                     {"up", EventKind::kUp},
                                     {"close", EventKind::kClose},
                                     {"blur", EventKind::kBlur},
                                     {"focus", EventKind::kFocus}};

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

using core::Quoted;

// The bytes of the UTF-8 character at `at` (or of the one byte, when it
// starts none), in hex, and its name when it is one that hides in text.
std::string NameNonAscii(std::string_view line, std::size_t at) {
  const unsigned char lead = static_cast<unsigned char>(line[at]);
  std::size_t size = lead >= 0xf0 ? 4 : lead >= 0xe0 ? 3 : lead >= 0xc0 ? 2 : 1;
  const std::string_view bytes = line.substr(at, size);
  std::string text = "non-ASCII character";
  for (char c : bytes) {
    char hex[8];
    std::snprintf(hex, sizeof hex, " 0x%02x", static_cast<unsigned char>(c));
    text += hex;
  }
  if (bytes == "\xef\xbb\xbf") text += " (a UTF-8 byte-order mark)";
  if (bytes == "\xc2\xa0") text += " (a no-break space)";
  return text + " in column " + std::to_string(at + 1);
}

// The first byte of an event line past ASCII, named by its bytes: a script
// is plain ASCII, and what an editor slips in cannot be seen.
std::string CheckAscii(std::string_view line) {
  for (std::size_t i = 0; i < line.size(); ++i)
    if (static_cast<unsigned char>(line[i]) >= 0x80)
      return NameNonAscii(line, i);
  return "";
}

// The first control character of a line, if any, named by its byte and
// column; tabs are blanks and pass.
std::string CheckCharacters(std::string_view line) {
  for (std::size_t i = 0; i < line.size(); ++i) {
    unsigned char c = static_cast<unsigned char>(line[i]);
    if ((c < 0x20 && c != '\t') || c == 0x7f) {
      char text[64];
      std::snprintf(text, sizeof text, "control character 0x%02x in column %zu",
                    c, i + 1);
      return text;
    }
  }
  return "";
}

// Up to four blank-separated fields: the fourth only shows that there
// are too many.
std::vector<std::string_view> SplitFields(std::string_view line) {
  std::vector<std::string_view> fields;
  std::size_t i = 0;
  while (fields.size() < 4) {
    while (i < line.size() && IsBlank(line[i])) ++i;
    if (i == line.size()) break;
    std::size_t start = i;
    while (i < line.size() && !IsBlank(line[i])) ++i;
    fields.push_back(line.substr(start, i - start));
  }
  return fields;
}

std::string Lower(std::string_view name) {
  std::string lower(name);
  for (char& c : lower) c = static_cast<char>(std::tolower(c));
  return lower;
}

// The names a script may give a key: the controls' keys pressed alone,
// in lower case ("a", "left", "enter"), each once.
std::vector<std::pair<std::string, int>> ScriptKeyNames() {
  std::vector<std::pair<std::string, int>> names;
  for (const controls::Action& action : core::Controls())
    for (const controls::Key& key : action.keys) {
      if (key.code == 0 || key.alt) continue;
      std::pair<std::string, int> name{Lower(controls::NameOfKey(key)),
                                       key.code};
      if (std::find(names.begin(), names.end(), name) == names.end())
        names.push_back(name);
    }
  return names;
}

// "1 to 255, a, left, ... or f11", for the message of an unknown key.
std::string KnownKeys() {
  std::string known = "1 to 255";
  const auto names = ScriptKeyNames();
  for (std::size_t i = 0; i < names.size(); ++i)
    known += (i + 1 == names.size() ? " or " : ", ") + names[i].first;
  return known;
}

// A key by scan code in decimal (1 to 255) or by name; 0 when neither.
int ParseKey(std::string_view field) {
  for (const auto& [name, code] : ScriptKeyNames())
    if (field == name) return code;
  if (field.empty()) return 0;
  int code = 0;
  for (char c : field) {
    if (c < '0' || c > '9') return 0;
    code = code * 10 + (c - '0');
    if (code > 255) return 0;
  }
  return code;
}

bool TakesKey(EventKind kind) {
  return kind == EventKind::kDown || kind == EventKind::kUp;
}

// The event and key fields of a line, after its time.
std::string ParseAction(const std::vector<std::string_view>& fields,
                        Event* event) {
  if (fields.size() < 2) return "missing event after the time";
  const EventName* name = nullptr;
  for (const EventName& e : kEventNames)
    if (fields[1] == e.name) name = &e;
  if (!name)
    return "unknown event " + Quoted(fields[1]) +
           " (down, up, close, blur or focus)";
  event->kind = name->kind;
  std::string said = Quoted(name->name);
  if (!TakesKey(name->kind)) {
    if (fields.size() > 2)
      return said + " takes no key, yet " + Quoted(fields[2]) + " follows it";
    return "";
  }
  if (fields.size() < 3) return said + " needs a key";
  event->key = ParseKey(fields[2]);
  if (event->key == 0)
    return "unknown key " + Quoted(fields[2]) + " (" + KnownKeys() + ")";
  if (fields.size() > 3)
    return "unexpected " + Quoted(fields[3]) + " after the key";
  return "";
}

// The event of a line that is neither blank nor a comment, whose time
// may not be before `previous_ms`. Returns what is wrong, or "".
std::string ParseEvent(const std::vector<std::string_view>& fields,
                       std::int64_t previous_ms, Event* event) {
  std::string what = ParseMillis(fields[0], &event->ms);
  if (!what.empty()) return "time " + Quoted(fields[0]) + " " + what;
  if (event->ms < previous_ms)
    return "time " + std::to_string(event->ms) +
           " is before the time of the event above, " +
           std::to_string(previous_ms);
  return ParseAction(fields, event);
}

// One line: appends its event, if it has one. Returns what is wrong, or "".
std::string ParseLine(std::string_view line, std::vector<Event>* events) {
  if (line.size() > kMaxLineLength)
    return "line longer than " + std::to_string(kMaxLineLength) + " characters";
  std::string what = CheckCharacters(line);
  if (!what.empty()) return what;
  if (!line.empty() && line[0] == '#') return "";
  what = CheckAscii(line);
  if (!what.empty()) return what;
  std::vector<std::string_view> fields = SplitFields(line);
  if (fields.empty()) return "";
  Event event{};
  what = ParseEvent(fields, events->empty() ? 0 : events->back().ms, &event);
  if (what.empty()) events->push_back(event);
  return what;
}

}  // namespace

std::string ParseWhole(std::string_view field, std::int64_t most,
                       std::string_view unit, std::int64_t* value) {
  if (field.empty()) return "is empty";
  std::int64_t number = 0;
  for (char c : field) {
    if (c < '0' || c > '9')
      return "is not a whole number of " + std::string(unit);
    number = number * 10 + (c - '0');
    if (number > most)
      return "is more than " + std::to_string(most) + " " + std::string(unit);
  }
  *value = number;
  return "";
}

std::string ParseMillis(std::string_view field, std::int64_t* ms) {
  return ParseWhole(field, kMaxMillis, "milliseconds (a year)", ms);
}

ScriptResult ParseScript(std::string_view text) {
  ScriptResult result;
  int number = 0;
  while (!text.empty()) {
    std::size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    ++number;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    std::string what = ParseLine(line, &result.events);
    if (!what.empty()) {
      result.events.clear();
      result.error_line = number;
      result.error = what;
      return result;
    }
  }
  return result;
}

}  // namespace headless
