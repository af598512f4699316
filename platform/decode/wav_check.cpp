// The browser build's WAV check, made before WebAudio decodes a sound:
// a RIFF file of form WAVE whose format chunk, before its data chunk,
// names uncompressed samples that a browser can play.
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/decode/decode.h"

namespace decode {
namespace {

std::uint32_t Little(std::string_view bytes, std::size_t at, int size) {
  std::uint32_t value = 0;
  for (int i = size - 1; i >= 0; --i) {
    value = value << 8 | static_cast<std::uint8_t>(bytes[at + i]);
  }
  return value;
}

constexpr std::uint32_t kPcm = 1, kFloat = 3, kExtensible = 0xFFFE;

// The "fmt " chunk's body: format tag, channels, rate, ..., bits.
bool CheckFormat(std::string_view chunk, std::string& reason) {
  if (chunk.size() < 16) {
    reason = "WAV format chunk too short";
    return false;
  }
  const std::uint32_t tag = Little(chunk, 0, 2), bits = Little(chunk, 14, 2);
  const bool pcm = (tag == kPcm || tag == kExtensible) &&
                   (bits == 8 || bits == 16 || bits == 24 || bits == 32);
  const bool floats = tag == kFloat && (bits == 32 || bits == 64);
  if (!pcm && !floats) {
    reason = "WAV samples of format " + std::to_string(tag) + " with " +
             std::to_string(bits) + " bits cannot be played";
  } else if (Little(chunk, 2, 2) == 0 || Little(chunk, 4, 4) == 0) {
    reason = "WAV format gives no channels or no sample rate";
  }
  return reason.empty();
}

}  // namespace

// Chunks are walked in order; one of odd size is followed by a pad byte.
bool Wav(const std::string& file_bytes, std::string& reason) {
  const std::string_view bytes = file_bytes;
  if (bytes.size() < 12 || bytes.substr(0, 4) != "RIFF" ||
      bytes.substr(8, 4) != "WAVE") {
    reason = "not a WAV file";
    return false;
  }
  bool have_format = false;
  for (std::size_t at = 12; at + 8 <= bytes.size();) {
    const std::string_view id = bytes.substr(at, 4);
    const std::uint32_t size = Little(bytes, at + 4, 4);
    if (size > bytes.size() - (at + 8)) {
      reason = "WAV chunk \"" + std::string(id) + "\" runs past the file's end";
      return false;
    }
    if (id == "fmt ") {
      if (!CheckFormat(bytes.substr(at + 8, size), reason)) return false;
      have_format = true;
    } else if (id == "data") {
      if (!have_format) reason = "WAV data comes before its format";
      return have_format;
    }
    at += 8 + std::size_t{size} + (size & 1);
  }
  reason = have_format ? "WAV file has no data" : "WAV file has no format";
  return false;
}

}  // namespace decode
