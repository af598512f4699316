// The RIFF chunk walk shared by the WAV checks.
#include "platform/core/riff.h"

#include <cstdio>

namespace riff {

std::uint32_t Little(std::string_view bytes, std::size_t at, int size) {
  std::uint32_t value = 0;
  for (int i = size - 1; i >= 0; --i) {
    value = value << 8 | static_cast<std::uint8_t>(bytes[at + i]);
  }
  return value;
}

namespace {

// A chunk's id as a message shows it: quoted when it is four printable
// characters, else byte by byte, never as raw bytes on a terminal.
std::string Shown(std::string_view id) {
  bool printable = true;
  for (char c : id) printable = printable && c >= 0x20 && c < 0x7f;
  // Appended rather than "\"" + std::string: GCC 12 at -O3 warns about
  // that sum (a false -Wrestrict).
  if (printable) return std::string(1, '"').append(id).append(1, '"');
  std::string shown = "of bytes";
  for (char c : id) {
    char hex[8];
    std::snprintf(hex, sizeof hex, " 0x%02x", static_cast<unsigned char>(c));
    shown += hex;
  }
  return shown;
}

}  // namespace

bool WalkWavChunks(std::string_view bytes,
                   const std::function<bool(const Chunk&)>& visit,
                   std::string& reason) {
  if (bytes.size() < 12 || bytes.substr(0, 4) != "RIFF" ||
      bytes.substr(8, 4) != "WAVE") {
    reason = "not a WAV file";
    return false;
  }
  for (std::size_t at = 12; at + 8 <= bytes.size();) {
    const std::string_view id = bytes.substr(at, 4);
    const std::uint32_t size = Little(bytes, at + 4, 4);
    if (size > bytes.size() - (at + 8)) {
      reason = "WAV chunk " + Shown(id) + " runs past the file's end";
      return false;
    }
    if (!visit({id, bytes.substr(at + 8, size)})) return true;
    at += 8 + std::size_t{size} + (size & 1);
  }
  return true;
}

}  // namespace riff
