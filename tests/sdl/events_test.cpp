// The device's event side under SDL's dummy video driver: keys reaching
// the core, a close request ending the program at the next blocking call,
// and the focus holding Present and Sleep but not WaitUntil.

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/core/input.h"
#include "platform/device.h"
#include "platform/platform.h"
#include "platform/sdl/internal.h"
#include "shell/controls.h"

namespace {

// The device's events reach the game through the game's controls.
[[maybe_unused]] const bool kControls =
    (core::UseControls(GameControls()), true);

constexpr int kWidth = 320;
constexpr int kHeight = 200;

void PushKey(SDL_Scancode key, bool down, int repeat = 0) {
  SDL_Event event{};
  event.type = down ? SDL_KEYDOWN : SDL_KEYUP;
  event.key.state = down ? SDL_PRESSED : SDL_RELEASED;
  event.key.repeat = repeat;
  event.key.keysym.scancode = key;
  ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError();
}

void PushWindowEvent(Uint8 what) {
  SDL_Event event{};
  event.type = SDL_WINDOWEVENT;
  event.window.event = what;
  event.window.windowID = SDL_GetWindowID(sdl::Window());
  ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError();
}

void PushQuit() {
  SDL_Event event{};
  event.type = SDL_QUIT;
  ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError();
}

// Gives the focus back from another thread: after `after`, or at once
// when released. `Regained` tells whether it had to.
class FocusReturner {
 public:
  explicit FocusReturner(std::chrono::milliseconds after)
      : thread_([this, after] {
          std::unique_lock lock(mutex_);
          if (!cv_.wait_for(lock, after, [this] { return released_; }))
            regained_ = true;
          PushWindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
        }) {}
  ~FocusReturner() {
    Release();
    thread_.join();
    core::TakeInput();
  }
  void Release() {
    std::lock_guard lock(mutex_);
    released_ = true;
    cv_.notify_one();
  }
  bool Regained() {
    std::lock_guard lock(mutex_);
    return regained_;
  }

 private:
  std::mutex mutex_;
  std::condition_variable cv_;
  bool released_ = false;
  bool regained_ = false;
  std::thread thread_;
};

class SdlDevice : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    ASSERT_TRUE(device::Open("Zelmaris test", kWidth, kHeight))
        << SDL_GetError();
  }
  void SetUp() override {
    // Each death test runs in a fresh process of its own.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    core::TakeInput();
    FlushKeys();
  }
  void PresentPicture() {
    device::Present(pixels_.data(), kWidth, kHeight, true);
  }
  std::vector<std::uint32_t> pixels_ =
      std::vector<std::uint32_t>(kWidth * kHeight, 0x00ff8000);
};

// Each key reaches the core by its PC scan code, and the game as the key
// its control holds: the arrows steer as A and S; a key that no control
// has (Up) holds nothing.
TEST_F(SdlDevice, KeysReachTheGameThroughTheControls) {
  const struct {
    SDL_Scancode sdl;
    int game;
  } keys[] = {{SDL_SCANCODE_ESCAPE, 1}, {SDL_SCANCODE_RETURN, 28},
              {SDL_SCANCODE_A, 30},     {SDL_SCANCODE_S, 31},
              {SDL_SCANCODE_L, 38},     {SDL_SCANCODE_SPACE, 57},
              {SDL_SCANCODE_LEFT, 30},  {SDL_SCANCODE_RIGHT, 31}};
  for (const auto& key : keys) {
    SCOPED_TRACE(SDL_GetScancodeName(key.sdl));
    PushKey(key.sdl, true);
    EXPECT_EQ(KeyDown(key.game), 1);
    EXPECT_EQ(KeyHit(key.game), 1);
    PushKey(key.sdl, false);
    EXPECT_EQ(KeyDown(key.game), 0);
  }
  PushKey(SDL_SCANCODE_UP, true);
  for (int code = 1; code <= 255; ++code) EXPECT_EQ(KeyDown(code), 0) << code;
  PushKey(SDL_SCANCODE_UP, false);
}

TEST_F(SdlDevice, KeyRepeatsAreNotPresses) {
  PushKey(SDL_SCANCODE_RETURN, true);
  PushKey(SDL_SCANCODE_RETURN, false);
  PushKey(SDL_SCANCODE_RETURN, true, 1);
  PushKey(SDL_SCANCODE_RETURN, true, 2);
  EXPECT_EQ(KeyDown(28), 0);
  EXPECT_EQ(KeyHit(28), 1);
}

TEST_F(SdlDevice, PresentAndTheSleepsReturnWithoutACloseRequest) {
  PresentPicture();
  device::Present(nullptr, kWidth, kHeight, false);
  device::Sleep(1000);
  const std::int64_t until = device::Now() + 1000;
  device::WaitUntil(until);
  EXPECT_GE(device::Now(), until);
}

TEST_F(SdlDevice, NowIsMonotonicMicroseconds) {
  const std::int64_t before = device::Now();
  std::this_thread::sleep_for(std::chrono::milliseconds(5));
  const std::int64_t after = device::Now();
  EXPECT_GE(before, 0);
  EXPECT_GE(after - before, 5000);
}

// A close request, by either event, ends each blocking call with status 0;
// the focus being lost does not keep it waiting.
enum class Close { kQuit, kWindowClose, kQuitWhileUnfocused };
enum class Call { kPresent, kWaitUntil, kSleep };

class CloseRequest
    : public SdlDevice,
      public testing::WithParamInterface<std::tuple<Close, Call>> {
 protected:
  void RequestClose() {
    switch (std::get<Close>(GetParam())) {
      case Close::kQuit:
        PushQuit();
        break;
      case Close::kWindowClose:
        PushWindowEvent(SDL_WINDOWEVENT_CLOSE);
        break;
      case Close::kQuitWhileUnfocused:
        PushWindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
        PushQuit();
        break;
    }
  }
  void Block() {
    switch (std::get<Call>(GetParam())) {
      case Call::kPresent:  // as Flip calls it
        for (;;) {
          core::BeginBlockingCall();
          PresentPicture();
        }
      case Call::kWaitUntil:
        device::WaitUntil(device::Now() + 600'000'000);
        break;
      case Call::kSleep:  // as Delay calls it
        core::BeginBlockingCall();
        device::Sleep(600'000'000);
        break;
    }
  }
};

TEST_P(CloseRequest, EndsTheNextBlockingCall) {
  EXPECT_EXIT(
      {
        RequestClose();
        Block();
        std::exit(3);
      },
      testing::ExitedWithCode(0), "");
}

// The request comes while the call sleeps: it must look at the events
// now and then, not only on entry.
TEST_P(CloseRequest, EndsABlockingCallUnderway) {
  EXPECT_EXIT(
      {
        std::thread closer([this] {
          std::this_thread::sleep_for(std::chrono::milliseconds(50));
          RequestClose();
        });
        closer.detach();
        Block();
        std::exit(3);
      },
      testing::ExitedWithCode(0), "");
}

INSTANTIATE_TEST_SUITE_P(
    All, CloseRequest,
    testing::Combine(testing::Values(Close::kQuit, Close::kWindowClose,
                                     Close::kQuitWhileUnfocused),
                     testing::Values(Call::kPresent, Call::kWaitUntil,
                                     Call::kSleep)));

// Delay stands still in the core's start of a blocking call, which waits
// on the device's events, as Flip's does.
TEST_F(SdlDevice, FocusLossHoldsDelayUntilTheFocusReturns) {
  PushWindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
  FocusReturner returner(std::chrono::milliseconds(100));
  Delay(0);
  EXPECT_TRUE(returner.Regained());
}

TEST_F(SdlDevice, FocusLossHoldsTheStartOfFlipUntilTheFocusReturns) {
  PushWindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
  FocusReturner returner(std::chrono::milliseconds(100));
  core::BeginBlockingCall();
  PresentPicture();
  EXPECT_TRUE(returner.Regained());
}

TEST_F(SdlDevice, FocusLossDoesNotHoldWaitUntil) {
  PushWindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
  FocusReturner returner(std::chrono::seconds(10));
  device::WaitUntil(device::Now() + 1000);
  EXPECT_FALSE(returner.Regained());
}

TEST(SdlDeviceOpen, FailsWithoutAVideoDevice) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        SDL_Quit();
        setenv("SDL_VIDEODRIVER", "no-such-driver", 1);
        std::exit(device::Open("Zelmaris test", kWidth, kHeight) ? 3 : 0);
      },
      testing::ExitedWithCode(0), "");
}

}  // namespace
