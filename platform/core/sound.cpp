// Sound: samples checked and handed to the device, and the channels they
// are started on. Unknown handles still reach the device, with no file
// name, so that a trace shows every call the game made. A channel is kept
// while its sound may still play (a loop until it is stopped); once the
// table holds more than a few, finished ones are dropped, so that the
// game's thousands of shots an hour do not grow it. Each play starts at
// a level that leaves room for the others (volume.h).
#include <algorithm>
#include <climits>
#include <cstdint>
#include <vector>

#include "platform/core/core.h"
#include "platform/core/handles.h"
#include "platform/core/input.h"
#include "platform/core/load.h"
#include "platform/core/volume.h"
#include "platform/device.h"
#include "platform/platform.h"

namespace {

struct Sound {
  std::string file;
  int sample = 0;  // the device's id
  bool looping = false;
  std::int64_t length_us = 0;  // how long one play lasts
  std::int64_t converted = 0;  // its bytes at the mixer's rate
  float peak = 1;              // its loudest sample, of full scale
};

// The bytes all sounds take at the mixer's rate, against
// core::kSoundBudget.
std::int64_t sound_bytes_held = 0;

core::Handles<Sound>& Sounds() {
  static core::Handles<Sound> sounds;
  return sounds;
}

constexpr std::int64_t kForever = INT64_MAX;
constexpr std::size_t kKept = 64;  // finished channels kept for StopChannel

struct Channel {
  int channel = 0;
  int sound = 0;
  std::int64_t ends_us = 0;  // kForever for a loop not yet stopped
  float loudest = 0;         // its level times its sound's peak
};

// Plain globals, which the replay tool's report at exit may still read.
std::vector<Channel> channels;
int last_channel = 0;
std::size_t channels_most = 0;

// The sound's clock: the device's, less the time the sound was held
// while the game stood still.
std::int64_t SoundNow() { return device::Now() - core::StoodStillUs(); }

// A device may start a sound a buffer or so after it was asked to.
constexpr std::int64_t kDeviceLateUs = 50'000;

// What the channels that may still play take of full scale at their
// peaks.
float Taken() {
  const std::int64_t now = SoundNow();
  float taken = 0;
  for (const Channel& c : channels)
    if (c.ends_us > now - kDeviceLateUs) taken += c.loudest;
  return taken;
}

Channel* FindChannel(int channel) {
  for (Channel& c : channels)
    if (c.channel == channel) return &c;
  return nullptr;
}

// A new channel number. Past INT_MAX plays (years of play) the numbers
// start again from 1, long after those channels have finished.
int NewChannel(int sound, std::int64_t ends_us, float loudest) {
  const std::int64_t now = SoundNow();
  if (channels.size() >= kKept)
    std::erase_if(channels,
                  [now](const Channel& c) { return c.ends_us <= now; });
  last_channel = last_channel == INT_MAX ? 1 : last_channel + 1;
  channels.push_back({last_channel, sound, ends_us, loudest});
  channels_most = std::max(channels_most, channels.size());
  return last_channel;
}

}  // namespace

int LoadSound(const std::string& file) {
  std::string bytes;
  std::int64_t length_us = 0, converted = 0;
  if (!core::LoadSoundFile(file, core::kSoundBudget - sound_bytes_held, bytes,
                           length_us, converted))
    return 0;
  const int sample = device::SoundLoad(file, bytes);
  if (sample == 0) {
    core::ReportLoadFailure(file, "the sound device cannot play it");
    return 0;
  }
  sound_bytes_held += converted;
  return Sounds().Add(
      Sound{file, sample, false, length_us, converted, core::WavPeak(bytes)});
}

void LoopSound(int sound) {
  if (Sound* found = Sounds().Find(sound)) found->looping = true;
}

int PlaySound(int sound) {
  const Sound* found = Sounds().Find(sound);
  if (!found) {
    device::SoundPlay(0, "", false, 0, 0);
    return 0;
  }
  const std::int64_t ends_us =
      found->looping ? kForever : SoundNow() + found->length_us;
  const float level = core::StartLevel(found->peak, Taken());
  const int channel = NewChannel(sound, ends_us, level * found->peak);
  device::SoundPlay(found->sample, found->file, found->looping, channel, level);
  return channel;
}

void StopChannel(int channel) {
  Channel* c = channel != 0 ? FindChannel(channel) : nullptr;
  const Sound* found = c ? Sounds().Find(c->sound) : nullptr;
  if (c) c->ends_us = std::min(c->ends_us, SoundNow());
  device::SoundStop(found ? found->file : "", found ? channel : 0);
}

void core::FreeSound(int sound) {
  if (Sound* found = Sounds().Find(sound)) sound_bytes_held -= found->converted;
  Sounds().Remove(sound);
}

std::size_t core::ChannelsHeld() { return channels.size(); }
std::size_t core::ChannelsMost() { return channels_most; }
