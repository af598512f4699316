// Sound through SDL2_mixer: samples decoded from their WAV bytes, played
// on a pool of mixer channels that overlap freely. The mixer is kept off
// the way to the first picture: a sample is checked by SDL's own WAV
// reader when loaded and its bytes kept; once the first picture is shown
// a thread of the device's own loads the mixer's library, opens the audio
// device and decodes the samples, and the first play waits for it.
// Without the mixer's library or an audio device the game plays
// silently: samples still load (so the game's handles look the same) but
// nothing plays.

#include <array>
#include <climits>
#include <cstdint>
#include <vector>

#include "platform/decode/decode.h"
#include "platform/device.h"
#include "platform/sdl/internal.h"
#include "platform/sdl/mixer.h"

namespace {

constexpr int kChannels = 32;
// Frames the mixer fills at a time: 512 at 44.1 kHz is 11.6 ms, as long
// as a sound that a key started may wait for the mixer's next fill (1024
// would be twice that), with the mixer's thread woken about 90 times a
// second.
constexpr int kMixerFrames = 512;

enum class Audio { kUnopened, kOpening, kOpen, kSilent };
Audio audio = Audio::kUnopened;
const sdl::Mixer* mixer = nullptr;
SDL_Thread* opener = nullptr;  // a plain pointer: no join forced at exit

// Until the mixer opens, sample id n is kept[n - 1], its WAV bytes; from
// then on samples[n - 1], the mixer's sample, null while silent.
std::vector<std::string> kept;
std::vector<Mix_Chunk*> samples;

// The core's play handle that each mixer channel was last started for,
// and when, counted in starts (the mixer's own clock has ties).
std::array<int, kChannels> channel_play{};
std::array<std::uint64_t, kChannels> channel_start{};
std::uint64_t starts = 0;
// Each channel's level, and the volume (sound.h's device::SoundVolume).
std::array<float, kChannels> channel_level{};
float volume = 1;

// Whether the bytes hold a WAV file that SDL's reader, the mixer's own
// for WAV files, takes. The readers do not close their source on every
// failure, so it is closed here.
bool IsWav(const std::string& bytes) {
  if (bytes.size() > INT_MAX) return false;
  SDL_RWops* rw =
      SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
  if (!rw) return false;
  SDL_AudioSpec spec;
  Uint8* data = nullptr;
  Uint32 length = 0;
  const bool wav = SDL_LoadWAV_RW(rw, 0, &spec, &data, &length) != nullptr;
  if (wav) SDL_FreeWAV(data);
  SDL_RWclose(rw);
  return wav;
}

// The mixer's sample of checked WAV bytes; null where it cannot convert
// them, and that sample is silent.
Mix_Chunk* Decode(const std::string& bytes) {
  SDL_RWops* rw =
      SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
  if (!rw) return nullptr;
  Mix_Chunk* chunk = mixer->load_wav(rw, 0);
  SDL_RWclose(rw);
  return chunk;
}

bool OpenMixer() {
  mixer = sdl::LoadMixer();
  if (!mixer || SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
  if (mixer->open_audio(decode::kMixerRate, AUDIO_S16SYS,
                        decode::kMixerChannels, kMixerFrames) != 0) {
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
  }
  mixer->allocate_channels(kChannels);
  return true;
}

// The opener's work, on its thread or, where no picture started it, on
// the caller's: the main thread touches none of this until it joins.
void OpenAudio() {
  const bool open = OpenMixer();
  for (const std::string& bytes : kept)
    samples.push_back(open ? Decode(bytes) : nullptr);
  kept.clear();
  audio = open ? Audio::kOpen : Audio::kSilent;
}

int RunOpener(void*) {
  OpenAudio();
  return 0;
}

void JoinOpener() {
  if (opener) SDL_WaitThread(opener, nullptr);
  opener = nullptr;
}

// The mixer open (or silent for good) and every sample loaded so far
// decoded. Called before each use of the mixer and of the samples.
void AwaitAudio() {
  JoinOpener();
  if (audio == Audio::kUnopened) OpenAudio();
}

// The channel started longest ago, for a sound that finds all busy.
int OldestChannel() {
  int oldest = 0;
  for (int channel = 1; channel < kChannels; ++channel)
    if (channel_start[channel] < channel_start[oldest]) oldest = channel;
  return oldest;
}

// The mixer's volume of a channel: its play's level times the volume.
void ApplyLevel(int channel) {
  mixer->volume(channel, static_cast<int>(channel_level[channel] * volume *
                                          MIX_MAX_VOLUME));
}

// A free channel, or else the oldest one, at `level`; -1 when the mixer
// refuses.
int StartChannel(Mix_Chunk* chunk, int loops, float level) {
  int channel = -1;
  for (int c = 0; c < kChannels && channel < 0; ++c)
    if (!mixer->playing(c)) channel = c;
  if (channel < 0) {
    channel = OldestChannel();
    mixer->halt_channel(channel);
  }
  channel_level[channel] = level;
  ApplyLevel(channel);
  channel = mixer->play_channel(channel, chunk, loops);
  if (channel < 0 || channel >= kChannels) return -1;
  channel_start[channel] = ++starts;
  return channel;
}

}  // namespace

namespace device {

// Before the mixer opens, the bytes wait for it; after, they are decoded
// at once.
int SoundLoad(const std::string&, const std::string& bytes) {
  JoinOpener();
  if (!IsWav(bytes)) return 0;
  if (audio == Audio::kUnopened)
    kept.push_back(bytes);
  else
    samples.push_back(audio == Audio::kOpen ? Decode(bytes) : nullptr);
  return static_cast<int>(samples.size() + kept.size());
}

// Set before the channel starts, so that no sample plays at another.
void SoundPlay(int sample, const std::string&, bool loop, int play,
               float level) {
  AwaitAudio();
  if (sample < 1 || sample > static_cast<int>(samples.size())) return;
  Mix_Chunk* chunk = samples[sample - 1];
  if (!chunk) return;
  const int channel = StartChannel(chunk, loop ? -1 : 0, level);
  if (channel >= 0) channel_play[channel] = play;
}

void SoundVolume(float level) {
  volume = level;
  AwaitAudio();
  if (audio != Audio::kOpen) return;
  for (int channel = 0; channel < kChannels; ++channel) ApplyLevel(channel);
}

// Every channel, the finished ones too: a pause changes nothing of them.
void SoundHold(bool hold) {
  AwaitAudio();
  if (audio != Audio::kOpen) return;
  if (hold)
    mixer->pause(-1);
  else
    mixer->resume(-1);
}

// A channel that has since been taken by another play is left alone.
void SoundStop(const std::string&, int play) {
  AwaitAudio();
  if (audio != Audio::kOpen || play == 0) return;
  for (int channel = 0; channel < kChannels; ++channel) {
    if (channel_play[channel] != play) continue;
    channel_play[channel] = 0;
    if (mixer->playing(channel)) mixer->halt_channel(channel);
  }
}

}  // namespace device

namespace sdl {

// Where no thread can be made, the first play opens the mixer instead.
void StartSound() {
  if (audio != Audio::kUnopened) return;
  audio = Audio::kOpening;
  opener = SDL_CreateThread(RunOpener, "zelmaris-sound", nullptr);
  if (!opener) audio = Audio::kUnopened;
}

void CloseSound() {
  JoinOpener();
  if (audio != Audio::kOpen) return;
  mixer->halt_channel(-1);
  for (Mix_Chunk* chunk : samples) mixer->free_chunk(chunk);
  samples.clear();
  mixer->close_audio();
  audio = Audio::kUnopened;
}

}  // namespace sdl
