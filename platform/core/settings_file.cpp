// The settings file of the desktop devices: read whole, and replaced
// whole through a sibling renamed over it, so that a run that fails to
// write leaves the file as it was.
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "platform/core/load.h"
#include "platform/core/move_over.h"
#include "platform/core/settings.h"

namespace core {

Stored ReadSettingsFile(const std::string& path, std::string& text,
                        std::string& where) {
  where = path;
  if (path.empty()) return Stored::kMissing;
  std::error_code error;
  if (!std::filesystem::exists(path, error) && !error) return Stored::kMissing;
  std::string reason;
  if (ReadFile(path, text, reason)) return Stored::kRead;
  where = "cannot read " + path + ": " + reason;
  return Stored::kUnreadable;
}

std::string WriteSettingsFile(const std::string& path,
                              const std::string& text) {
  if (path.empty()) return "";
  const std::filesystem::path file(path);
  std::error_code error;
  std::filesystem::create_directories(file.parent_path(), error);
  const std::string part = path + ".part";
  std::FILE* out = std::fopen(part.c_str(), "wb");
  if (!out)
    return "cannot write the settings " + part + ": " + std::strerror(errno);
  const bool written =
      std::fwrite(text.data(), 1, text.size(), out) == text.size();
  const int saved_errno = errno;
  if (std::fclose(out) != 0 || !written) {
    std::remove(part.c_str());
    return "cannot write the settings " + part + ": " +
           std::strerror(written ? errno : saved_errno);
  }
  std::string reason;
  if (MoveOver(part, path, reason)) return "";
  std::remove(part.c_str());
  return "cannot put the settings in place at " + path + ": " + reason;
}

}  // namespace core
