// Reading a replay trace record's fields (one JSON object a line, as
// zelmaris-replay writes it) just far enough for the tools and tests that
// look at traces: top-level integers, and record lists as rows of numbers.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace trace {

using Rows = std::vector<std::vector<double>>;  // a list's records' fields

// The integer field `name` of the record; none when it is missing.
std::optional<std::int64_t> Int(std::string_view record, std::string_view name);

// The list field `name`, "[]" or "[[..],[..]]"; none when it is missing
// or malformed.
std::optional<Rows> List(std::string_view record, std::string_view name);

}  // namespace trace
