// Saving pictures as BMP files through SDL2, which writes a 24-bit file
// for a surface without an alpha channel.
#include "platform/headless/frames.h"

#include <SDL.h>

#include <cstdio>

namespace headless {

std::string PictureFile(const std::string& dir, std::int64_t number) {
  char name[40];
  std::snprintf(name, sizeof name, "/picture-%06lld.bmp",
                static_cast<long long>(number));
  return dir + name;
}

std::string SavePicture(const std::string& dir, std::int64_t number,
                        const std::uint32_t* pixels, int width, int height) {
  if (!pixels) return "no picture to save";
  // SDL only reads the pixels, though its signature takes them writable.
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(
      const_cast<std::uint32_t*>(pixels), width, height, 32, width * 4,
      SDL_PIXELFORMAT_RGB888);
  if (!surface) return SDL_GetError();
  std::string file = PictureFile(dir, number);
  int saved = SDL_SaveBMP(surface, file.c_str());
  SDL_FreeSurface(surface);
  if (saved != 0) return "Unable to write " + file + ": " + SDL_GetError();
  return "";
}

}  // namespace headless
