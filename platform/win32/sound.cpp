// Sound through XAudio2: each sample's format and data read from its WAV
// chunks, one source voice for each sound started, looping through the
// buffer's LoopCount. Without an audio endpoint the game plays silently:
// samples still load (so the game's handles look the same) but nothing
// plays.
#include <mmdeviceapi.h>
#include <xaudio2.h>

#include <cstring>
#include <string_view>
#include <vector>

#include "platform/core/riff.h"
#include "platform/device.h"
#include "platform/win32/internal.h"

namespace {

constexpr std::size_t kVoices = 32;  // more at once stops the oldest

struct Sample {
  WAVEFORMATEXTENSIBLE format{};
  std::string data;  // the samples, a whole number of blocks
};

struct Voice {
  IXAudio2SourceVoice* voice = nullptr;
  int play = 0;  // the core's channel handle
};

enum class Audio { kUnopened, kOpen, kSilent };
Audio audio = Audio::kUnopened;
IXAudio2* engine = nullptr;
IXAudio2MasteringVoice* master = nullptr;

std::vector<Sample> samples;  // sample id n is samples[n - 1]
std::vector<Voice> voices;    // oldest first

// Wine's XAudio2 fails inside CreateMasteringVoice when there is no
// output device at all, so the endpoint is asked for first.
bool HasDefaultEndpoint() {
  IMMDeviceEnumerator* devices = nullptr;
  if (FAILED(CoCreateInstance(__uuidof(MMDeviceEnumerator), nullptr,
                              CLSCTX_INPROC_SERVER, IID_PPV_ARGS(&devices))))
    return false;
  IMMDevice* endpoint = nullptr;
  const bool found =
      SUCCEEDED(devices->GetDefaultAudioEndpoint(eRender, eConsole, &endpoint));
  if (endpoint) endpoint->Release();
  devices->Release();
  return found;
}

void OpenAudio() {
  audio = Audio::kSilent;
  CoInitializeEx(nullptr, COINIT_MULTITHREADED);
  if (!HasDefaultEndpoint()) return;
  if (FAILED(XAudio2Create(&engine, 0, XAUDIO2_DEFAULT_PROCESSOR))) return;
  if (FAILED(engine->CreateMasteringVoice(&master))) {
    engine->Release();
    engine = nullptr;
    return;
  }
  audio = Audio::kOpen;
}

// The format chunk (a WAVEFORMAT, PCMWAVEFORMAT, WAVEFORMATEX or the
// extensible one, whichever its size holds) and the data chunk. The core
// has checked the chunks' sizes and the format already.
bool ReadWav(const std::string& bytes, Sample& sample) {
  bool have_format = false, have_data = false;
  std::string reason;
  riff::WalkWavChunks(
      bytes,
      [&](const riff::Chunk& chunk) {
        if (chunk.id == "fmt ") {
          std::memcpy(&sample.format, chunk.body.data(),
                      std::min(chunk.body.size(), sizeof sample.format));
          if (chunk.body.size() < sizeof(WAVEFORMATEX))
            sample.format.Format.cbSize = 0;
          have_format = true;
        } else if (chunk.id == "data") {
          sample.data = chunk.body;
          have_data = true;
        }
        return !have_data;
      },
      reason);
  const std::size_t block = sample.format.Format.nBlockAlign;
  if (block > 0) sample.data.resize(sample.data.size() / block * block);
  return have_format && have_data && !sample.data.empty();
}

void Destroy(Voice& voice) {
  if (voice.voice) voice.voice->DestroyVoice();
  voice.voice = nullptr;
}

// Voices whose buffer has played out are destroyed, and the oldest when
// all are busy.
void MakeRoom() {
  std::erase_if(voices, [](Voice& voice) {
    XAUDIO2_VOICE_STATE state;
    voice.voice->GetState(&state, XAUDIO2_VOICE_NOSAMPLESPLAYED);
    if (state.BuffersQueued > 0) return false;
    Destroy(voice);
    return true;
  });
  if (voices.size() < kVoices) return;
  Destroy(voices.front());
  voices.erase(voices.begin());
}

// A voice for the sample, playing its buffer once or without end.
IXAudio2SourceVoice* Start(const Sample& sample, bool loop, float level) {
  IXAudio2SourceVoice* voice = nullptr;
  if (FAILED(engine->CreateSourceVoice(&voice, &sample.format.Format)))
    return nullptr;
  voice->SetVolume(level);
  XAUDIO2_BUFFER buffer{};
  buffer.Flags = XAUDIO2_END_OF_STREAM;
  buffer.AudioBytes = static_cast<UINT32>(sample.data.size());
  buffer.pAudioData = reinterpret_cast<const BYTE*>(sample.data.data());
  buffer.LoopCount = loop ? XAUDIO2_LOOP_INFINITE : 0;
  if (FAILED(voice->SubmitSourceBuffer(&buffer)) || FAILED(voice->Start(0))) {
    voice->DestroyVoice();
    return nullptr;
  }
  return voice;
}

}  // namespace

namespace device {

int SoundLoad(const std::string&, const std::string& bytes) {
  if (audio == Audio::kUnopened) OpenAudio();
  Sample sample;
  if (!ReadWav(bytes, sample)) return 0;
  samples.push_back(std::move(sample));
  return static_cast<int>(samples.size());
}

void SoundPlay(int sample, const std::string&, bool loop, int play,
               float level) {
  if (audio != Audio::kOpen || sample < 1 ||
      sample > static_cast<int>(samples.size()))
    return;
  MakeRoom();
  if (IXAudio2SourceVoice* voice = Start(samples[sample - 1], loop, level))
    voices.push_back(Voice{voice, play});
}

// The mastering voice carries the volume for every voice.
void SoundVolume(float volume) {
  if (audio == Audio::kOpen) master->SetVolume(volume);
}

// The engine stops, and every voice with it where it stands.
void SoundHold(bool hold) {
  if (audio != Audio::kOpen) return;
  if (hold)
    engine->StopEngine();
  else
    engine->StartEngine();
}

void SoundStop(const std::string&, int play) {
  if (play == 0) return;
  std::erase_if(voices, [play](Voice& voice) {
    if (voice.play != play) return false;
    Destroy(voice);
    return true;
  });
}

}  // namespace device

namespace win32 {

void CloseSound() {
  for (Voice& voice : voices) Destroy(voice);
  voices.clear();
  if (master) master->DestroyVoice();
  if (engine) engine->Release();
  master = nullptr;
  engine = nullptr;
  audio = Audio::kUnopened;
}

}  // namespace win32
