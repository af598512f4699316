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
  return core::ReadSettingsFile(SettingsPath(), text, where);
}

std::string WriteSettings(const std::string& text) {
  return core::WriteSettingsFile(SettingsPath(), text);
}

}  // namespace device
