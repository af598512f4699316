// The browser build's WAV check, made before WebAudio decodes a sound:
// a RIFF file of form WAVE whose format chunk, before its data chunk,
// names uncompressed samples that a browser can play.
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/core/riff.h"
#include "platform/decode/decode.h"

namespace decode {
namespace {

using riff::Little;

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

// The format must come before the data; chunks after the data are not read.
bool Wav(const std::string& bytes, std::string& reason) {
  bool have_format = false, have_data = false;
  const bool whole = riff::WalkWavChunks(
      bytes,
      [&](const riff::Chunk& chunk) {
        if (chunk.id == "fmt ") {
          if (!CheckFormat(chunk.body, reason)) return false;
          have_format = true;
        } else if (chunk.id == "data") {
          if (!have_format) reason = "WAV data comes before its format";
          have_data = true;
          return false;
        }
        return true;
      },
      reason);
  if (!whole || !reason.empty()) return false;
  if (!have_data) {
    reason = have_format ? "WAV file has no data" : "WAV file has no format";
  }
  return reason.empty();
}

}  // namespace decode
