// The browser's settings: the page's local storage, under one key.
#include "platform/core/settings.h"

#include <emscripten.h>

#include <cstdlib>
#include <string>

#include "platform/device.h"

namespace {

// The stored text in memory of the program's, or null where there is
// none (or the browser keeps no storage for the page).
EM_JS(char*, js_read_settings, (), {
  let text = null;
  try {
    text = localStorage.getItem('zelmaris-settings');
  } catch (error) {
  }
  return text == null ? 0 : stringToNewUTF8(text);
});

EM_JS(int, js_write_settings, (const char* text), {
  try {
    localStorage.setItem('zelmaris-settings', UTF8ToString(text));
    return 1;
  } catch (error) {
    return 0;
  }
});

}  // namespace

namespace device {

core::Stored ReadSettings(std::string& text, std::string& where) {
  where = "the page's settings";
  char* stored = js_read_settings();
  if (!stored) return core::Stored::kMissing;
  text = stored;
  std::free(stored);
  return core::Stored::kRead;
}

std::string WriteSettings(const std::string& text) {
  return js_write_settings(text.c_str())
             ? ""
             : "the browser keeps no settings for the page";
}

}  // namespace device
