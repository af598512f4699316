// Shared helpers of the platform core's tests: a fresh 320 x 200 screen on
// the fake device before each test, and fixture files (BMP pictures drawn
// as text art, WAV and raw bytes) written at run time into a temp folder.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace fixtures {

// Text art: one string a row; '.' is black, '#' white, 'r' 'g' 'b' red,
// green and blue.
using Art = std::vector<std::string>;

std::uint32_t ArtColour(char c);

// A path inside this run's temp folder.
std::string TempPath(const std::string& name);

// Writes a picture with SDL_SaveBMP_RW and returns its path.
std::string WriteBmp(const std::string& name, int width, int height,
                     const std::vector<std::uint32_t>& pixels);
std::string WriteBmp(const std::string& name, const Art& art);

// Writes bytes as they are and returns the path.
std::string WriteBytes(const std::string& name, const std::string& bytes);
std::string ReadBytes(const std::string& path);

// A small valid WAV file: mono, 8-bit, a few samples.
std::string WavBytes();

// The back buffer, copied.
std::vector<std::uint32_t> Screen();
std::uint32_t PixelAt(int x, int y);

// Each test starts on the fake device with a fresh black 320 x 200
// buffer, drawing colour white and clear colour black.
class CoreTest : public testing::Test {
 protected:
  void SetUp() override;
};

}  // namespace fixtures
