// Reading asset files for the image and sound loaders: the file's bytes,
// the checks before decoding, and the one line a failure writes.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

#include "platform/decode/decode.h"

namespace core {

// The pixels that all loaded pictures may hold together: 16 MB of them,
// some hundred times what the game's own assets take.
inline constexpr std::int64_t kPixelBudget = 4 << 20;
// The bytes that all loaded sounds may take together at the mixer's rate
// and frame (decode::kMixerRate, 16-bit stereo): 64 MB, six minutes of
// sound, some two hundred times what the game's own take.
inline constexpr std::int64_t kSoundBudget = 64 << 20;

// The longest side a picture may have.
inline constexpr std::int64_t kMaxPictureSide = 4096;

// Reads a whole regular file of at most 256 MB. False, with the operating
// system's reason (or "not a regular file: a FIFO", "file too large" and
// the like), when it cannot.
bool ReadFile(const std::string& file, std::string& bytes, std::string& reason);
// The same for a stream already open (standard input): all of it, up to
// the same limit.
bool ReadStream(std::FILE* in, std::string& bytes, std::string& reason);

// The little-endian integer of `size` bytes (2 or 4) at `at`, signed.
std::int64_t LittleEndian(const std::string& bytes, std::size_t at, int size);

// Whether a BMP file's headers describe a picture the decoder may read:
// a known kind of header, one plane, a real bit depth and compression, a
// palette and pixel data where they belong, some pixels, at most 4096 a
// side and at most `most_pixels` in all. False, with the reason, if not.
bool CheckBmpHeader(const std::string& bytes, std::int64_t most_pixels,
                    std::string& reason);

// Writes "zelmaris: cannot load FILE: REASON" as one line on standard
// error.
void ReportLoadFailure(const std::string& file, const std::string& reason);

// Reads, checks and decodes a BMP file of at most `most_pixels` pixels.
// On failure reports it and returns false. Used by LoadImage and
// LoadAnimImage.
bool LoadPicture(const std::string& file, std::int64_t most_pixels,
                 decode::Picture& picture);

// Reads a WAV file and checks that it can be played, refusing one whose
// chunks claim more bytes than the file holds or that takes more than
// `most_bytes` once converted to the mixer's rate; `length_us` is how
// long it plays, `converted` its bytes at the mixer's rate. On failure
// reports it and returns false. Used by LoadSound.
bool LoadSoundFile(const std::string& file, std::int64_t most_bytes,
                   std::string& bytes, std::int64_t& length_us,
                   std::int64_t& converted);

}  // namespace core
