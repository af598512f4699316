// The desktop's decoders: SDL2 reads BMP and WAV files from memory. No
// other file of the core touches SDL.
#include <SDL2/SDL.h>

#include <cstring>
#include <string>

#include "platform/decode/decode.h"

namespace decode {

namespace {

SDL_RWops* Reader(const std::string& bytes) {
  return SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
}

// Copies an RGB888 surface, dropping whatever its top byte holds.
void CopyPixels(SDL_Surface* surface, Picture& picture) {
  picture.width = surface->w;
  picture.height = surface->h;
  picture.pixels.resize(static_cast<std::size_t>(surface->w) * surface->h);
  SDL_LockSurface(surface);
  for (int y = 0; y < surface->h; ++y) {
    const auto* row = static_cast<const std::uint8_t*>(surface->pixels) +
                      static_cast<std::size_t>(y) * surface->pitch;
    std::uint32_t* out =
        picture.pixels.data() + static_cast<std::size_t>(y) * surface->w;
    std::memcpy(out, row, sizeof(std::uint32_t) * surface->w);
    for (int x = 0; x < surface->w; ++x) out[x] &= 0xFFFFFF;
  }
  SDL_UnlockSurface(surface);
}

}  // namespace

bool Bmp(const std::string& bytes, Picture& picture, std::string& reason) {
  SDL_Surface* loaded = SDL_LoadBMP_RW(Reader(bytes), 1);
  if (!loaded) {
    reason = SDL_GetError();
    return false;
  }
  SDL_Surface* rgb =
      SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGB888, 0);
  SDL_FreeSurface(loaded);
  if (!rgb) {
    reason = SDL_GetError();
    return false;
  }
  CopyPixels(rgb, picture);
  SDL_FreeSurface(rgb);
  return true;
}

bool Wav(const std::string& bytes, std::string& reason) {
  SDL_AudioSpec spec;
  Uint8* samples = nullptr;
  Uint32 length = 0;
  if (!SDL_LoadWAV_RW(Reader(bytes), 1, &spec, &samples, &length)) {
    reason = SDL_GetError();
    return false;
  }
  SDL_FreeWAV(samples);
  // The conversion the mixer makes of every sound it loads: a sound it
  // would refuse (more than 8 channels) is refused here, by every device.
  SDL_AudioCVT cvt;
  if (SDL_BuildAudioCVT(&cvt, spec.format, spec.channels, spec.freq,
                        AUDIO_S16SYS, kMixerChannels, kMixerRate) < 0) {
    reason = "the mixer cannot play WAV samples of " +
             std::to_string(spec.channels) + " channels at " +
             std::to_string(spec.freq) + " Hz: " + SDL_GetError();
    return false;
  }
  return true;
}

}  // namespace decode
