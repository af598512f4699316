// How the platform's messages show a value from outside (a field of a
// bad script or demo line, a file name, an argument): in single quotes,
// with its control bytes spelt out, so that no escape sequence reaches
// the terminal and no NUL cuts the message short, and cut short, so that
// a huge value gives a line of sensible length.
#include <cstdio>

#include "platform/core/core.h"

namespace {

std::string QuotedUpTo(std::string_view value, std::size_t shown) {
  // Appended piece by piece: mingw-w64's g++ 12 wrongly warns
  // (-Wrestrict) about "'" + std::string(...).
  std::string quoted(1, '\'');
  for (char c : value.substr(0, shown)) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x20 || byte == 0x7f) {
      char escape[8];
      std::snprintf(escape, sizeof escape, "\\x%02x", byte);
      quoted += escape;
    } else {
      quoted += c;
    }
  }
  if (value.size() > shown) quoted += "...";
  quoted += '\'';
  return quoted;
}

}  // namespace

std::string core::Quoted(std::string_view field) {
  return QuotedUpTo(field, 40);
}

std::string core::QuotedName(std::string_view value) {
  return QuotedUpTo(value, 160);
}
