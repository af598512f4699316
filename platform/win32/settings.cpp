// The Windows program's settings file: %APPDATA%\Zelmaris\settings.txt.
#include "platform/core/settings.h"

#include <cstdlib>
#include <string>

#include "platform/device.h"

namespace {

// "" where Windows names no application data folder.
std::string SettingsPath() {
  const char* appdata = std::getenv("APPDATA");
  if (!appdata || !appdata[0]) return "";
  return std::string(appdata) + "\\Zelmaris\\settings.txt";
}

}  // namespace

namespace device {

core::Stored ReadSettings(std::string& text, std::string& where) {
  where = SettingsPath();
  if (where.empty()) return core::Stored::kMissing;
  std::string reason;
  const core::Stored stored = core::ReadSettingsFile(where, text, reason);
  if (stored == core::Stored::kUnreadable) where = reason;
  return stored;
}

std::string WriteSettings(const std::string& text) {
  const std::string path = SettingsPath();
  return path.empty() ? "" : core::WriteSettingsFile(path, text);
}

}  // namespace device
