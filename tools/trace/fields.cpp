// Reading a trace record's integers and lists.
#include "tools/trace/fields.h"

#include <cstdlib>
#include <string>

namespace trace {
namespace {

// One row "[a,b,...]" starting at rec[*at]; moves *at past it.
std::optional<std::vector<double>> Row(std::string_view rec, std::size_t* at) {
  if (*at >= rec.size() || rec[*at] != '[') return std::nullopt;
  std::size_t close = rec.find(']', *at);
  if (close == std::string_view::npos) return std::nullopt;
  std::string inner(rec.substr(*at + 1, close - *at - 1));
  std::vector<double> row;
  for (const char* p = inner.c_str(); *p;) {
    char* end = nullptr;
    row.push_back(std::strtod(p, &end));
    if (end == p || (*end != ',' && *end != '\0')) return std::nullopt;
    p = *end ? end + 1 : end;
  }
  *at = close + 1;
  return row;
}

// The field's name as the record writes it, with what follows it:
// appended, since GCC 12 at -O3 takes "\"" + std::string for an
// overlapping copy (a false -Wrestrict).
std::string Key(std::string_view name, std::string_view after) {
  return std::string(1, '"').append(name).append(1, '"').append(after);
}

}  // namespace

std::optional<std::int64_t> Int(std::string_view rec, std::string_view name) {
  const std::string key = Key(name, ":");
  std::size_t at = rec.find(key);
  if (at == std::string_view::npos) return std::nullopt;
  std::string rest(rec.substr(at + key.size(), 24));
  char* end = nullptr;
  long long value = std::strtoll(rest.c_str(), &end, 10);
  if (end == rest.c_str()) return std::nullopt;
  return value;
}

std::optional<Rows> List(std::string_view rec, std::string_view name) {
  const std::string key = Key(name, ":[");
  std::size_t at = rec.find(key);
  if (at == std::string_view::npos) return std::nullopt;
  at += key.size();
  Rows rows;
  while (at < rec.size() && rec[at] != ']') {
    std::optional<std::vector<double>> row = Row(rec, &at);
    if (!row) return std::nullopt;
    rows.push_back(*row);
    if (at < rec.size() && rec[at] == ',') ++at;
  }
  if (at >= rec.size()) return std::nullopt;
  return rows;
}

}  // namespace trace
