// The fuzz targets: each feeds one input to one of the platform's readers
// and checks what the platform promises about the result; a broken
// promise aborts. The same functions run under libFuzzer (entry.cpp,
// `make fuzz`) and, built with g++, over the saved inputs in the
// regression test (tests/fuzz_regress).
#pragma once

#include <cstddef>
#include <cstdint>

namespace fuzz {

using TargetFn = int (*)(const std::uint8_t* data, std::size_t size);

// LoadImage of the input as a file; a loaded image is drawn and tested.
int LoadImageInput(const std::uint8_t* data, std::size_t size);
// LoadAnimImage(file, 8, 8, 0, 2), as the game loads its aliens: a load,
// a failure (0), or the platform error "Not enough frames in bitmap".
int LoadAnimImageInput(const std::uint8_t* data, std::size_t size);
// LoadSound of the input as a file; a loaded sound is looped, played and
// stopped.
int LoadSoundInput(const std::uint8_t* data, std::size_t size);
// The replay tool's script parser, on the input as script text.
int ScriptInput(const std::uint8_t* data, std::size_t size);
// The demo reader (zelmaris-replay --demo, zelmaris --play), on the input
// as demo text.
int DemoInput(const std::uint8_t* data, std::size_t size);

struct Target {
  const char* name;  // also its folder under fuzz/corpus/
  TargetFn run;
};

inline constexpr Target kTargets[] = {
    {"load_image", LoadImageInput},
    {"load_anim_image", LoadAnimImageInput},
    {"load_sound", LoadSoundInput},
    {"script", ScriptInput},
    {"demo", DemoInput},
};

}  // namespace fuzz
