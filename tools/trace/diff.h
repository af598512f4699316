// Comparing two replay traces record by record, to say what first differs
// in terms of the game: which picture, and which of its fields. Used by
// zelmaris-tracediff, which the golden tests run when a trace changes.
#pragma once

#include <istream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace trace {

// A record's top-level fields in order: each name with its value's text
// as written ("3", "\"0a1b...\"", "[[1,2],[3,4]]"). Empty when the line
// is not one flat object of the trace's form.
std::vector<std::pair<std::string, std::string>> Fields(std::string_view rec);

// "" when the traces are the same line for line. Otherwise a few lines:
// the first line that differs, by its picture number when it is a
// picture, then each field that differs there with both values (a list
// by its first differing record), at most `most` of them.
std::string FirstDifference(std::istream& expected, std::istream& actual,
                            int most = 8);

}  // namespace trace
