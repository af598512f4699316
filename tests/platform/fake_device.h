// A fake device under the platform core, for the core's tests: a clock the
// test sets, keyboard events queued for the next pump, and a record of
// every call the core made. device::Exit throws fake::Exited.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/input.h"
#include "platform/core/settings.h"

namespace fake {

// What device::Exit throws, so a test can watch the program end.
struct Exited {
  int status;
};

struct SoundCall {
  std::string op;  // "load", "play" or "stop"
  int sample;
  std::string file;
  bool loop;
  int play;
};

struct Device {
  bool open_result = true;          // what Open answers
  std::vector<std::string> titles;  // "open T" and "set T", in order
  int opens = 0;
  int presents = 0;
  const std::uint32_t* presented = nullptr;
  bool vwait = false;
  std::int64_t now = 0;              // the clock, in microseconds
  bool frozen = false;               // WaitUntil returns leaving the clock
  std::vector<std::int64_t> waits;   // WaitUntil's arguments
  std::vector<std::int64_t> sleeps;  // Sleep's arguments
  int pumps = 0;
  // Keyboard keys and other events posted by the next pump.
  std::vector<std::pair<int, bool>> keys;
  std::vector<core::Event> events;
  // What AwaitInput posts, after moving the clock on by await_us; it
  // throws Exited{-1} when there is nothing to await.
  std::vector<core::Event> awaited;
  std::int64_t await_us = 10000;
  int awaits = 0;
  int full_screen_toggles = 0;
  std::vector<bool> paused_shown;  // ShowPaused's arguments
  std::vector<bool> sound_holds;   // SoundHold's
  std::vector<float> levels;       // SoundPlay's levels
  std::vector<float> volumes;      // SoundVolume's arguments
  // The settings ReadSettings gives, and what WriteSettings was given.
  core::Stored stored = core::Stored::kMissing;
  std::string settings;
  std::vector<std::string> written_settings;
  bool ended_for_close = false;
  std::vector<SoundCall> sounds;
  std::string loaded_bytes;  // the bytes of the last SoundLoad
  int next_sample = 7;       // the id the next SoundLoad returns
  std::vector<std::string> error_boxes;
};

// The device's record; Reset starts a fresh one.
Device& TheDevice();
void Reset();

}  // namespace fake
