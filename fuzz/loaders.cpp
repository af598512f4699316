// The loader targets. The loaders take a path, so each input is written
// to one scratch file of this process first; every image or sound that
// loads is used the way the game uses it, then released, so a million
// inputs do not pile up in the platform's tables.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "fuzz/device.h"
#include "fuzz/targets.h"
#include "platform/core/core.h"
#include "platform/platform.h"

namespace fuzz {
namespace {

void Require(bool promise, const char* what) {
  if (promise) return;
  std::fprintf(stderr, "fuzz target: broken promise: %s\n", what);
  std::abort();
}

// The scratch file of AsFile, removed as the process ends.
std::string scratch;

void RemoveScratch() { std::remove(scratch.c_str()); }

// The input as a file; the same path for every input of this process.
std::string AsFile(const std::uint8_t* data, std::size_t size) {
  static const std::string path = [] {
    const char* dir = std::getenv("TMPDIR");
    scratch = std::string(dir && *dir ? dir : "/tmp") + "/zelmaris-fuzz-" +
              std::to_string(getpid()) + ".input";
    std::atexit(RemoveScratch);
    return scratch;
  }();
  std::FILE* file = std::fopen(path.c_str(), "wb");
  Require(file != nullptr, "the scratch file opens");
  Require(std::fwrite(data, 1, size, file) == size, "the input is written");
  std::fclose(file);
  return path;
}

// The screen that DrawImage draws on, opened once per process.
void OpenScreen() {
  static const bool opened = [] {
    Graphics(320, 200, 0, 0);
    SetBuffer(BackBuffer());
    return true;
  }();
  (void)opened;
}

// Draws every frame of a loaded image inside, across and outside the
// screen's edges, and tests it against itself; frames past the last and
// the null image draw nothing and never collide.
void UseImage(int image, int frames) {
  OpenScreen();
  constexpr int kAt[][2] = {{0, 0}, {-5, -5}, {316, 196}, {-4000, 9000}};
  for (int frame = -1; frame <= frames; ++frame) {
    for (const auto& at : kAt) {
      DrawImage(image, at[0], at[1], frame);
      ImagesCollide(image, at[0], at[1], frame, image, 2, 3, 0);
    }
  }
  Require(ImagesCollide(image, 0, 0, frames, image, 0, 0, 0) == 0,
          "a frame past the last never collides");
  Require(ImagesCollide(image, 0, 0, 0, 0, 0, 0, 0) == 0,
          "the null image never collides");
}

}  // namespace

int LoadImageInput(const std::uint8_t* data, std::size_t size) {
  int image = LoadImage(AsFile(data, size));
  if (image != 0) {
    UseImage(image, 1);
    core::FreeImage(image);
  }
  return 0;
}

int LoadAnimImageInput(const std::uint8_t* data, std::size_t size) {
  std::string file = AsFile(data, size);
  try {
    int image = LoadAnimImage(file, 8, 8, 0, 2);
    if (image != 0) {
      UseImage(image, 2);
      core::FreeImage(image);
    }
  } catch (const Exited& e) {
    Require(e.status == 1 && e.message == "Not enough frames in bitmap",
            "the only platform error of a load is too few frames");
  }
  return 0;
}

int LoadSoundInput(const std::uint8_t* data, std::size_t size) {
  int sound = LoadSound(AsFile(data, size));
  if (sound != 0) {
    LoopSound(sound);
    int channel = PlaySound(sound);
    Require(channel != 0, "a loaded sound plays on a channel");
    StopChannel(channel);
    StopChannel(channel);
    core::FreeSound(sound);
  }
  return 0;
}

}  // namespace fuzz
