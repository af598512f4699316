// The sound's volume and mute, the player's (M, --volume, the settings),
// and how loud each sound starts: mixed with headroom, so that sounds
// that overlap never add up past full scale.
#pragma once

#include <string>
#include <string_view>

namespace core {

// 0 to 100; 100 at start-up. The device plays at volume / 100, or not at
// all while muted.
void SetVolume(int percent);
int Volume();
void SetMuted(bool muted);
bool Muted();

// "--volume N": N from 0 to 100. Returns what is wrong, or "".
std::string SetVolumeOption(std::string_view value);

// The highest level of a WAV file's samples, 0 to 1; 1 where it cannot
// tell (a format it does not read).
float WavPeak(std::string_view bytes);

// A sound alone starts at this share of its own level; one that starts
// while others play gets no more than the room their peaks leave below
// full scale, less a margin for the device's resampling.
inline constexpr float kSoundLevel = 0.5f;
inline constexpr float kFullScale = 0.9f;

// The level of a sound whose peak is `peak`, starting while sounds whose
// level times peak add up to `taken`.
float StartLevel(float peak, float taken);

}  // namespace core
