// Handle 0 and handles never issued: every operation does nothing and
// returns 0. Sound calls still reach the device, with no file name, so a
// trace shows them.
#include <gtest/gtest.h>

#include "platform/core/core.h"
#include "platform/platform.h"
#include "tests/platform/fake_device.h"
#include "tests/platform/fixtures.h"

namespace {

using fixtures::Art;

class Handles : public fixtures::CoreTest {};

TEST_F(Handles, ZeroAndUnknownHandlesAreInert) {
  int image = LoadImage(fixtures::WriteBmp("inert.bmp", Art{"##", "##"}));
  ASSERT_NE(image, 0);
  fake::Device& device = fake::TheDevice();
  for (int bad : {0, -1, 4242, INT_MAX, INT_MIN}) {
    SCOPED_TRACE(bad);
    DrawImage(bad, 10, 10, 0);
    EXPECT_EQ(fixtures::Screen(), std::vector<std::uint32_t>(320 * 200, 0));
    EXPECT_EQ(ImagesCollide(bad, 0, 0, 0, image, 0, 0, 0), 0);
    EXPECT_EQ(ImagesCollide(image, 0, 0, 0, bad, 0, 0, 0), 0);
    EXPECT_EQ(ImagesCollide(bad, 0, 0, 0, bad, 0, 0, 0), 0);
    LoopSound(bad);
    device.sounds.clear();
    EXPECT_EQ(PlaySound(bad), 0);
    StopChannel(bad);
    ASSERT_EQ(device.sounds.size(), 2u);
    EXPECT_EQ(device.sounds[0].op, "play");
    EXPECT_EQ(device.sounds[0].file, "");
    EXPECT_EQ(device.sounds[0].play, 0);
    EXPECT_EQ(device.sounds[1].op, "stop");
    EXPECT_EQ(device.sounds[1].file, "");
    std::size_t waits = device.waits.size();
    EXPECT_EQ(WaitTimer(bad), 0);
    EXPECT_EQ(device.waits.size(), waits);
    FreeTimer(bad);
  }
  EXPECT_EQ(ImagesCollide(image, 0, 0, 0, image, 0, 0, 0), 1);  // still there
}

TEST_F(Handles, EachKindCountsFromOneUpAndNeverReuses) {
  // Other tests have issued handles before; each new one is the next.
  int a = CreateTimer(60), b = CreateTimer(60);
  EXPECT_GE(a, 1);
  EXPECT_EQ(b, a + 1);
  FreeTimer(a);
  EXPECT_EQ(CreateTimer(60), b + 1);
  FreeTimer(b);
  FreeTimer(b + 1);

  std::string file = fixtures::WriteBmp("count.bmp", Art{"#"});
  int first = LoadImage(file);
  EXPECT_GE(first, 1);
  EXPECT_EQ(LoadImage(file), first + 1);
  EXPECT_EQ(LoadAnimImage(file, 1, 1, 0, 1), first + 2);
}

TEST_F(Handles, ReleasedImagesAndSoundsFindNothing) {
  std::string file = fixtures::WriteBmp("freed.bmp", Art{"#"});
  int image = LoadImage(file);
  int sound =
      LoadSound(fixtures::WriteBytes("freed.wav", fixtures::WavBytes()));
  ASSERT_NE(image, 0);
  ASSERT_NE(sound, 0);
  core::FreeImage(image);
  core::FreeSound(sound);
  core::FreeImage(image);  // twice, and unknown ones: nothing happens
  core::FreeImage(0);
  core::FreeSound(-3);
  DrawImage(image, 0, 0, 0);
  EXPECT_EQ(fixtures::PixelAt(0, 0), 0u);
  EXPECT_EQ(ImagesCollide(image, 0, 0, 0, image, 0, 0, 0), 0);
  fake::TheDevice().sounds.clear();
  EXPECT_EQ(PlaySound(sound), 0);
  ASSERT_EQ(fake::TheDevice().sounds.size(), 1u);
  EXPECT_EQ(fake::TheDevice().sounds[0].file, "");
  EXPECT_EQ(LoadImage(file), image + 1);  // the number is not reused
}

TEST_F(Handles, ChannelsAreNewForEveryPlayAndRememberTheirSound) {
  std::string shot = fixtures::WriteBytes("a.wav", fixtures::WavBytes());
  std::string hum = fixtures::WriteBytes("b.wav", fixtures::WavBytes());
  int s1 = LoadSound(shot), s2 = LoadSound(hum);
  ASSERT_NE(s1, 0);
  ASSERT_EQ(s2, s1 + 1);
  fake::Device& device = fake::TheDevice();
  int sample2 = device.sounds[1].sample;
  LoopSound(s2);
  int c1 = PlaySound(s1), c2 = PlaySound(s2), c3 = PlaySound(s1);
  EXPECT_GE(c1, 1);
  EXPECT_EQ(c2, c1 + 1);
  EXPECT_EQ(c3, c1 + 2);
  StopChannel(c2);
  StopChannel(c2);  // already stopped: the device is told again, harmlessly
  StopChannel(c3);
  ASSERT_EQ(device.sounds.size(), 2u + 3 + 3);
  const fake::SoundCall& looped = device.sounds[3];
  EXPECT_EQ(looped.op, "play");
  EXPECT_EQ(looped.sample, sample2);
  EXPECT_EQ(looped.file, hum);
  EXPECT_TRUE(looped.loop);
  EXPECT_EQ(looped.play, c2);
  EXPECT_FALSE(device.sounds[2].loop);
  EXPECT_EQ(device.sounds[5].op, "stop");
  EXPECT_EQ(device.sounds[5].file, hum);
  EXPECT_EQ(device.sounds[5].play, c2);
  EXPECT_EQ(device.sounds[7].file, shot);
  EXPECT_EQ(device.sounds[7].play, c3);
}

// A channel is kept while its sound may still play: over hours of shots
// the table stays small, a loop outlives them all and is stopped by its
// handle, and a shot that ended a moment ago is still named by its stop.
TEST_F(Handles, FinishedChannelsAreDroppedAndLoopsKept) {
  std::string shot = fixtures::WriteBytes("s.wav", fixtures::WavBytes());
  std::string hum = fixtures::WriteBytes("h.wav", fixtures::WavBytes());
  int s1 = LoadSound(shot), s2 = LoadSound(hum);  // 8 bytes: 362 us a play
  LoopSound(s2);
  fake::Device& device = fake::TheDevice();
  const int loop = PlaySound(s2);
  int last = loop;
  for (int i = 0; i < 20000; ++i) {  // a shot every 5 ms, 100 seconds long
    device.now += 5000;
    const int channel = PlaySound(s1);
    ASSERT_GT(channel, last) << "a new number for every play";
    last = channel;
  }
  EXPECT_LE(core::ChannelsMost(), 64u);
  device.sounds.clear();
  StopChannel(loop);
  StopChannel(last);
  device.now += 1000;
  StopChannel(last);
  ASSERT_EQ(device.sounds.size(), 3u);
  EXPECT_EQ(device.sounds[0].file, hum);
  EXPECT_EQ(device.sounds[0].play, loop);
  EXPECT_EQ(device.sounds[1].file, shot);
  EXPECT_EQ(device.sounds[2].file, shot) << "finished, yet still named";

  // Sounds that are all still playing are all kept.
  for (int i = 0; i < 200; ++i) PlaySound(s1);
  EXPECT_GE(core::ChannelsHeld(), 200u);
}

}  // namespace
