// Putting a finished file in place of another in one step, so that a
// reader sees the old file or the new one, never a mixture or nothing:
// rename on POSIX, MoveFileExW on Windows, whose rename refuses to
// replace a file.
#include "platform/core/move_over.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#ifdef _WIN32
#include <windows.h>
#endif

namespace core {

#ifdef _WIN32
namespace {

// A path as Windows' own calls take it, from the code page that the C
// library's fopen reads it in (UTF-8 where the program's manifest says
// so).
std::wstring Wide(const std::string& text) {
  const int size = MultiByteToWideChar(CP_ACP, 0, text.c_str(), -1, nullptr, 0);
  std::wstring wide(size > 0 ? static_cast<std::size_t>(size) : 1, L'\0');
  if (size > 0)
    MultiByteToWideChar(CP_ACP, 0, text.c_str(), -1, wide.data(), size);
  wide.pop_back();  // the terminating zero
  return wide;
}

std::string LastError() {
  char text[256] = "";
  FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
                 nullptr, GetLastError(), 0, text, sizeof text, nullptr);
  std::string reason = text;
  while (!reason.empty() && (reason.back() == '\n' || reason.back() == '\r' ||
                             reason.back() == '.'))
    reason.pop_back();
  return reason.empty() ? "error " + std::to_string(GetLastError()) : reason;
}

}  // namespace

bool MoveOver(const std::string& from, const std::string& to,
              std::string& reason) {
  if (MoveFileExW(Wide(from).c_str(), Wide(to).c_str(),
                  MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
    return true;
  reason = LastError();
  return false;
}
#else
bool MoveOver(const std::string& from, const std::string& to,
              std::string& reason) {
  if (std::rename(from.c_str(), to.c_str()) == 0) return true;
  reason = std::strerror(errno);
  return false;
}
#endif

}  // namespace core
