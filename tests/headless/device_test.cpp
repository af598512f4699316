// The headless device under the platform core, driven through the game's
// own calls (Flip, WaitTimer, Delay, the keyboard, sounds, End): each run
// is a child process with a fresh core and device, so that its ending
// (an end record and exit status, from close, the stop time or End) is
// the real one.
#include <SDL.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/core/core.h"
#include "platform/core/input.h"
#include "platform/headless/headless.h"
#include "platform/headless/trace.h"
#include "platform/platform.h"
#include "shell/controls.h"
#include "tests/headless/child.h"

namespace {

// Scripts name keys as the game's controls do.
[[maybe_unused]] const bool kControls =
    (core::UseControls(GameControls()), true);

// Runs `body` after Graphics(320, 200) in a child, on a device started
// with `options` and the events of `script`; a body that returns ends
// with End().
ChildOutput RunDevice(const char* script, headless::Options options,
                      const std::function<void()>& body) {
  // Parsed in the parent, because a failed expectation inside the child would be lost with that
  // process.
  headless::ScriptResult parsed = headless::ParseScript(script);
  EXPECT_TRUE(parsed.ok()) << parsed.error;
  options.events = parsed.events;
  // Capturing by reference is fine: RunChild waits for the child, so options and body outlive it.
  // End() has to end the process; if it returned, the child would exit with 97 and fail the checks
  // for status 0.
  return RunChild([&] {
    headless::Start(options);
    Graphics(320, 200, 0, 0);
    body();
    End();
  });
}

headless::Options Until(std::int64_t ms) {
  headless::Options options;
  options.until_ms = ms;
  return options;
}

// The picture record of an all-black picture at `us`, without game state.
std::string BlackPicture(int number, std::int64_t us, std::int64_t ticks) {
  // 64000 zero pixels, built once and used by every later call.
  static const std::vector<std::uint32_t> black(320 * 200, 0);
  // Sixteen hex digits and the closing zero. The format pads with leading zeros, so a small hash
  // keeps its full width.
  char fb[17];
  std::snprintf(fb, sizeof fb, "%016llx",
                static_cast<unsigned long long>(
                    core::PictureHash(black.data(), black.size())));
  return "{\"picture\":" + std::to_string(number) +
         ",\"t\":" + std::to_string(us) +
         ",\"ticks\":" + std::to_string(ticks) + ",\"fb\":\"" + fb + "\"}\n";
}

std::string EndRecord(const char* how, std::int64_t us, int pictures,
                      std::int64_t ticks) {
  // The tests compare whole output as text, so field order and punctuation must match the device's
  // records exactly.
  return std::string("{\"end\":\"") + how + "\",\"t\":" + std::to_string(us) +
         ",\"pictures\":" + std::to_string(pictures) +
         ",\"ticks\":" + std::to_string(ticks) + "}\n";
}

// Never returns, so a run that uses it has to be ended by a close or the stop time.
void FlipForever() {
  for (;;) Flip(1);
}

TEST(HeadlessDeviceTest, PicturesAreTracedFirstAndHeldWhileTheFocusIsAway) {
  // A record carries the time at which Flip was called, not when it returned. The fifth call
  // begins at 116669, before the stop time of 120000, and completes at 133336; the sixth is still
  // traced there and then ends the run.
  ChildOutput run = RunDevice("20 blur\n100 focus\n", Until(120), FlipForever);
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out, BlackPicture(1, 0, 0) + BlackPicture(2, 16667, 0) +
                         BlackPicture(3, 33334, 0) +  // held until 100000
                         BlackPicture(4, 100002, 0) +
                         BlackPicture(5, 116669, 0) +
                         BlackPicture(6, 133336, 0) +  // at the stop time
                         EndRecord("until", 133336, 6, 0));
}

TEST(HeadlessDeviceTest, QuietRunsTraceOnlyTheEnd) {
  headless::Options options = Until(120);
  options.quiet = true;
  ChildOutput run = RunDevice("20 blur\n100 focus\n", options, FlipForever);
  EXPECT_EQ(run.status, 0) << run.err;
  // The same time and picture count as in the run above: quiet drops the records but not the work.
  EXPECT_EQ(run.out, EndRecord("until", 133336, 6, 0));
}

TEST(HeadlessDeviceTest, ACloseEndsTheRunWhenItComes) {
  // The third Flip would return at 50001, so the close at 35 ms falls inside it and gives the end
  // record its time.
  ChildOutput run = RunDevice("35 close\n", Until(5000), FlipForever);
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out, BlackPicture(1, 0, 0) + BlackPicture(2, 16667, 0) +
                         BlackPicture(3, 33334, 0) +
                         EndRecord("close", 35000, 3, 0));
}

TEST(HeadlessDeviceTest, EndWritesItsEndRecord) {
  // Flip returns at 16667 and the delay adds 100000, hence 116667 in the end record.
  ChildOutput run = RunDevice("", Until(5000), [] {
    Flip(1);
    Delay(100);
    End();
  });
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out, BlackPicture(1, 0, 0) + EndRecord("End", 116667, 1, 0));
}

TEST(HeadlessDeviceTest, APlatformErrorEndsWithStatusOneAndNoEndRecord) {
  ChildOutput run = RunDevice("", Until(5000), [] {
    Flip(1);
    // A mode of 0 by 0 is refused. The picture traced before the error must still reach the
    // output.
    Graphics(0, 0, 0, 0);
  });
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.out, BlackPicture(1, 0, 0));
  EXPECT_NE(run.err.find("Unable to set graphics mode"), std::string::npos)
      << run.err;
}

TEST(HeadlessDeviceTest, TheTimerCountsVirtualTimeAndCatchesUpAfterAHold) {
  ChildOutput run = RunDevice("100 blur\n300 focus\n", Until(5000), [] {
    // The tick is 16 ms, 1000 / 60 in whole milliseconds. At 166 ms ten ticks have passed and one
    // was already reported, so the wait gives 9; at 301 ms it is eighteen, so 8 more. The next
    // falls at 19 x 16 = 304 ms, which makes the 19 ticks of the records.
    int timer = CreateTimer(60);
    Note("first " + std::to_string(WaitTimer(timer)));  // to 16000
    Delay(150);                                         // to 166000
    Note("after delay " + std::to_string(WaitTimer(timer)));
    Delay(1);  // held from 166000 to 300000, then to 301000
    Note("after hold " + std::to_string(WaitTimer(timer)));
    Note("at once " + std::to_string(WaitTimer(timer)));  // to 304000
    Flip(1);
  });
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.notes, "first 1\nafter delay 9\nafter hold 8\nat once 1\n");
  EXPECT_EQ(run.out,
            BlackPicture(1, 304000, 19) + EndRecord("End", 316673, 1, 19));
}

TEST(HeadlessDeviceTest, ATimerWaitReachingACloseEndsTheRun) {
  ChildOutput run = RunDevice("40 close\n", Until(5000), [] {
    int timer = CreateTimer(60);
    // Ticks come at 16 and 32 ms; the third, due at 48, is cut off by the close at 40. That leaves
    // two notes and a count of 2.
    for (;;) Note(std::to_string(WaitTimer(timer)));
  });
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.notes, "1\n1\n");
  EXPECT_EQ(run.out, EndRecord("close", 40000, 0, 2));
}

TEST(HeadlessDeviceTest, KeysFollowTheScriptAtTheirTimes) {
  const char* script =
      "10 down a\n20 up a\n30 down a\n40 down a\n"  // the second down is none
      "50 down s\n50 up s\n"                        // a hit, though up again
      "60 down l\n61 up l\n70 down l\n";
  ChildOutput run = RunDevice(script, Until(5000), [] {
    // "down/hit" of each key asked, at the time named.
    auto note = [](const std::string& when, std::vector<int> keys) {
      std::string line = when;
      for (int key : keys) {
        // KeyHit uses up the hit it reports, so asking twice at 10 ms gives 1/1 and then 1/0.
        // KeyDown gives the state at that moment, which is why s, pressed and released at 50,
        // reads 0/1 at 55.
        int down = KeyDown(key);
        int hit = KeyHit(key);
        line += " " + std::to_string(down) + "/" + std::to_string(hit);
      }
      Note(line);
    };
    // The delays add up to the times in the notes: 9, 10, 20, 45, 55, then 65 for the flush and
    // 75. Codes 30, 31 and 38 are the keys a, s and l.
    Delay(9);
    note("9: a", {30});
    Delay(1);
    note("10: a, a again", {30, 30});
    Delay(10);
    note("20: a", {30});
    Delay(25);
    note("45: a", {30});
    Delay(10);
    note("55: a, s", {30, 31});
    Delay(10);
    // Drops the hit l got at 60 ms, so the one noted at 75 comes from the press at 70.
    FlushKeys();
    Delay(10);
    note("75: l", {38});
  });
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.notes,
            "9: a 0/0\n"
            "10: a, a again 1/1 1/0\n"
            "20: a 0/0\n"
            "45: a 1/1\n"
            "55: a, s 1/0 0/1\n"
            "75: l 1/1\n");
}

// A WAV file of a few silent samples, for the core to load.
std::string WriteSilentWav() {
  // The process id keeps test programs that run at the same time from sharing a file.
  std::string path = ::testing::TempDir() + "headless_silence_" +
                     std::to_string(getpid()) + ".wav";
  const unsigned char wav[] = {
      'R', 'I', 'F',  'F',  44, 0, 0, 0, 'W', 'A', 'V', 'E',  'f',
      'm', 't', ' ',  16,   0,  0, 0, 1, 0,   1,   0,   0x44, 0xac,
      0,   0,   0x88, 0x58, 1,  0, 2, 0, 16,  0,   'd', 'a',  't',
      'a', 8,   0,    0,    0,  0, 0, 0, 0,   0,   0,   0,    0};
  std::FILE* file = std::fopen(path.c_str(), "wb");
  std::fwrite(wav, 1, sizeof wav, file);
  std::fclose(file);
  return path;
}

TEST(HeadlessDeviceTest, SoundsPlayedAndStoppedAreTraced) {
  // Written before the child starts, and removed only once it has ended.
  std::string wav = WriteSilentWav();
  ChildOutput run = RunDevice("", Until(5000), [&] {
    int sound = LoadSound(wav);
    Note(sound != 0 ? "loaded" : "not loaded");
    Delay(5);
    int channel = PlaySound(sound);
    // Adds no record of its own: the expected trace holds just the play at 5000 and the stop at
    // 10000.
    LoopSound(sound);
    Delay(5);
    StopChannel(channel);
  });
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.notes, "loaded\n");
  EXPECT_EQ(run.out, "{\"sound\":\"PlaySound\",\"file\":\"" + wav +
                         "\",\"t\":5000}\n" +
                         "{\"sound\":\"StopChannel\",\"file\":\"" + wav +
                         "\",\"t\":10000}\n" + EndRecord("End", 10000, 0, 0));
  std::filesystem::remove(wav);
}

TEST(HeadlessDeviceTest, FramesAreSavedAsBitmapsOfEveryNthPicture) {
  std::filesystem::path dir = std::filesystem::path(::testing::TempDir()) /
                              ("headless_frames_" + std::to_string(getpid()));
  // Anything left in a directory of the same name would show up in the file list checked below.
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  headless::Options options = Until(5000);
  options.quiet = true;
  options.frames_dir = dir.string();
  options.every = 2;
  ChildOutput run = RunDevice("", options, [] {
    for (int i = 1; i <= 5; ++i) {
      Color(255, 128, 1);
      // The bar grows by 10 pixels a picture, so its width tells which picture a file holds: the
      // fourth must be 40 wide.
      Rect(0, 0, 10 * i, 10, 1);
      Flip(1);
    }
  });
  EXPECT_EQ(run.status, 0) << run.err;
  std::vector<std::string> files;
  for (const auto& entry : std::filesystem::directory_iterator(dir))
    files.push_back(entry.path().filename().string());
  // A directory iterator gives no fixed order.
  std::sort(files.begin(), files.end());
  EXPECT_EQ(files, (std::vector<std::string>{"picture-000002.bmp",
                                             "picture-000004.bmp"}));
  SDL_Surface* bmp = SDL_LoadBMP((dir / "picture-000004.bmp").c_str());
  // The checks below read through the pointer, so the test cannot go on without a bitmap.
  ASSERT_NE(bmp, nullptr) << SDL_GetError();
  EXPECT_EQ(bmp->w, 320);
  EXPECT_EQ(bmp->h, 200);
  EXPECT_EQ(bmp->format->BitsPerPixel, 24);
  // Rows are pitch bytes apart, which may be more than 3 x width. The three bytes are put together
  // lowest first, and SDL_GetRGB sorts out the channels by the surface's format.
  auto pixel = [bmp](int x, int y) {
    const Uint8* p =
        static_cast<const Uint8*>(bmp->pixels) + y * bmp->pitch + x * 3;
    Uint8 r, g, b;
    SDL_GetRGB(p[0] | p[1] << 8 | p[2] << 16, bmp->format, &r, &g, &b);
    return std::vector<int>{r, g, b};
  };
  // Columns 0 to 39 and rows 0 to 9 are coloured; the next two points lie just past the right and
  // the lower edge.
  EXPECT_EQ(pixel(39, 9), (std::vector<int>{255, 128, 1}));
  EXPECT_EQ(pixel(40, 9), (std::vector<int>{0, 0, 0}));
  EXPECT_EQ(pixel(0, 10), (std::vector<int>{0, 0, 0}));
  SDL_FreeSurface(bmp);
  std::filesystem::remove_all(dir);
}

}  // namespace
