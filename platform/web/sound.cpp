// The web device's sound: each sample is decoded once by WebAudio, and
// each play is a buffer source of its own, so that plays overlap freely.
#include "platform/device.h"
#include "platform/web/page.h"

namespace device {

int SoundLoad(const std::string&, const std::string& bytes) {
  return web::LoadSample(bytes);
}

void SoundPlay(int sample, const std::string&, bool loop, int play,
               float level) {
  web::StartSample(sample, loop, play, level);
}

void SoundVolume(float volume) { web::SetVolume(volume); }

void SoundStop(const std::string&, int play) { web::StopSample(play); }

void SoundHold(bool hold) { web::HoldSound(hold); }

}  // namespace device
