// Sound under SDL's dummy audio driver: samples load from WAV bytes only,
// a stop reaches only the play it names, and sounds beyond the channel
// pool take over the oldest channel. The mixer opens on a thread of its
// own. Without an audio device the game is silent but its samples still
// load.

#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "platform/device.h"
#include "platform/sdl/internal.h"

namespace {

void PutLittleEndian(std::string& out, std::uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out += static_cast<char>(value >> (8 * i));
}

// A mono 16-bit PCM WAV file of a square wave, `samples` long.
std::string SquareWav(int samples) {
  const std::uint32_t data_size = samples * 2;
  std::string wav = "RIFF";
  PutLittleEndian(wav, 36 + data_size, 4);
  wav += "WAVEfmt ";
  PutLittleEndian(wav, 16, 4);     // format chunk size
  PutLittleEndian(wav, 1, 2);      // PCM
  PutLittleEndian(wav, 1, 2);      // mono
  PutLittleEndian(wav, 22050, 4);  // sample rate
  PutLittleEndian(wav, 44100, 4);  // byte rate
  PutLittleEndian(wav, 2, 2);      // block align
  PutLittleEndian(wav, 16, 2);     // bits per sample
  wav += "data";
  PutLittleEndian(wav, data_size, 4);
  for (int i = 0; i < samples; ++i)
    PutLittleEndian(wav, (i / 50) % 2 ? 0x2000 : 0xe000, 2);
  return wav;
}

class SdlSound : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    sample_ = device::SoundLoad("wav/test.wav", SquareWav(22050));
  }
  // Frees the samples, as the program's end does.
  static void TearDownTestSuite() {
    sdl::CloseSound();
    SDL_Quit();
  }
  void SetUp() override {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    ASSERT_NE(sample_, 0);
  }
  void TearDown() override { Mix_HaltChannel(-1); }
  void Loop(int play) {
    device::SoundPlay(sample_, "wav/test.wav", true, play, 1);
  }
  void Stop(int play) { device::SoundStop("wav/test.wav", play); }
  static inline int sample_ = 0;
};

TEST_F(SdlSound, LoadsWavFilesOnly) {
  const int other = device::SoundLoad("wav/other.wav", SquareWav(100));
  EXPECT_NE(other, 0);
  EXPECT_NE(other, sample_);
  for (const std::string& bad :
       {std::string(), std::string("not a sound"), std::string("RIFF"),
        SquareWav(100).replace(8, 4, "AVI ")})
    EXPECT_EQ(device::SoundLoad("wav/bad.wav", bad), 0) << bad.size();
}

TEST_F(SdlSound, StopReachesOnlyThePlayItNames) {
  Loop(1);
  ASSERT_EQ(Mix_Playing(-1), 1);
  Stop(2);
  EXPECT_EQ(Mix_Playing(-1), 1) << "stopped a play it did not name";
  Stop(1);
  EXPECT_EQ(Mix_Playing(-1), 0);

  // Play 3 now runs on the channel that play 1 had: stopping 1 again is
  // stopping a stopped channel.
  Loop(3);
  Stop(1);
  EXPECT_EQ(Mix_Playing(-1), 1);
  Stop(3);
  EXPECT_EQ(Mix_Playing(-1), 0);
}

TEST_F(SdlSound, PlaysBeyondThePoolTakeTheOldestChannel) {
  const int pool = Mix_AllocateChannels(-1);
  ASSERT_GE(pool, 16) << "too few channels to overlap freely";
  for (int play = 101; play <= 100 + pool + 1; ++play) Loop(play);
  EXPECT_EQ(Mix_Playing(-1), pool);
  Stop(101);  // the oldest, taken over by the newest
  EXPECT_EQ(Mix_Playing(-1), pool);
  Stop(100 + pool + 1);
  EXPECT_EQ(Mix_Playing(-1), pool - 1);
  Stop(102);
  EXPECT_EQ(Mix_Playing(-1), pool - 2);
}

TEST_F(SdlSound, UnknownSamplesPlayNothing) {
  for (int sample : {0, -1, sample_ + 1000})
    device::SoundPlay(sample, "wav/none.wav", false, 7, 1);
  EXPECT_EQ(Mix_Playing(-1), 0);
}

// The mixer opens on a thread once the first picture is out: samples
// loaded before it, and while it opens, all play; bad bytes are refused
// at once all the same.
TEST(SdlSoundOpener, SamplesLoadedBeforeAndWhileTheMixerOpensPlay) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        const int before = device::SoundLoad("wav/a.wav", SquareWav(22050));
        sdl::StartSound();
        const int during = device::SoundLoad("wav/b.wav", SquareWav(22050));
        sdl::StartSound();
        const int bad = device::SoundLoad("wav/c.wav", "not a sound");
        device::SoundPlay(before, "wav/a.wav", true, 1, 1);
        device::SoundPlay(during, "wav/b.wav", true, 2, 1);
        const bool played = Mix_Playing(-1) == 2;
        device::SoundStop("wav/a.wav", 1);
        const bool stopped = Mix_Playing(-1) == 1;
        std::exit(before != 0 && during != 0 && before != during && bad == 0 &&
                          played && stopped
                      ? 0
                      : 3);
      },
      testing::ExitedWithCode(0), "");
}

TEST(SdlSoundSilent, WithoutAnAudioDeviceSamplesLoadAndPlayNothing) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
        const int good = device::SoundLoad("wav/a.wav", SquareWav(100));
        const int bad = device::SoundLoad("wav/b.wav", "not a sound");
        device::SoundPlay(good, "wav/a.wav", true, 1, 1);
        device::SoundStop("wav/a.wav", 1);
        std::exit(good != 0 && bad == 0 ? 0 : 3);
      },
      testing::ExitedWithCode(0), "");
}

}  // namespace
