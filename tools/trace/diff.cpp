// What first differs between two traces, field by field.
#include "tools/trace/diff.h"

#include <algorithm>

namespace trace {
namespace {

using FieldList = std::vector<std::pair<std::string, std::string>>;

// The end of the value that starts at rec[at]: past its closing quote or
// bracket, or at the next comma or brace of the top level.
std::size_t ValueEnd(std::string_view rec, std::size_t at) {
  // A string value ends one past the next quote, so commas, brackets and braces inside it are
  // never counted. With no closing quote the result is npos, which Fields treats as a malformed
  // record.
  if (at < rec.size() && rec[at] == '"') {
    std::size_t close = rec.find('"', at + 1);
    return close == std::string_view::npos ? close : close + 1;
  }
  // Depth counts open brackets, so in "[[1,2],[3,4]]," only the final comma, back at depth 0, ends
  // the value.
  int depth = 0;
  for (; at < rec.size(); ++at) {
    char c = rec[at];
    if (c == '[') ++depth;
    // A closing bracket that was never opened makes the value malformed.
    if (c == ']' && --depth < 0) return std::string_view::npos;
    if (depth == 0 && (c == ',' || c == '}')) return at;
  }
  return std::string_view::npos;
}

// The elements of a list's text "[a,b,...]", each as written.
std::vector<std::string> Elements(std::string_view list) {
  std::vector<std::string> out;
  if (list.size() < 2 || list.front() != '[') return out;
  // Dropping the outer brackets puts the commas between elements at depth 0: "[1,2],[3,4]" splits
  // at its middle comma into "[1,2]" and "[3,4]".
  std::string_view inner = list.substr(1, list.size() - 2);
  int depth = 0;
  std::size_t from = 0;
  for (std::size_t at = 0; at < inner.size(); ++at) {
    if (inner[at] == '[') ++depth;
    if (inner[at] == ']') --depth;
    if (depth == 0 && inner[at] == ',') {
      out.emplace_back(inner.substr(from, at - from));
      from = at + 1;
    }
  }
  // The last element has no comma after it, so it is added here. The check keeps "[]" at no
  // elements instead of one empty one.
  if (!inner.empty()) out.emplace_back(inner.substr(from));
  return out;
}

std::string Shorten(const std::string& text) {
  constexpr std::size_t kShown = 60;
  if (text.size() <= kShown) return text;
  return text.substr(0, kShown) + "...";
}

// "name: expected -> actual", a list by its first differing element.
std::string FieldChange(const std::string& name, const std::string& expected,
                        const std::string& actual) {
  if (expected.starts_with('[') && actual.starts_with('[')) {
    std::vector<std::string> e = Elements(expected), a = Elements(actual);
    // Stops at the first unequal element, or at the shorter list's length when one list begins
    // with the whole of the other. For [[1,2],[3,4]] against [[1,2]] it stops at 1, giving "[1]:
    // [3,4] -> none (2 -> 1 records)".
    std::size_t i = 0;
    while (i < e.size() && i < a.size() && e[i] == a[i]) ++i;
    std::string counts = e.size() == a.size()
                             ? ""
                             : " (" + std::to_string(e.size()) + " -> " +
                                   std::to_string(a.size()) + " records)";
    std::string at = name + "[" + std::to_string(i) + "]: ";
    return at + (i < e.size() ? e[i] : "none") + " -> " +
           (i < a.size() ? a[i] : "none") + counts;
  }
  return name + ": " + Shorten(expected) + " -> " + Shorten(actual);
}

// The line's heading: its number, and its picture number and time.
std::string Heading(std::size_t line, const FieldList& fields) {
  std::string heading = "line " + std::to_string(line);
  // Goes by position: the picture number must be the first field and the time the second, or they
  // are left out.
  if (!fields.empty() && fields[0].first == "picture") {
    heading += ", picture " + fields[0].second;
    if (fields.size() > 1 && fields[1].first == "t")
      heading += " (t " + fields[1].second + " us)";
  }
  return heading;
}

std::string LineDifference(std::size_t line, const std::string& expected,
                           const std::string& actual, int most) {
  FieldList e = Fields(expected), a = Fields(actual);
  // The sizes are compared first because std::equal takes its length from e alone and would
  // otherwise read past a shorter a. Names must also match in order, since the loop below pairs
  // fields by index.
  bool same_names =
      e.size() == a.size() && std::equal(e.begin(), e.end(), a.begin(),
                                         [](const auto& x, const auto& y) {
                                           return x.first == y.first;
                                         });
  if (!same_names) {
    return Heading(line, e) +
           ": records of another kind\n  expected: " + Shorten(expected) +
           "\n  actual:   " + Shorten(actual) + "\n";
  }
  std::string changes;
  int count = 0;
  for (std::size_t i = 0; i < e.size(); ++i) {
    if (e[i].second == a[i].second) continue;
    // Counting goes on past the limit so that the heading gives the full total: with 11 changes
    // and a limit of 8, eight are listed and "and 3 more" follows.
    if (++count <= most)
      changes +=
          "  " + FieldChange(e[i].first, e[i].second, a[i].second) + "\n";
  }
  std::string more =
      count > most ? "  and " + std::to_string(count - most) + " more\n" : "";
  return Heading(line, e) + ": " + std::to_string(count) +
         (count == 1 ? " field differs" : " fields differ") +
         " (expected -> actual)\n" + changes + more;
}

}  // namespace

FieldList Fields(std::string_view rec) {
  FieldList fields;
  if (rec.size() < 2 || rec.front() != '{' || rec.back() != '}') return {};
  // The bound leaves out the closing brace, so "{}" gives no fields.
  for (std::size_t at = 1; at < rec.size() - 1;) {
    if (rec[at] != '"') return {};
    std::size_t close = rec.find("\":", at + 1);
    if (close == std::string_view::npos) return {};
    std::size_t end = ValueEnd(rec, close + 2);
    // Also guards the read of rec[end] below.
    if (end == std::string_view::npos || end >= rec.size()) return {};
    fields.emplace_back(rec.substr(at + 1, close - at - 1),
                        rec.substr(close + 2, end - close - 2));
    // Steps over a comma to the next name. At the closing brace it stays put, which ends the loop;
    // anything else fails the quote check on the next pass.
    at = end + (rec[end] == ',' ? 1 : 0);
  }
  return fields;
}

std::string FirstDifference(std::istream& expected, std::istream& actual,
                            int most) {
  std::string e, a;
  for (std::size_t line = 1;; ++line) {
    // Both streams are read on every pass, even if one has ended, to keep the lines paired.
    bool more_e = static_cast<bool>(std::getline(expected, e));
    bool more_a = static_cast<bool>(std::getline(actual, a));
    if (!more_e && !more_a) return "";
    if (more_e != more_a) {
      const std::string& left = more_e ? e : a;
      return "line " + std::to_string(line) + ": the " +
             (more_e ? "actual" : "expected") +
             " trace has ended; the other goes on with\n  " + Shorten(left) +
             "\n";
    }
    // Records are split into fields only here, at the first unequal pair; equal lines cost just a
    // string comparison.
    if (e != a) return LineDifference(line, e, a, most);
  }
}

}  // namespace trace
