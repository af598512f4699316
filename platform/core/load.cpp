// Loading asset files: the file read (file.cpp), its header checked (the
// BMP's in bmp_header.cpp, the WAV file's chunks here) before the decoder
// sees the bytes, and the report of a failed load.
#include "platform/core/load.h"

#include <cstdint>
#include <iostream>

#include "platform/core/riff.h"

namespace core {

std::int64_t LittleEndian(const std::string& bytes, std::size_t at, int size) {
  const std::uint32_t value = riff::Little(bytes, at, size);
  if (size == 2) return static_cast<std::int16_t>(value);
  return static_cast<std::int32_t>(value);
}

namespace {

// Every chunk of a RIFF WAVE file within the file's bytes, before the
// decoder trusts the sizes (a data chunk that claims gigabytes in a small
// file would have it reserve them), and how long the sound plays: its
// data's bytes over the format's bytes a second.
bool CheckWavChunks(const std::string& bytes, std::int64_t& length_us,
                    std::string& reason) {
  std::int64_t rate = 0, data = 0;
  const bool whole = riff::WalkWavChunks(
      bytes,
      [&](const riff::Chunk& chunk) {
        if (chunk.id == "fmt " && chunk.body.size() >= 12)
          rate = riff::Little(chunk.body, 8, 4);
        if (chunk.id == "data") data = std::int64_t(chunk.body.size());
        return true;
      },
      reason);
  length_us = rate > 0 ? data * 1'000'000 / rate : 0;
  return whole;
}

}  // namespace

void ReportLoadFailure(const std::string& file, const std::string& reason) {
  std::cerr << "zelmaris: cannot load " << file << ": " << reason << std::endl;
}

bool LoadSoundFile(const std::string& file, std::string& bytes,
                   std::int64_t& length_us) {
  std::string reason;
  bool ok = ReadFile(file, bytes, reason) &&
            CheckWavChunks(bytes, length_us, reason) &&
            decode::Wav(bytes, reason);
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
  bool ok = ReadFile(file, bytes, reason) &&
            CheckBmpHeader(bytes, most_pixels, reason) &&
            decode::Bmp(bytes, picture, reason) &&
            WithinLimits(picture, most_pixels, reason);
  if (!ok) ReportLoadFailure(file, reason);
  return ok;
}

}  // namespace core
