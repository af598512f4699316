// Reading asset files: whole-file reads, the checks of the BMP header's
// size and the WAV file's chunks before the decoder sees the bytes, and the
// report of a failed load.
#include "platform/core/load.h"

#include <cstdint>
#include <fstream>
#include <iostream>

#include "platform/core/riff.h"

namespace core {

namespace {

constexpr std::int64_t kMaxFileBytes = 256 << 20;  // far above any asset
constexpr std::int64_t kMaxSide = 4096;

std::int64_t LittleEndian(const std::string& bytes, std::size_t at, int size) {
  std::uint32_t value = 0;
  for (int i = size - 1; i >= 0; --i) {
    value = value << 8 | static_cast<std::uint8_t>(bytes[at + i]);
  }
  if (size == 2) return static_cast<std::int16_t>(value);
  return static_cast<std::int32_t>(value);
}

// The picture's size as its header gives it, before the decoder trusts
// it. BITMAPCOREHEADER (12 bytes) has 16-bit sizes, the later ones 32-bit
// sizes; a negative height means rows from the top.
bool CheckBmpHeader(const std::string& bytes, std::string& reason) {
  if (bytes.size() < 2 || bytes[0] != 'B' || bytes[1] != 'M') {
    reason = "not a BMP file";
    return false;
  }
  bool core_header = bytes.size() >= 18 && LittleEndian(bytes, 14, 4) == 12;
  int field = core_header ? 2 : 4;
  if (bytes.size() < 18 + 2u * field) {
    reason = "truncated BMP header";
    return false;
  }
  std::int64_t width = LittleEndian(bytes, 18, field);
  std::int64_t height = LittleEndian(bytes, 18 + field, field);
  if (height < 0) height = -height;
  std::string size = std::to_string(width) + " x " + std::to_string(height);
  if (width <= 0 || height == 0) {
    reason = "picture has no pixels (" + size + ")";
  } else if (width > kMaxSide || height > kMaxSide) {
    reason = "picture too large (" + size + ", at most 4096 a side)";
  }
  return reason.empty();
}

// Every chunk of a RIFF WAVE file within the file's bytes, before the
// decoder trusts the sizes: a data chunk that claims gigabytes in a small
// file would have it reserve them.
bool CheckWavChunks(const std::string& bytes, std::string& reason) {
  return riff::WalkWavChunks(
      bytes, [](const riff::Chunk&) { return true; }, reason);
}

}  // namespace

bool ReadFile(const std::string& file, std::string& bytes,
              std::string& reason) {
  std::ifstream in(file, std::ios::binary | std::ios::ate);
  if (!in) {
    reason = "no such file";
    return false;
  }
  std::int64_t size = in.tellg();
  if (size < 0 || size > kMaxFileBytes) {
    reason = size < 0 ? "cannot read the file" : "file too large";
    return false;
  }
  bytes.resize(static_cast<std::size_t>(size));
  in.seekg(0);
  if (!in.read(bytes.data(), size)) {
    reason = "cannot read the file";
    return false;
  }
  return true;
}

void ReportLoadFailure(const std::string& file, const std::string& reason) {
  std::cerr << "zelmaris: cannot load " << file << ": " << reason << std::endl;
}

bool LoadSoundFile(const std::string& file, std::string& bytes) {
  std::string reason;
  bool ok = ReadFile(file, bytes, reason) && CheckWavChunks(bytes, reason) &&
            decode::Wav(bytes, reason);
  if (!ok) ReportLoadFailure(file, reason);
  return ok;
}

bool LoadPicture(const std::string& file, decode::Picture& picture) {
  std::string bytes, reason;
  bool ok = ReadFile(file, bytes, reason) && CheckBmpHeader(bytes, reason) &&
            decode::Bmp(bytes, picture, reason);
  if (!ok) ReportLoadFailure(file, reason);
  return ok;
}

}  // namespace core
