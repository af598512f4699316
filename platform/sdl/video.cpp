// The video driver. Left to itself SDL tries its drivers in turn and,
// where no display opens, settles on its invisible offscreen one: the game
// would run for ever where nobody sees it. Here the real drivers are tried
// one by one; the virtual ones only when SDL_VIDEODRIVER names them.

#include <string>

#include "platform/sdl/display.h"

namespace {

bool IsVirtual(const char* driver) {
  for (const char* name : {"offscreen", "dummy", "evdev"})
    if (SDL_strcasecmp(driver, name) == 0) return true;
  return false;
}

}  // namespace

namespace sdl {

bool StartVideo() {
  const char* asked = SDL_getenv("SDL_VIDEODRIVER");
  if (asked && *asked) return SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
  std::string reasons;
  for (int i = 0; i < SDL_GetNumVideoDrivers(); ++i) {
    const char* driver = SDL_GetVideoDriver(i);
    if (IsVirtual(driver)) continue;
    SDL_SetHint(SDL_HINT_VIDEODRIVER, driver);
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) == 0) return true;
    reasons += (reasons.empty() ? "" : "; ") + std::string(SDL_GetError());
  }
  SDL_SetHint(SDL_HINT_VIDEODRIVER, nullptr);
  SDL_SetError("no display: %s",
               reasons.empty() ? "no video driver" : reasons.c_str());
  return false;
}

}  // namespace sdl
