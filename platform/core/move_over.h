// Replacing a file by a finished one in a single step (move_over.cpp).
#pragma once

#include <string>

namespace core {

// Moves the file `from` over `to` (which may exist) at once. False, with
// the operating system's reason, when it cannot.
bool MoveOver(const std::string& from, const std::string& to,
              std::string& reason);

}  // namespace core
