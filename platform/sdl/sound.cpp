// Sound through SDL2_mixer: samples decoded from their WAV bytes, played
// on a pool of mixer channels that overlap freely. Without an audio device
// the game plays silently: samples still load (so the game's handles look
// the same) but nothing plays.

#include <SDL_mixer.h>

#include <array>
#include <climits>
#include <cstdint>
#include <vector>

#include "platform/decode/decode.h"
#include "platform/device.h"
#include "platform/sdl/internal.h"

namespace {

constexpr int kChannels = 32;

enum class Audio { kUnopened, kOpen, kSilent };
Audio audio = Audio::kUnopened;

// Sample id n is samples[n - 1]; null while silent.
std::vector<Mix_Chunk*> samples;

// The core's play handle that each mixer channel was last started for,
// and when, counted in starts (the mixer's own clock has ties).
std::array<int, kChannels> channel_play{};
std::array<std::uint64_t, kChannels> channel_start{};
std::uint64_t starts = 0;

void OpenAudio() {
  audio = Audio::kSilent;
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return;
  if (Mix_OpenAudio(decode::kMixerRate, AUDIO_S16SYS, decode::kMixerChannels,
                    1024) != 0) {
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return;
  }
  Mix_AllocateChannels(kChannels);
  audio = Audio::kOpen;
}

// Without a mixer the bytes are still checked, by SDL's own WAV reader.
bool IsWav(SDL_RWops* bytes) {
  SDL_AudioSpec spec;
  Uint8* data = nullptr;
  Uint32 length = 0;
  if (!SDL_LoadWAV_RW(bytes, 0, &spec, &data, &length)) return false;
  SDL_FreeWAV(data);
  return true;
}

// Decodes a WAV file into *chunk (left null while silent); false when the
// bytes are no WAV file. The readers do not close their source on every
// failure, so it is closed here.
bool Decode(const std::string& bytes, Mix_Chunk** chunk) {
  if (bytes.size() > INT_MAX) return false;
  SDL_RWops* rw =
      SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
  if (!rw) return false;
  bool decoded;
  if (audio == Audio::kOpen) {
    *chunk = Mix_LoadWAV_RW(rw, 0);
    decoded = *chunk != nullptr;
  } else {
    decoded = IsWav(rw);
  }
  SDL_RWclose(rw);
  return decoded;
}

// The channel started longest ago, for a sound that finds all busy.
int OldestChannel() {
  int oldest = 0;
  for (int channel = 1; channel < kChannels; ++channel)
    if (channel_start[channel] < channel_start[oldest]) oldest = channel;
  return oldest;
}

// A free channel, or else the oldest one; -1 when the mixer refuses.
int StartChannel(Mix_Chunk* chunk, int loops) {
  int channel = Mix_PlayChannel(-1, chunk, loops);
  if (channel < 0) {
    channel = OldestChannel();
    Mix_HaltChannel(channel);
    channel = Mix_PlayChannel(channel, chunk, loops);
  }
  if (channel >= kChannels) return -1;
  if (channel >= 0) channel_start[channel] = ++starts;
  return channel;
}

}  // namespace

namespace device {

int SoundLoad(const std::string&, const std::string& bytes) {
  if (audio == Audio::kUnopened) OpenAudio();
  Mix_Chunk* chunk = nullptr;
  if (!Decode(bytes, &chunk)) return 0;
  samples.push_back(chunk);
  return static_cast<int>(samples.size());
}

void SoundPlay(int sample, const std::string&, bool loop, int play) {
  if (sample < 1 || sample > static_cast<int>(samples.size())) return;
  Mix_Chunk* chunk = samples[sample - 1];
  if (!chunk) return;
  const int channel = StartChannel(chunk, loop ? -1 : 0);
  if (channel >= 0) channel_play[channel] = play;
}

// A channel that has since been taken by another play is left alone.
void SoundStop(const std::string&, int play) {
  if (audio != Audio::kOpen || play == 0) return;
  for (int channel = 0; channel < kChannels; ++channel) {
    if (channel_play[channel] != play) continue;
    channel_play[channel] = 0;
    if (Mix_Playing(channel)) Mix_HaltChannel(channel);
  }
}

}  // namespace device

namespace sdl {

void CloseSound() {
  if (audio != Audio::kOpen) return;
  Mix_HaltChannel(-1);
  for (Mix_Chunk* chunk : samples) Mix_FreeChunk(chunk);
  samples.clear();
  Mix_CloseAudio();
  audio = Audio::kUnopened;
}

}  // namespace sdl
