// The player's pause in a real window: P stands the game still, its
// caption says so, the picture stays as it was and the sound is silent
// (in the capture of SDL's disk audio driver), and P again goes on.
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

TEST_F(WindowTest, PPausesTheGameStillAndSilentAndGoesOn) {
  const std::string capture = folder_.Asset("sound.raw");
  options_.dummy_audio = false;
  options_.env = {"SDL_AUDIODRIVER=disk", "SDL_DISKAUDIOFILE=" + capture};
  Game game(x_, folder_, options_);
  const std::string window = game.Window();
  ASSERT_TRUE(ScreenBecomes(Title(), milliseconds(10000), "title"));
  x_.Tap("space");
  ASSERT_TRUE(ShipAppears(milliseconds(5000)));
  Wait(500);
  const long before = FileSize(capture);
  Wait(500);
  EXPECT_GT(Sounding(capture, before, FileSize(capture)), 0)
      << "the swarm is heard in play";

  x_.Tap("p");
  Wait(300);
  EXPECT_EQ(x_.WindowName(window), std::string(kCaption) + " (paused)");
  const Image still = x_.Screenshot();
  const long paused_at = FileSize(capture);
  Wait(1500);
  const long paused_to = FileSize(capture);
  EXPECT_GT(paused_to - paused_at, 44100) << "the capture goes on, silent";
  EXPECT_EQ(Sounding(capture, paused_at, paused_to), 0);
  EXPECT_EQ(Compare(x_.Screenshot(), still).pixels, 0) << "the game moved";

  x_.Tap("Pause");
  Wait(300);
  EXPECT_EQ(x_.WindowName(window), kCaption);
  const long resumed = FileSize(capture);
  Wait(500);
  EXPECT_GT(Sounding(capture, resumed, FileSize(capture)), 0)
      << "the swarm goes on";
  EXPECT_GT(Compare(x_.Screenshot(), still).pixels, 0) << "the game stood";
  x_.Tap("Escape");
  ASSERT_TRUE(ScreenBecomes(Title(), milliseconds(5000), "title-again"));
}

}  // namespace
}  // namespace e2e
