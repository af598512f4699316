// The player's pause and the sound in a real window, heard through SDL's
// disk audio driver, which writes what it plays to a file: P stands the
// game still, its caption says so, the picture stays as it was and the
// sound is silent, and P again goes on; shots over the swarm never reach
// full scale; M mutes and sounds again.
#include <sys/stat.h>

#include <chrono>
#include <cstdio>
#include <thread>

#include "tests/e2e/window_fixture.h"

namespace e2e {
namespace {

long FileSize(const std::string& path) {
  struct stat info {};
  return stat(path.c_str(), &info) == 0 ? static_cast<long>(info.st_size) : -1;
}

// The capture's bytes from `from` to `to`: how many are not silence.
long Sounding(const std::string& path, long from, long to) {
  const std::string bytes = ReadFile(path);
  long loud = 0;
  for (long i = from; i < to && i < static_cast<long>(bytes.size()); ++i)
    loud += bytes[i] != 0;
  return loud;
}

void Wait(int ms) { std::this_thread::sleep_for(milliseconds(ms)); }

// The 16-bit samples of the capture from `from` on, at full scale.
long FullScale(const std::string& path, long from) {
  const std::string bytes = ReadFile(path);
  long full = 0;
  for (std::size_t i = from & ~1L; i + 1 < bytes.size(); i += 2) {
    const int sample = static_cast<std::int16_t>(
        static_cast<unsigned char>(bytes[i]) |
        static_cast<unsigned char>(bytes[i + 1]) << 8);
    full += sample >= 32767 || sample <= -32767;
  }
  return full;
}

class SoundTest : public WindowTest {
 protected:
  // Waits up to 5 s for the capture to hold `bytes` more than it does
  // now, and gives where that stretch began and ended.
  std::pair<long, long> Next(long bytes) const {
    const long from = FileSize(capture_);
    long to = from;
    WaitUntil(
        [&] {
          to = FileSize(capture_);
          return to - from >= bytes;
        },
        milliseconds(5000), milliseconds(20));
    return {from, to};
  }
  // Whether the next stretch of the capture holds sound, or silence.
  bool Sounds(long bytes = kQuarterSecond) const {
    const auto [from, to] = Next(bytes);
    return to - from >= bytes && Sounding(capture_, from, to) > 0;
  }
  bool Silent(long bytes = kQuarterSecond) const {
    const auto [from, to] = Next(bytes);
    return to - from >= bytes && Sounding(capture_, from, to) == 0;
  }
  // 16-bit stereo at 44100 Hz.
  static constexpr long kQuarterSecond = 44100;
  void SetUp() override {
    WindowTest::SetUp();
    options_.dummy_audio = false;
    options_.env = {"SDL_AUDIODRIVER=disk", "SDL_DISKAUDIOFILE=" + capture_};
  }
  const std::string capture_ = folder_.Asset("sound.raw");
};

TEST_F(SoundTest, PPausesTheGameStillAndSilentAndGoesOn) {
  Game game(x_, folder_, options_);
  const std::string window = game.Window();
  ASSERT_TRUE(ScreenBecomes(Title(), milliseconds(10000), "title"));
  x_.Tap("space");
  ASSERT_TRUE(ShipAppears(milliseconds(5000)));
  EXPECT_TRUE(Sounds()) << "the swarm is heard in play";

  x_.Tap("p");
  ASSERT_TRUE(WaitUntil(
      [&] {
        return x_.WindowName(window) == std::string(kCaption) + " (paused)";
      },
      milliseconds(5000), milliseconds(20)))
      << x_.WindowName(window);
  Wait(300);
  const Image still = x_.Screenshot();
  EXPECT_TRUE(Silent(4 * kQuarterSecond)) << "the pause is not silent";
  EXPECT_EQ(Compare(x_.Screenshot(), still).pixels, 0) << "the game moved";

  x_.Tap("Pause");
  EXPECT_TRUE(WaitUntil([&] { return x_.WindowName(window) == kCaption; },
                        milliseconds(5000), milliseconds(20)));
  Wait(300);
  EXPECT_TRUE(Sounds()) << "the swarm does not go on";
  EXPECT_TRUE(
      WaitUntil([&] { return Compare(x_.Screenshot(), still).pixels > 0; },
                milliseconds(5000), milliseconds(20)))
      << "the game stood";
  // A tap can fall between two of the game's looks at Escape (a warp-in
  // takes none): tapped again until the title is back.
  bool title = false;
  for (int tap = 0; tap < 5 && !title; ++tap) {
    x_.Tap("Escape");
    title = ScreenBecomes(Title(), milliseconds(2000), "title-again");
  }
  ASSERT_TRUE(title);
}

// Shots as fast as a player fires over the swarm: the capture holds the
// sound, none of it at full scale. Then M silences it, and M again.
TEST_F(SoundTest, OverlappingSoundsNeverClipAndMMutes) {
  Game game(x_, folder_, options_);
  ASSERT_TRUE(ScreenBecomes(Title(), milliseconds(10000), "title"));
  x_.Tap("space");
  ASSERT_TRUE(ShipAppears(milliseconds(5000)));
  const long firing = FileSize(capture_);
  for (int shot = 0; shot < 30; ++shot) {
    x_.Tap("Return");
    Wait(50);
  }
  EXPECT_TRUE(Sounds());
  EXPECT_EQ(FullScale(capture_, firing), 0) << "clipped";

  x_.Tap("m");
  Wait(300);
  EXPECT_TRUE(Silent(4 * kQuarterSecond)) << "not muted";
  x_.Tap("m");
  Wait(300);
  EXPECT_TRUE(Sounds()) << "not sounding again";
  x_.Tap("Escape");
}

}  // namespace
}  // namespace e2e
