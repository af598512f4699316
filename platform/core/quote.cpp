// How the platform's messages about a bad script or demo line show the
// field at fault.
#include "platform/core/core.h"

std::string core::Quoted(std::string_view field) {
  constexpr std::size_t kShown = 40;
  // Appended piece by piece: mingw-w64's g++ 12 wrongly warns
  // (-Wrestrict) about "'" + std::string(...).
  std::string quoted(1, '\'');
  quoted += field.substr(0, kShown);
  if (field.size() > kShown) quoted += "...";
  quoted += '\'';
  return quoted;
}
