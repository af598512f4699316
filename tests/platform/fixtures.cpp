// The helpers of fixtures.h.
#include "tests/platform/fixtures.h"

#include <SDL2/SDL.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>

#include "platform/core/core.h"
#include "platform/core/input.h"
#include "platform/platform.h"
#include "shell/controls.h"
#include "tests/platform/fake_device.h"

namespace fixtures {

namespace {

// The temp folder, removed when the test program ends.
struct TempDir {
  // The process id keeps test programs running side by side out of each other's folders.
  std::filesystem::path path = std::filesystem::temp_directory_path() /
                               ("zelmaris-core-" + std::to_string(getpid()));
  TempDir() { std::filesystem::create_directories(path); }
  ~TempDir() { std::filesystem::remove_all(path); }
};

void PutLittleEndian(std::string& out, std::uint32_t value, int size) {
  // Lowest byte first: 22050 is 0x5622, so size 4 writes 22 56 00 00. Bits above the size are
  // dropped.
  for (int i = 0; i < size; ++i) out.push_back(char(value >> (8 * i)));
}

}  // namespace

std::uint32_t ArtColour(char c) {
  switch (c) {
    case '#':
      return 0xFFFFFF;
    case 'r':
      return 0xFF0000;
    case 'g':
      return 0x00FF00;
    case 'b':
      return 0x0000FF;
    default:
      // Covers '.' and also any letter not listed.
      return 0;
  }
}

std::string TempPath(const std::string& name) {
  // Made on the first call and destroyed at exit, so paths stay usable across tests.
  static TempDir dir;
  return (dir.path / name).string();
}

std::string WriteBmp(const std::string& name, int width, int height,
                     const std::vector<std::uint32_t>& pixels) {
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32,
                                                        SDL_PIXELFORMAT_RGB888);
  if (!surface) throw std::runtime_error(SDL_GetError());
  for (int y = 0; y < height; ++y) {
    // The pitch is in bytes and may include padding, so the row is found before the cast to
    // pixels.
    auto* row = reinterpret_cast<std::uint32_t*>(
        static_cast<std::uint8_t*>(surface->pixels) + y * surface->pitch);
    for (int x = 0; x < width; ++x) row[x] = pixels[y * width + x];
  }
  std::string path = TempPath(name);
  int status = SDL_SaveBMP(surface, path.c_str());
  // Freed before the status is checked, so a failed save does not leak it.
  SDL_FreeSurface(surface);
  if (status != 0) throw std::runtime_error(SDL_GetError());
  return path;
}

std::string WriteBmp(const std::string& name, const Art& art) {
  // Needs at least one row, and rows as long as the first: a shorter one would shift the pixels
  // after it and leave too few.
  int width = int(art[0].size()), height = int(art.size());
  std::vector<std::uint32_t> pixels;
  for (const std::string& row : art) {
    for (char c : row) pixels.push_back(ArtColour(c));
  }
  return WriteBmp(name, width, height, pixels);
}

std::string WriteBytes(const std::string& name, const std::string& bytes) {
  std::string path = TempPath(name);
  // The temporary stream closes at the end of this statement, so the file is complete before its
  // path is returned.
  std::ofstream(path, std::ios::binary) << bytes;
  return path;
}

std::string ReadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  // A file that cannot be opened reads as an empty string.
  return {std::istreambuf_iterator<char>(in), {}};
}

std::string WavBytes() {
  // Eight one-byte samples, about 362 us at 22050 a second. None may be zero, which would end the
  // string early.
  const std::string samples = "\x80\x90\xa0\x90\x80\x70\x60\x70";
  std::string wav = "RIFF";
  // Counts what follows this field: 4 for "WAVE", 24 for the format chunk, 8 for the data header,
  // then the samples, 44 in all.
  PutLittleEndian(wav, 36 + std::uint32_t(samples.size()), 4);
  wav += "WAVEfmt ";
  PutLittleEndian(wav, 16, 4);     // format chunk size
  PutLittleEndian(wav, 1, 2);      // PCM
  PutLittleEndian(wav, 1, 2);      // mono
  PutLittleEndian(wav, 22050, 4);  // samples a second
  PutLittleEndian(wav, 22050, 4);  // bytes a second
  PutLittleEndian(wav, 1, 2);      // bytes a frame
  PutLittleEndian(wav, 8, 2);      // bits a sample
  wav += "data";
  PutLittleEndian(wav, std::uint32_t(samples.size()), 4);
  return wav + samples;
}

std::vector<std::uint32_t> Screen() {
  const std::uint32_t* pixels = core::Pixels();
  return {pixels, pixels + core::Width() * core::Height()};
}

std::uint32_t PixelAt(int x, int y) {
  // Unchecked: x and y must lie on the screen.
  return core::Pixels()[y * core::Width() + x];
}

void CoreTest::SetUp() {
  // Comes first, so whatever Graphics tells the device lands in the new record.
  fake::Reset();
  core::UseControls(GameControls());
  Graphics(320, 200, 0, 0);
  // Drawing state belongs to the core, which fake::Reset does not touch, so colours from an
  // earlier test are replaced here.
  Color(255, 255, 255);
  ClsColor(0, 0, 0);
}

}  // namespace fixtures
