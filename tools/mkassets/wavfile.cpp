// A plain RIFF WAVE writer: one chunk of format, one of 16-bit samples.
#include <fstream>

#include "tools/mkassets/sound.h"

namespace mkassets {
namespace {

// RIFF numbers are little-endian whatever the machine.
void Put(std::string* bytes, std::uint32_t value, int size) {
  for (int i = 0; i < size; ++i) bytes->push_back(char(value >> (8 * i)));
}

}  // namespace

bool SaveWav(const std::vector<std::int16_t>& samples, const std::string& path,
             std::string* error) {
  const std::uint32_t data_size = samples.size() * 2;
  std::string bytes = "RIFF";
  Put(&bytes, 36 + data_size, 4);
  bytes += "WAVEfmt ";
  Put(&bytes, 16, 4);               // size of the format chunk
  Put(&bytes, 1, 2);                // PCM
  Put(&bytes, 1, 2);                // mono
  Put(&bytes, kSampleRate, 4);      // samples per second
  Put(&bytes, kSampleRate * 2, 4);  // bytes per second
  Put(&bytes, 2, 2);                // bytes per sample
  Put(&bytes, 16, 2);               // bits per sample
  bytes += "data";
  Put(&bytes, data_size, 4);
  for (std::int16_t sample : samples)
    Put(&bytes, static_cast<std::uint16_t>(sample), 2);
  std::ofstream file(path, std::ios::binary);
  file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  if (!file) *error = "cannot write " + path;
  return static_cast<bool>(file);
}

}  // namespace mkassets
