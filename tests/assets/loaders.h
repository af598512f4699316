// What the asset tests read: whole files, and BMP and WAV files decoded by
// SDL, as the game's platform decodes them.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace assets_test {

// The files the game loads (shell/assets.h), relative to the repository's
// root, in load order.
const std::vector<std::string>& GameFiles();

// The file's bytes; empty when it cannot be read.
std::string ReadBytes(const std::string& path);

// Pixels as 0xRRGGBB, row by row; 0 is black, the transparent colour.
struct Image {
  int width = 0;
  int height = 0;
  std::vector<std::uint32_t> pixels;
  std::uint32_t At(int x, int y) const { return pixels[y * width + x]; }
};

// Decodes a BMP with SDL_LoadBMP. A file SDL cannot read gives an image of
// no pixels and fails the calling test.
Image LoadBmp(const std::string& path);

// Samples of a 16-bit mono WAV at 22050 Hz, decoded by SDL_LoadWAV. Any
// other format, or a file SDL cannot read, fails the calling test.
std::vector<std::int16_t> LoadWav(const std::string& path);

}  // namespace assets_test
