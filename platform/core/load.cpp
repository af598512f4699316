// Loading asset files: the file read (file.cpp), its header checked (the
// BMP's in bmp_header.cpp, the WAV file's chunks here) before the decoder
// sees the bytes, and the report of a failed load.
#include "platform/core/load.h"

#include <cstdint>
#include <iostream>

#include "platform/core/asset_folder.h"
#include "platform/core/riff.h"

namespace core {

std::int64_t LittleEndian(const std::string& bytes, std::size_t at, int size) {
  const std::uint32_t value = riff::Little(bytes, at, size);
  if (size == 2) return static_cast<std::int16_t>(value);
  return static_cast<std::int32_t>(value);
}

namespace {

// What the chunks of a WAV file say of its sound.
struct WavSize {
  std::int64_t length_us = 0;  // how long it plays
  std::int64_t converted = 0;  // its bytes at the mixer's rate
};

// Every chunk of a RIFF WAVE file within the file's bytes, before the
// decoder trusts the sizes (a data chunk that claims gigabytes in a small
// file would have it reserve them); how long the sound plays (its data's
// bytes over the format's bytes a second) and how many bytes it takes
// once the mixer has converted it to its own rate (its sample frames,
// times the mixer's rate over the file's, times the mixer's frame).
bool CheckWavChunks(const std::string& bytes, WavSize& size,
                    std::string& reason) {
  std::int64_t byte_rate = 0, rate = 0, frame = 0, data = 0;
  const bool whole = riff::WalkWavChunks(
      bytes,
      [&](const riff::Chunk& chunk) {
        if (chunk.id == "fmt " && chunk.body.size() >= 14) {
          rate = riff::Little(chunk.body, 4, 4);
          byte_rate = riff::Little(chunk.body, 8, 4);
          frame = riff::Little(chunk.body, 12, 2);
        }
        if (chunk.id == "data") data = std::int64_t(chunk.body.size());
        return true;
      },
      reason);
  size.length_us = byte_rate > 0 ? data * 1'000'000 / byte_rate : 0;
  const std::int64_t frames = frame > 0 ? data / frame : 0;
  size.converted = rate > 0 ? (frames * decode::kMixerRate + rate - 1) / rate *
                                  decode::kMixerChannels * 2
                            : 0;
  return whole;
}

// Checked before the mixer converts it: a file of a kilobyte at 1 Hz
// becomes hundreds of megabytes at the mixer's rate.
bool WithinSoundBudget(const WavSize& size, std::int64_t most_bytes,
                       std::string& reason) {
  if (size.converted <= most_bytes) return true;
  reason = "sound of " + std::to_string(size.converted) +
           " bytes at the mixer's rate is more than the " +
           std::to_string(most_bytes) + " left of the " +
           std::to_string(kSoundBudget) + "-byte budget for all sounds";
  return false;
}

}  // namespace

void ReportLoadFailure(const std::string& file, const std::string& reason) {
  std::cerr << "zelmaris: cannot load " << file << ": " << reason << std::endl;
}

bool LoadSoundFile(const std::string& file, std::int64_t most_bytes,
                   std::string& bytes, std::int64_t& length_us,
                   std::int64_t& converted) {
  std::string reason;
  WavSize size;
  bool ok = ReadFile(AssetPath(file), bytes, reason) &&
            CheckWavChunks(bytes, size, reason) &&
            WithinSoundBudget(size, most_bytes, reason) &&
            decode::Wav(bytes, reason);
  length_us = size.length_us;
  converted = size.converted;
  if (!ok) ReportLoadFailure(file, reason);
  return ok;
}

namespace {

// What the decoder made of the file, held to the same limits as its
// headers: a decoder that read a field otherwise than the check must not
// spend pixels that the budget does not have.
bool WithinLimits(const decode::Picture& picture, std::int64_t most_pixels,
                  std::string& reason) {
  const std::int64_t pixels = std::int64_t{picture.width} * picture.height;
  if (picture.width <= kMaxPictureSide && picture.height <= kMaxPictureSide &&
      pixels <= most_pixels)
    return true;
  reason = "decoded as " + std::to_string(picture.width) + " x " +
           std::to_string(picture.height) +
           " pixels, more than its headers were allowed";
  return false;
}

}  // namespace

bool LoadPicture(const std::string& file, std::int64_t most_pixels,
                 decode::Picture& picture) {
  std::string bytes, reason;
  bool ok = ReadFile(AssetPath(file), bytes, reason) &&
            CheckBmpHeader(bytes, most_pixels, reason) &&
            decode::Bmp(bytes, picture, reason) &&
            WithinLimits(picture, most_pixels, reason);
  if (!ok) ReportLoadFailure(file, reason);
  return ok;
}

}  // namespace core
