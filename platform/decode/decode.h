// Decoding of the asset files' formats: the only place the platform core
// meets a codec. Each build links one decoder library that implements
// these two functions: SDL2's (sdl_decode.cpp) on the desktop, the
// browser's and the project's own (web_decode.cpp, bmp_decode.cpp,
// wav_check.cpp) in the page, Windows Imaging Component's (wic_decode.cpp,
// with the same wav_check.cpp) in the Windows programs, and the project's
// own (own_decode.cpp, wav_check.cpp) in the replay tool built for other
// CPUs.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace decode {

struct Picture {
  int width = 0;
  int height = 0;
  std::vector<std::uint32_t> pixels;  // 0x00RRGGBB, row by row from the top
};

// Decodes the bytes of a BMP file. False, with the reason, when they are
// not a picture it can read.
bool Bmp(const std::string& bytes, Picture& picture, std::string& reason);

// The project's own BMP decoder (bmp_decode.cpp): the Bmp of the builds
// that have no SDL (own_decode.cpp), held to SDL's by the host's tests.
bool OwnBmp(const std::string& bytes, Picture& picture, std::string& reason);

// Whether the bytes hold a WAV file that can be played: on the desktop,
// one that the mixer can convert to what it plays. False, with the
// reason, when not.
bool Wav(const std::string& bytes, std::string& reason);

// What the desktop's mixer plays (platform/sdl/sound.cpp): every sound is
// converted to this rate and number of channels, 16-bit.
inline constexpr int kMixerRate = 44100;
inline constexpr int kMixerChannels = 2;

}  // namespace decode
