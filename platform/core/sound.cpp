// Sound: samples checked and handed to the device, and the channels they
// are started on. Unknown handles still reach the device, with no file
// name, so that a trace shows every call the game made.
#include <vector>

#include "platform/core/core.h"
#include "platform/core/handles.h"
#include "platform/core/load.h"
#include "platform/device.h"
#include "platform/platform.h"

namespace {

struct Sound {
  std::string file;
  int sample = 0;  // the device's id; 0 when it cannot play it
  bool looping = false;
};

core::Handles<Sound>& Sounds() {
  static core::Handles<Sound> sounds;
  return sounds;
}

// The sound each channel was started with: channel c at index c - 1.
std::vector<int>& Channels() {
  static std::vector<int> channels;
  return channels;
}

}  // namespace

int LoadSound(const std::string& file) {
  std::string bytes;
  if (!core::LoadSoundFile(file, bytes)) return 0;
  return Sounds().Add(Sound{file, device::SoundLoad(file, bytes), false});
}

void LoopSound(int sound) {
  if (Sound* found = Sounds().Find(sound)) found->looping = true;
}

int PlaySound(int sound) {
  const Sound* found = Sounds().Find(sound);
  if (!found) {
    device::SoundPlay(0, "", false, 0);
    return 0;
  }
  Channels().push_back(sound);
  int channel = static_cast<int>(Channels().size());
  device::SoundPlay(found->sample, found->file, found->looping, channel);
  return channel;
}

void StopChannel(int channel) {
  const std::vector<int>& channels = Channels();
  bool known = channel >= 1 && channel <= static_cast<int>(channels.size());
  const Sound* found = known ? Sounds().Find(channels[channel - 1]) : nullptr;
  device::SoundStop(found ? found->file : "", found ? channel : 0);
}

void core::FreeSound(int sound) { Sounds().Remove(sound); }
