// Demos in the core, on the fake device: what the recorder writes for
// each call, and what the player makes of a demo: the recorded ticks and
// keys, at the key query that saw them, every picture checked, the
// device's keys ignored but Escape, and the ends a demo can have. Its
// own program: recording and playing last for the rest of a run.
#include "platform/core/demo.h"

#include <gtest/gtest.h>

#include <cstdio>

#include "platform/core/core.h"
#include "platform/platform.h"
#include "tests/platform/fake_device.h"
#include "tests/platform/fixtures.h"

namespace {

using demo::Kind;

constexpr int kA = 30, kEnter = 28, kEscape = 1;

class DemoTest : public fixtures::CoreTest {
 protected:
  fake::Device& device = fake::TheDevice();

  // The status the program ended with, inside `call`.
  template <class F>
  int EndsWith(F call) {
    try {
      call();
    } catch (const fake::Exited& e) {
      return e.status;
    }
    ADD_FAILURE() << "the program did not end";
    return -1;
  }

  std::string Black() const {
    std::vector<std::uint32_t> black(320 * 200, 0);
    char hex[17];
    std::snprintf(hex, sizeof hex, "%016llx",
                  static_cast<unsigned long long>(
                      core::PictureHash(black.data(), black.size())));
    return hex;
  }

  void Play(const std::string& lines, demo::Stop stop = nullptr) {
    demo::Parsed parsed =
        demo::Parse(std::string(demo::kHeader) + "\n" + lines);
    ASSERT_TRUE(parsed.ok()) << parsed.error_line << ": " << parsed.error;
    demo::StartPlaying(parsed.lines, stop);
  }
};

// Runs first: once a demo plays, the recorder is left alone.
TEST_F(DemoTest, RecordsEachCallAsItHappens) {
  const std::string path = fixtures::TempPath("recorded.demo");
  ASSERT_EQ(demo::StartRecording(path), "");
  device.now = 1000;
  Flip(1);
  device.keys = {{kA, true}, {kEnter, true}};
  device.now = 1500;
  KeyDown(kA);  // query 0 sees both
  device.keys = {{kA, false}};
  KeyHit(kEnter);  // query 1
  int timer = CreateTimer(60);
  device.now = 20000;
  EXPECT_EQ(WaitTimer(timer), 1);
  device.events = {{core::Event::Kind::kFocus, core::kKeyboard, 0, 0}};
  device.awaited = {{core::Event::Kind::kFocus, core::kKeyboard, 0, 1}};
  device.now = 30000;
  Delay(25);  // stands still to 40000, then the fake clock sleeps to 65000
  FlushKeys();
  EXPECT_EQ(EndsWith([] { End(); }), 0);
  EXPECT_EQ(fixtures::ReadBytes(path),
            "zelmaris-demo 1\n"
            "1000 picture " +
                Black() +
                " 0\n"
                "1500 down 30 0\n"
                "1500 down 28 0\n"
                "1500 up 30 1\n"
                "20000 wait 1\n"
                "30000 blur\n"
                "40000 focus\n"
                "65000 delay 25\n"
                "65000 end\n");
}

TEST_F(DemoTest, KeysReachTheQueryThatSawThem) {
  Play("16 picture " + Black() + " 10\n20 down 30 1\n22 wait 3\n" +
       "23 up 30 5\n25 wait 1\n");
  Flip(1);
  // Shown when the Flip began, left when it returned.
  EXPECT_EQ(device.waits, (std::vector<std::int64_t>{6, 16}));
  EXPECT_EQ(KeyDown(kA), 0);  // query 0
  EXPECT_EQ(KeyDown(kA), 1);  // query 1
  int timer = CreateTimer(60);
  EXPECT_EQ(WaitTimer(timer), 3);
  EXPECT_EQ(device.waits.back(), 22);  // paced to the demo's clock
  EXPECT_EQ(KeyDown(kA), 1);           // query 0; the up is for query 5
  // The game waits before its fifth query: the up came in the wait.
  EXPECT_EQ(WaitTimer(timer), 1);
  EXPECT_EQ(KeyDown(kA), 0);
}

TEST_F(DemoTest, ADeviceThatStoodStillGoesOnFromThere) {
  Play("0 wait 1\n16000 wait 1\n32000 wait 1\n");
  int timer = CreateTimer(60);
  WaitTimer(timer);
  EXPECT_EQ(device.waits.back(), 0);
  device.now = 50'000;  // within the slack: the pace holds
  WaitTimer(timer);
  EXPECT_EQ(device.waits.back(), 16000);
  device.now = 900'000;  // held: the pace shifts
  WaitTimer(timer);
  EXPECT_EQ(device.waits.back(), 900'000);
}

TEST_F(DemoTest, TheDevicesKeysAreIgnoredButEscapeEndsIt) {
  Play("0 wait 1\n");
  device.keys = {{kA, true}};
  EXPECT_EQ(KeyDown(kA), 0);
  device.keys = {{kEscape, true}};
  EXPECT_EQ(EndsWith([] { KeyHit(1); }), 0);
}

TEST_F(DemoTest, APictureThatDiffersEndsWithStatusThree) {
  Play("0 picture 0123456789abcdef 0\n");
  testing::internal::CaptureStderr();
  EXPECT_EQ(EndsWith([] { Flip(1); }), 3);
  std::string said = testing::internal::GetCapturedStderr();
  EXPECT_NE(said.find("picture 1 at 0 us: the game drew " + Black() +
                      ", the demo recorded 0123456789abcdef"),
            std::string::npos)
      << said;
  EXPECT_EQ(device.presents, 1) << "the picture is shown before the end";
}

TEST_F(DemoTest, AnotherCallThanTheDemosEndsWithStatusThree) {
  Play("0 delay 25\n");
  testing::internal::CaptureStderr();
  EXPECT_EQ(EndsWith([] { Delay(30); }), 3);
  EXPECT_NE(testing::internal::GetCapturedStderr().find(
                "Delay(30) where the demo has Delay(25)"),
            std::string::npos);
  Play("0 delay 25\n");
  testing::internal::CaptureStderr();
  EXPECT_EQ(EndsWith([] { WaitTimer(CreateTimer(60)); }), 3);
  EXPECT_NE(testing::internal::GetCapturedStderr().find(
                "the game called WaitTimer where the demo has 'delay'"),
            std::string::npos);
}

const char* stopped_how = nullptr;
void NoteStop(const char* how) { stopped_how = how; }

TEST_F(DemoTest, EndsAtItsCloseItsEndOrItsLastLine) {
  // A close inside a Flip: the picture is shown, then the run ends.
  Play("40 close\n", NoteStop);
  stopped_how = nullptr;
  const int presents = device.presents;
  EXPECT_EQ(EndsWith([] { Flip(1); }), 0);
  EXPECT_STREQ(stopped_how, "close");
  EXPECT_EQ(device.presents, presents + 1);
  EXPECT_EQ(device.waits.back(), 40);

  Play("0 wait 1\n55 up 30 9\n60 end\n");
  WaitTimer(CreateTimer(60));
  EXPECT_EQ(EndsWith([] { End(); }), 0);
  EXPECT_EQ(device.waits.back(), 60) << "the end at its recorded time";

  Play("0 wait 1\n70 blur\n", NoteStop);
  int timer = CreateTimer(60);
  WaitTimer(timer);
  stopped_how = nullptr;
  EXPECT_EQ(EndsWith([&] { WaitTimer(timer); }), 0);
  EXPECT_STREQ(stopped_how, "until");
  EXPECT_EQ(device.waits.back(), 70);
}

}  // namespace
