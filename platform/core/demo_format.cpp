// The demo's text: a versioned first line, then one event a line, "TIME
// KIND [VALUES]", written by Format and read back, checked, by Parse.
#include <array>
#include <cstdio>

#include "platform/core/core.h"
#include "platform/core/demo.h"

namespace demo {
namespace {

// Reads and writes the text of demos around one table that gives each kind its word and its number
// of values. Parse cuts the text into lines and checks the first as the header; the others go
// through ParseLine, ParseEvent and ParseValues, which return "" or a message. The first message
// ends the reading, and the events read so far are dropped. Format writes what ParseValues reads,
// so a change to a kind's values has to be made in the table and in both of them.
struct KindName {
  Kind kind;
  std::string_view name;
  int values;  // fields after the kind
};
// ParseEvent checks the field count against this table before ParseValues indexes the fields, so a
// count here must cover every value read there.
constexpr std::array<KindName, 11> kKinds = {{{Kind::kDown, "down", 2},
                                              {Kind::kUp, "up", 2},
                                              {Kind::kWait, "wait", 1},
                                              {Kind::kDelay, "delay", 1},
                                              {Kind::kPicture, "picture", 2},
                                              {Kind::kBlur, "blur", 0},
                                              {Kind::kFocus, "focus", 0},
                                              {Kind::kPause, "pause", 0},
                                              {Kind::kResume, "resume", 0},
                                              {Kind::kClose, "close", 0},
                                              {Kind::kEnd, "end", 0}}};

// Large enough for a thousand years in microseconds, small enough never
// to overflow.
constexpr std::int64_t kLargest = 999'999'999'999'999'999;
// The fastest timer ticks every millisecond; a demo played back may come
// this late to a line (demo_play.cpp) before its claims are weighed.
constexpr std::int64_t kFastestTickUs = 1000;
constexpr std::int64_t kLateUs = 100'000;
// One more than the longest good line has: time, kind and two values.
constexpr std::size_t kMaxFields = 5;

const KindName* Find(std::string_view name) {
  for (const KindName& k : kKinds)
    if (k.name == name) return &k;
  return nullptr;
}

// Blank-separated fields; one more than kMaxFields only shows that
// there are too many.
std::vector<std::string_view> Fields(std::string_view line) {
  std::vector<std::string_view> fields;
  std::size_t i = 0;
  while (fields.size() <= kMaxFields) {
    while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
    // Blanks at the end of the line lead here, so they make no empty field.
    if (i == line.size()) break;
    std::size_t start = i;
    while (i < line.size() && line[i] != ' ' && line[i] != '\t') ++i;
    fields.push_back(line.substr(start, i - start));
  }
  return fields;
}

// A whole number from 0 to `most` in decimal digits only.
bool Number(std::string_view field, std::int64_t most, std::int64_t* value) {
  // Eighteen digits stay below 10^18, which an int64 holds, so the loop cannot overflow. Leading
  // zeros pass but signs do not. The value may be partly written when this fails.
  if (field.empty() || field.size() > 18) return false;
  *value = 0;
  for (char c : field) {
    if (c < '0' || c > '9') return false;
    *value = *value * 10 + (c - '0');
  }
  return *value <= most;
}

// Sixteen lower-case hex digits.
bool Hash(std::string_view field, std::uint64_t* hash) {
  // Sixteen digits of four bits fill the 64 exactly, so the shifts lose nothing.
  if (field.size() != 16) return false;
  *hash = 0;
  for (char c : field) {
    int digit = c >= '0' && c <= '9'   ? c - '0'
                : c >= 'a' && c <= 'f' ? c - 'a' + 10
                                       : -1;
    if (digit < 0) return false;
    *hash = *hash << 4 | static_cast<std::uint64_t>(digit);
  }
  return true;
}

using core::Quoted;

// A wait of more ticks than any timer counts from start-up to its time:
// a demo that would have the game catch up for hours.
std::string ClaimedTooMuch(const Line& line) {
  // At 2,000,000 us this allows (2,000,000 + 100,000) / 1000 + 1 = 2101 ticks; at time 0, 101.
  const std::int64_t most = (line.us + kLateUs) / kFastestTickUs + 1;
  if (line.kind == Kind::kWait && line.value > most)
    return "a wait of " + std::to_string(line.value) + " ticks at " +
           std::to_string(line.us) + " us: no timer counts more than " +
           std::to_string(most) + " by then";
  return "";
}

// The values after the kind, by kind.
std::string ParseValues(const std::vector<std::string_view>& f, Line* line) {
  switch (line->kind) {
    case Kind::kDown:
    case Kind::kUp:
      if (!Number(f[2], 255, &line->value) || line->value < 1)
        return "key " + Quoted(f[2]) + " is not a scan code from 1 to 255";
      if (!Number(f[3], kLargest, &line->query))
        return "query " + Quoted(f[3]) + " is not a whole number";
      return "";
    case Kind::kWait:
    case Kind::kDelay:
      if (!Number(f[2], kLargest, &line->value))
        return Quoted(f[2]) + " is not a whole number";
      // A delay passes through here too, but the limit weighs waits alone.
      return ClaimedTooMuch(*line);
    case Kind::kPicture:
      if (!Hash(f[2], &line->hash))
        return "hash " + Quoted(f[2]) + " is not 16 lower-case hex digits";
      // The bound is the line's own time, which ParseEvent has stored by now: a Flip that ended at
      // 500 us may have taken 500 but not 501, or it would have begun before start-up.
      if (!Number(f[3], line->us, &line->value))
        return "wait " + Quoted(f[3]) +
               " is not a whole number of microseconds up to the time";
      return "";
    default:
      return "";
  }
}

// One event line, not before `previous_us`. Returns what is wrong, or "".
std::string ParseEvent(const std::vector<std::string_view>& f,
                       std::int64_t previous_us, Line* line) {
  if (!Number(f[0], kLargest, &line->us))
    return "time " + Quoted(f[0]) + " is not a whole number of microseconds";
  // Equal times are fine: several events may share a microsecond.
  if (line->us < previous_us)
    return "time " + std::to_string(line->us) +
           " is before the time of the event above, " +
           std::to_string(previous_us);
  if (f.size() < 2) return "missing event after the time";
  const KindName* kind = Find(f[1]);
  if (!kind) return "unknown event " + Quoted(f[1]);
  line->kind = kind->kind;
  if (f.size() != 2 + static_cast<std::size_t>(kind->values))
    return Quoted(kind->name) + " takes " + std::to_string(kind->values) +
           " values, not " + std::to_string(f.size() - 2);
  return ParseValues(f, line);
}

std::string ParseHeader(std::string_view line) {
  // This is the one way to pass. The tests below just choose the message that tells best what is
  // wrong.
  if (line == kHeader) return "";
  constexpr std::string_view kBom = "\xef\xbb\xbf";
  if (line.starts_with(kBom))
    return "the file begins with a UTF-8 byte-order mark (0xef 0xbb 0xbf): "
           "a demo is plain ASCII";
  std::string_view trimmed = line;
  while (!trimmed.empty() && (trimmed.back() == ' ' || trimmed.back() == '\t'))
    trimmed.remove_suffix(1);
  if (trimmed == kHeader)
    return "blanks after '" + std::string(kHeader) + "' on the first line";
  constexpr std::string_view kName = "zelmaris-demo ";
  // "zelmaris-demo 2" ends here, told as version '2' where this program reads 1.
  if (line.substr(0, kName.size()) == kName)
    return "demo version " + Quoted(line.substr(kName.size())) +
           " is not one this program reads (" +
           std::string(kHeader.substr(kName.size())) + ")";
  return "not a demo: the first line is not '" + std::string(kHeader) + "'";
}

// Line `number`, after the first: appends its event, if it has one.
std::string ParseLine(std::string_view text, int number, Parsed* demo) {
  if (text.size() > 200) return "line longer than 200 characters";
  std::vector<std::string_view> fields = Fields(text);
  // Blank lines and comments are skipped before the check for a last event, so they may follow
  // "close" or "end". A '#' counts only as the first character; after a blank it is read as a bad
  // time.
  if (fields.empty() || text[0] == '#') return "";
  std::vector<Line>& lines = demo->lines;
  if (!lines.empty() &&
      (lines.back().kind == Kind::kClose || lines.back().kind == Kind::kEnd))
    return "an event after the demo's last, '" +
           std::string(Name(lines.back().kind)) + "'";
  Line line;
  line.number = number;
  std::string what =
      ParseEvent(fields, lines.empty() ? 0 : lines.back().us, &line);
  if (what.empty()) lines.push_back(line);
  return what;
}

}  // namespace

std::string_view Name(Kind kind) {
  for (const KindName& k : kKinds)
    if (k.kind == kind) return k.name;
  return "?";
}

Parsed Parse(std::string_view text) {
  if (text.empty()) return Parsed{{}, 1, "an empty file: not a demo"};
  Parsed demo;
  int number = 0;
  while (!text.empty() || number == 0) {
    std::size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    ++number;
    // Lets a file with CR LF line ends be read like one with plain line feeds.
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    // Tested before the content, because a cut line can still look good: "wait 120" cut to "wait
    // 12" would be taken as another event.
    std::string what = end == std::string_view::npos
                           ? "cut off: the last line has no line feed"
                       : number == 1 ? ParseHeader(line)
                                     : ParseLine(line, number, &demo);
    if (!what.empty()) return Parsed{{}, number, what};
  }
  return demo;
}

std::string Format(const Line& line) {
  std::string text = std::to_string(line.us);
  text += ' ';
  text += Name(line.kind);
  char hex[17];
  switch (line.kind) {
    case Kind::kDown:
    case Kind::kUp:
      text +=
          ' ' + std::to_string(line.value) + ' ' + std::to_string(line.query);
      break;
    case Kind::kWait:
    case Kind::kDelay:
      text += ' ' + std::to_string(line.value);
      break;
    case Kind::kPicture:
      // Padded with zeros to the sixteen lower-case digits that Hash insists on; the buffer has
      // one byte more for the terminator.
      std::snprintf(hex, sizeof hex, "%016llx",
                    static_cast<unsigned long long>(line.hash));
      text += ' ';
      text += hex;
      text += ' ' + std::to_string(line.value);
      break;
    default:
      break;
  }
  return text + '\n';
}

}  // namespace demo
