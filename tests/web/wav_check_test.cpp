// The browser build's WAV check, on small files built chunk by chunk.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "platform/decode/decode.h"

namespace {

// Appends the low byte first: the cast keeps the lowest eight bits of each shift, so Little(22050,
// 2), 0x5622, gives 0x22 then 0x56. A size above 4 would shift a 32-bit value by its full width,
// which C++ leaves undefined.
std::string Little(std::uint32_t value, int size) {
  std::string bytes;
  for (int i = 0; i < size; ++i) bytes += static_cast<char>(value >> 8 * i);
  return bytes;
}

// The size field counts the body only, not the zero that pads an odd one: "abc" gets the size 3
// but takes 4 + 4 + 3 + 1 = 12 bytes.
std::string Chunk(const std::string& id, const std::string& body) {
  std::string chunk = id + Little(static_cast<std::uint32_t>(body.size()), 4);
  chunk += body;
  if (body.size() % 2) chunk += '\0';
  return chunk;
}

// The byte rate and the block size are worked out from the other arguments: 22050 Hz, mono, 16
// bits gives 44100 and 2, in a body of 16 bytes.
std::string Format(int tag, int channels, int rate, int bits) {
  return Chunk("fmt ", Little(tag, 2) + Little(channels, 2) + Little(rate, 4) +
                           Little(rate * channels * bits / 8, 4) +
                           Little(channels * bits / 8, 2) + Little(bits, 2));
}

// The RIFF size leaves out the first eight bytes, so it is the four of the form plus the chunks.
std::string Riff(const std::string& chunks, const std::string& form = "WAVE") {
  return "RIFF" + Little(static_cast<std::uint32_t>(4 + chunks.size()), 4) +
         form + chunks;
}

// Eight bytes is an even length, so no padding follows and a file ending in this chunk ends in a
// sample byte.
const std::string kData = Chunk("data", std::string(8, '\x10'));

TEST(WebWavCheck, AcceptsPlayableFiles) {
  const struct {
    const char* what;
    std::string bytes;
  } cases[] = {
      {"16-bit mono PCM", Riff(Format(1, 1, 22050, 16) + kData)},
      {"8-bit stereo PCM", Riff(Format(1, 2, 11025, 8) + kData)},
      {"32-bit float", Riff(Format(3, 1, 44100, 32) + kData)},
      {"an odd-sized chunk first, padded",
       Riff(Chunk("LIST", "abc") + Format(1, 1, 8000, 16) + kData)},
      {"an empty data chunk", Riff(Format(1, 1, 8000, 16) + Chunk("data", ""))},
  };
  for (const auto& c : cases) {
    std::string reason;
    EXPECT_TRUE(decode::Wav(c.bytes, reason)) << c.what << ": " << reason;
  }
}

TEST(WebWavCheck, RefusesFilesItCannotPlayWithAReason) {
  const std::string format = Format(1, 1, 22050, 16);
  // A playable file, from which one case below cuts the last byte: the data chunk then still
  // claims eight bytes with seven left.
  const std::string riff = Riff(format + kData);
  const struct {
    const char* what;
    std::string bytes;
    // Only a fragment of the expected message, looked for anywhere in it, so the words around it
    // are free to change.
    const char* reason;
  } cases[] = {
      {"nothing", "", "not a WAV file"},
      {"another RIFF form", Riff(format + kData, "AVI "), "not a WAV file"},
      {"no data", Riff(format), "no data"},
      {"no format", Riff(kData), "before its format"},
      {"a chunk past the end", riff.substr(0, riff.size() - 1), "past"},
      {"a short format", Riff(Chunk("fmt ", "12345678") + kData), "too short"},
      {"ADPCM", Riff(Format(2, 1, 22050, 4) + kData), "format 2 with 4 bits"},
      {"12-bit PCM", Riff(Format(1, 1, 22050, 12) + kData), "12 bits"},
      {"no channels", Riff(Format(1, 0, 22050, 16) + kData), "no channels"},
      {"no rate", Riff(Format(1, 1, 0, 16) + kData), "no sample rate"},
  };
  for (const auto& c : cases) {
    std::string reason;
    EXPECT_FALSE(decode::Wav(c.bytes, reason)) << c.what;
    EXPECT_NE(reason.find(c.reason), std::string::npos)
        << c.what << ": " << reason;
  }
}

}  // namespace
