// The checks the text readers' targets share: a broken promise aborts,
// naming itself, and a refused text must name one of its lines and say
// what is wrong with it, giving nothing else.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

namespace fuzz {

inline void Require(bool promise, const char* target, const char* what) {
  if (promise) return;
  std::fprintf(stderr, "%s target: broken promise: %s\n", target, what);
  std::abort();
}

// `gave_nothing`: the reader kept nothing of the refused text.
inline void CheckRefusal(const char* target, std::string_view text,
                         bool gave_nothing, const std::string& error,
                         int error_line) {
  std::size_t lines = 1;
  for (char c : text) lines += c == '\n';
  Require(gave_nothing, target, "a refused text gives nothing");
  Require(!error.empty(), target, "a refusal says why");
  Require(error_line >= 1 && static_cast<std::size_t>(error_line) <= lines,
          target, "a refusal names a line of the text");
}

}  // namespace fuzz
