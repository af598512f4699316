// RIFF files, as WAV sounds are stored: a 12-byte header naming the
// form (WAVE), then chunks of a four-letter id, a little-endian size and
// a body, one of odd size followed by a pad byte. Used by the platform's
// WAV checks before a decoder trusts the sizes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace riff {

// The unsigned little-endian value of `size` bytes (1 to 4) at `at`.
std::uint32_t Little(std::string_view bytes, std::size_t at, int size);

struct Chunk {
  std::string_view id;    // four characters
  std::string_view body;  // `size` bytes, the pad byte left out
};

// Calls `visit` on each chunk of a WAV file (a RIFF file of form WAVE) in
// file order, until it returns false. False, with the reason, when the
// bytes are not a WAV file or a chunk reached claims more bytes than the
// file holds.
bool WalkWavChunks(std::string_view bytes,
                   const std::function<bool(const Chunk&)>& visit,
                   std::string& reason);

}  // namespace riff
