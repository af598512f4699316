// SDL2_mixer, loaded at run time rather than linked: linked, its codecs'
// libraries (a dozen and more) would load before the game's first
// picture. The sound device (sound.cpp) calls the mixer only through
// these.
#pragma once

#include <SDL_mixer.h>

namespace sdl {

struct Mixer {
  decltype(&Mix_OpenAudio) open_audio;
  decltype(&Mix_AllocateChannels) allocate_channels;
  decltype(&Mix_LoadWAV_RW) load_wav;
  decltype(&Mix_PlayChannel) play_channel;
  decltype(&Mix_HaltChannel) halt_channel;
  decltype(&Mix_Playing) playing;
  decltype(&Mix_FreeChunk) free_chunk;
  decltype(&Mix_CloseAudio) close_audio;
  decltype(&Mix_Pause) pause;
  decltype(&Mix_Resume) resume;
  decltype(&Mix_Volume) volume;
};

// The mixer's functions, loaded by the first call; null where its library
// or one of them cannot be found, and the game plays silently. Called by
// sound.cpp as it opens the audio device.
const Mixer* LoadMixer();

}  // namespace sdl
