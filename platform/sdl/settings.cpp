// The desktop's settings file: $XDG_CONFIG_HOME/zelmaris/settings, or
// ~/.config/zelmaris/settings where that is not set; and the display's
// settings taken before the command line, which may ask otherwise.
#include "platform/core/settings.h"

#include <cstdlib>
#include <string>

#include "platform/device.h"
#include "platform/sdl/options.h"

namespace {

// "" where neither variable names a folder.
std::string SettingsPath() {
  const char* config = std::getenv("XDG_CONFIG_HOME");
  if (config && config[0] == '/')
    return std::string(config) + "/zelmaris/settings";
  const char* home = std::getenv("HOME");
  if (home && home[0] == '/')
    return std::string(home) + "/.config/zelmaris/settings";
  return "";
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

namespace sdl {

void TakeSettings() {
  const core::Settings& settings = core::LoadedSettings();
  if (settings.window) display_options.windowed = *settings.window;
  if (settings.scale) display_options.scale = *settings.scale;
  if (settings.width && settings.height) {
    display_options.width = *settings.width;
    display_options.height = *settings.height;
  }
}

}  // namespace sdl
