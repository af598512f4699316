// SDL2_mixer's library, found by its soname as a package installs it, and
// the functions the sound device calls, looked up once.

#include "platform/sdl/mixer.h"

#include "platform/sdl/internal.h"

namespace {

constexpr const char* kLibrary = "libSDL2_mixer-2.0.so.0";

// All or nothing: the chain of && stops at the first name not found, so the members after it stay
// null and the table is usable only when this returns true.
bool Load(sdl::Mixer& mixer) {
  void* library = SDL_LoadObject(kLibrary);
  if (!library) return false;
  const bool found =
      sdl::FindFunction(library, "Mix_OpenAudio", mixer.open_audio) &&
      sdl::FindFunction(library, "Mix_AllocateChannels",
                        mixer.allocate_channels) &&
      sdl::FindFunction(library, "Mix_LoadWAV_RW", mixer.load_wav) &&
      sdl::FindFunction(library, "Mix_PlayChannel", mixer.play_channel) &&
      sdl::FindFunction(library, "Mix_HaltChannel", mixer.halt_channel) &&
      sdl::FindFunction(library, "Mix_Playing", mixer.playing) &&
      sdl::FindFunction(library, "Mix_FreeChunk", mixer.free_chunk) &&
      sdl::FindFunction(library, "Mix_CloseAudio", mixer.close_audio) &&
      sdl::FindFunction(library, "Mix_Pause", mixer.pause) &&
      sdl::FindFunction(library, "Mix_Resume", mixer.resume) &&
      sdl::FindFunction(library, "Mix_Volume", mixer.volume);
  // Functions found before the missing one now point into an unloaded library; LoadMixer hands out
  // no table then. On success the handle is dropped without unloading, which keeps the pointers
  // good.
  if (!found) SDL_UnloadObject(library);
  return found;
}

}  // namespace

namespace sdl {

const Mixer* LoadMixer() {
  static Mixer mixer;
  // A static's initializer runs once, even with several threads calling, so a failure is kept too:
  // later calls return null without trying again.
  static const bool loaded = Load(mixer);
  return loaded ? &mixer : nullptr;
}

}  // namespace sdl
