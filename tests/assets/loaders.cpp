// Reading the asset files for the tests.
#include "tests/assets/loaders.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "shell/assets.h"

namespace assets_test {

// The list is built on the first call and kept until the program ends, so callers may hold the
// reference.
const std::vector<std::string>& GameFiles() {
  static const std::vector<std::string> files = [] {
    std::vector<std::string> list;
    for (const Asset& asset : GameAssets()) list.push_back(asset.file);
    return list;
  }();
  return files;
}

// Binary mode keeps line-end bytes as they are. A file that did not open puts no characters into
// the stream, which gives the empty result.
std::string ReadBytes(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << file.rdbuf();
  return bytes.str();
}

Image LoadBmp(const std::string& path) {
  Image image;
  SDL_Surface* loaded = SDL_LoadBMP(path.c_str());
  // ASSERT cannot be used in a function that returns a value, so the failure is recorded here and
  // the return is written out.
  EXPECT_NE(loaded, nullptr) << path << ": " << SDL_GetError();
  if (!loaded) return image;
  // One 32-bit format for every source depth lets the loop read a pixel as one integer; the mask
  // then drops the unused top byte.
  SDL_Surface* rgb =
      SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGB888, 0);
  SDL_FreeSurface(loaded);
  EXPECT_NE(rgb, nullptr) << path << ": " << SDL_GetError();
  if (!rgb) return image;
  image.width = rgb->w;
  image.height = rgb->h;
  for (int y = 0; y < rgb->h; ++y) {
    // The pitch counts bytes and may exceed 4 * w, hence the step through a char pointer.
    const auto* row = reinterpret_cast<const std::uint32_t*>(
        static_cast<const char*>(rgb->pixels) + y * rgb->pitch);
    for (int x = 0; x < rgb->w; ++x) image.pixels.push_back(row[x] & 0xffffff);
  }
  SDL_FreeSurface(rgb);
  return image;
}

std::vector<std::int16_t> LoadWav(const std::string& path) {
  SDL_AudioSpec format;
  Uint8* buffer = nullptr;
  Uint32 length = 0;
  const bool loaded =
      SDL_LoadWAV(path.c_str(), &format, &buffer, &length) != nullptr;
  EXPECT_TRUE(loaded) << path << ": " << SDL_GetError();
  if (!loaded) return {};
  EXPECT_EQ(format.freq, 22050) << path;
  EXPECT_EQ(format.format, AUDIO_S16LSB) << path;
  EXPECT_EQ(format.channels, 1) << path;
  // `length` is in bytes, two per sample. The samples are copied out before SDL frees its buffer.
  std::vector<std::int16_t> samples(length / 2);
  SDL_memcpy(samples.data(), buffer, samples.size() * 2);
  SDL_FreeWAV(buffer);
  return samples;
}

}  // namespace assets_test
