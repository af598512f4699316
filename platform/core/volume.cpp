// The volume, mute, and the levels sounds start at.
#include "platform/core/volume.h"

#include <algorithm>
#include <charconv>
#include <cstdlib>

#include "platform/core/riff.h"
#include "platform/device.h"

namespace core {
namespace {

// Keeps the volume and mute, passes them to the device as one level, and works out how loud a
// sound may start. Both setters store first and then call Tell, so the device follows each change.
// WavPeak finds a sound's loudest sample, which StartLevel weighs against what other sounds take.
int volume = 100;
bool muted = false;

// Mute sends 0 but leaves `volume` alone, so unmuting brings 80 back as 0.8.
void Tell() { device::SoundVolume(muted ? 0.0f : volume / 100.0f); }

// The largest magnitude of 8-bit (unsigned) or 16-bit PCM samples.
float PcmPeak(std::string_view data, int bits) {
  int most = 0;
  if (bits == 8) {
    for (char c : data)
      most = std::max(most, std::abs(int(static_cast<unsigned char>(c)) - 128));
    return most / 128.0f;
  }
  for (std::size_t at = 0; at + 1 < data.size(); at += 2) {
    const auto sample = static_cast<std::int16_t>(riff::Little(data, at, 2));
    // Widened to int before abs: -32768 gives 32768, which int16_t cannot hold, and so a peak of
    // exactly 1.
    most = std::max(most, std::abs(int(sample)));
  }
  return most / 32768.0f;
}

}  // namespace

void SetVolume(int percent) {
  volume = std::clamp(percent, 0, 100);
  Tell();
}

int Volume() { return volume; }

void SetMuted(bool mute) {
  muted = mute;
  Tell();
}

bool Muted() { return muted; }

std::string SetVolumeOption(std::string_view value) {
  int percent = -1;
  const char* end = value.data() + value.size();
  auto [stop, error] = std::from_chars(value.data(), end, percent);
  if (error != std::errc() || stop != end || percent < 0 || percent > 100)
    return "--volume '" + std::string(value) +
           "' is not a whole number from 0 to 100";
  SetVolume(percent);
  return "";
}

float WavPeak(std::string_view bytes) {
  int format = 0, bits = 0;
  // Stays at full scale for data that is not 8 or 16-bit PCM or comes before its fmt chunk.
  float peak = 1.0f;
  std::string reason;
  riff::WalkWavChunks(
      bytes,
      [&](const riff::Chunk& chunk) {
        if (chunk.id == "fmt " && chunk.body.size() >= 16) {
          format = static_cast<int>(riff::Little(chunk.body, 0, 2));
          bits = static_cast<int>(riff::Little(chunk.body, 14, 2));
        }
        if (chunk.id == "data" && format == 1 && (bits == 8 || bits == 16))
          peak = PcmPeak(chunk.body, bits);
        return true;
      },
      reason);
  return peak;
}

float StartLevel(float peak, float taken) {
  if (peak <= 0) return kSoundLevel;
  // With 0.25 of room and a peak of 0.5 the level is at most 0.5, so level times peak fits the
  // room.
  const float room = std::max(kFullScale - taken, 0.0f);
  return std::min(kSoundLevel, room / peak);
}

}  // namespace core
