// The device's display under SDL's dummy video driver, read back from the
// window's own surface: the window shown with the first picture that is
// not all black, scaled by whole steps and centred in black, only what
// changed drawn again, and the full-screen toggles, whose
// keys never reach the game.

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "platform/core/input.h"
#include "platform/device.h"
#include "platform/platform.h"
#include "platform/sdl/internal.h"
#include "platform/sdl/options.h"
#include "shell/controls.h"

namespace {

// The device's events reach the game through the game's controls.
[[maybe_unused]] const bool kControls =
    (core::UseControls(GameControls()), true);

constexpr int kWidth = 320;
constexpr int kHeight = 200;
constexpr std::uint32_t kOrange = 0x00ff8000;
constexpr std::uint32_t kBlue = 0x000000ff;
constexpr std::uint32_t kMarker = 0x00123456;

void PushKey(SDL_Scancode key, bool down, Uint16 mod = KMOD_NONE) {
  SDL_Event event{};
  event.type = down ? SDL_KEYDOWN : SDL_KEYUP;
  event.key.state = down ? SDL_PRESSED : SDL_RELEASED;
  event.key.keysym.scancode = key;
  event.key.keysym.mod = mod;
  ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError();
  core::TakeInput();
}

// Where the picture lies in the window's surface.
struct Placement {
  int scale, x, y;
};

Placement Placed(const SDL_Surface* screen) {
  const int scale = std::min(screen->w / kWidth, screen->h / kHeight);
  return {scale, (screen->w - kWidth * scale) / 2,
          (screen->h - kHeight * scale) / 2};
}

std::uint32_t& ScreenPixel(SDL_Surface* screen, int x, int y) {
  auto* row = static_cast<std::uint8_t*>(screen->pixels) + y * screen->pitch;
  return reinterpret_cast<std::uint32_t*>(row)[x];
}

// The surface's pixel where game pixel (x, y) is shown, 0x00RRGGBB.
std::uint32_t& GamePixel(SDL_Surface* screen, int x, int y) {
  const Placement at = Placed(screen);
  return ScreenPixel(screen, at.x + x * at.scale, at.y + y * at.scale);
}

class SdlDisplay : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    ASSERT_TRUE(device::Open("Zelmaris test", kWidth, kHeight))
        << SDL_GetError();
  }
  SDL_Surface* Screen() { return SDL_GetWindowSurface(sdl::Window()); }
  void PresentPicture() {
    device::Present(pixels_.data(), kWidth, kHeight, true);
  }
  bool FullScreen() {
    return SDL_GetWindowFlags(sdl::Window()) & SDL_WINDOW_FULLSCREEN;
  }
  std::vector<std::uint32_t> pixels_ =
      std::vector<std::uint32_t>(kWidth * kHeight, kOrange);
};

TEST_F(SdlDisplay, FullScreenWithThePictureScaledByWholeStepsInBlack) {
  SDL_Window* window = sdl::Window();
  ASSERT_NE(window, nullptr);
  EXPECT_STREQ(SDL_GetWindowTitle(window), "Zelmaris test");
  EXPECT_TRUE(SDL_GetWindowFlags(window) & SDL_WINDOW_HIDDEN)
      << "shown before its first picture";
  const std::vector<std::uint32_t> black(kWidth * kHeight, 0);
  device::Present(black.data(), kWidth, kHeight, true);
  EXPECT_TRUE(SDL_GetWindowFlags(window) & SDL_WINDOW_HIDDEN)
      << "shown with the black picture before the title";
  PresentPicture();
  EXPECT_FALSE(SDL_GetWindowFlags(window) & SDL_WINDOW_HIDDEN);
  EXPECT_TRUE(FullScreen());
  SDL_DisplayMode desktop;
  ASSERT_EQ(SDL_GetDesktopDisplayMode(0, &desktop), 0);
  SDL_Surface* screen = Screen();
  ASSERT_NE(screen, nullptr);
  EXPECT_EQ(screen->w, desktop.w);
  EXPECT_EQ(screen->h, desktop.h);
  const Placement at = Placed(screen);
  ASSERT_GE(at.scale, 1);
  EXPECT_EQ(GamePixel(screen, 0, 0), kOrange);
  EXPECT_EQ(ScreenPixel(screen, at.x + kWidth * at.scale - 1,
                        at.y + kHeight * at.scale - 1),
            kOrange);
  EXPECT_EQ(ScreenPixel(screen, 0, 0) & 0xffffff, 0u);
  EXPECT_EQ(ScreenPixel(screen, desktop.w - 1, desktop.h - 1) & 0xffffff, 0u);
  EXPECT_EQ(SDL_ShowCursor(SDL_QUERY), SDL_DISABLE);

  device::SetTitle("Renamed");
  EXPECT_STREQ(SDL_GetWindowTitle(window), "Renamed");
  device::SetTitle("Zelmaris test");
}

// Marks on the surface stand for what the window shows: a picture that
// draws them over was put on screen again, one that leaves them was not.
// Of a changed row only its changed columns are drawn, each game pixel a
// whole block of the scale's size.
TEST_F(SdlDisplay, OnlyWhatChangedIsDrawnAgain) {
  PresentPicture();
  // The window's own events of earlier pictures (shown, exposed) ask for a
  // whole redraw: taken here, whether or not a picture's wait took them.
  core::TakeInput();
  PresentPicture();
  SDL_Surface* screen = Screen();
  ASSERT_NE(screen, nullptr);
  GamePixel(screen, 5, 10) = kMarker;
  GamePixel(screen, 5, 150) = kMarker;
  PresentPicture();
  EXPECT_EQ(GamePixel(screen, 5, 10), kMarker) << "a still picture drawn";
  EXPECT_EQ(GamePixel(screen, 5, 150), kMarker) << "a still picture drawn";

  pixels_[10 * kWidth + 300] = kBlue;
  pixels_[12 * kWidth + 301] = kBlue;
  GamePixel(screen, 300, 11) = kMarker;
  PresentPicture();
  const Placement at = Placed(screen);
  for (int y = 0; y < at.scale; ++y) {
    for (int x = 0; x < at.scale; ++x) {
      EXPECT_EQ(ScreenPixel(screen, at.x + 300 * at.scale + x,
                            at.y + 10 * at.scale + y),
                kBlue);
    }
  }
  EXPECT_EQ(GamePixel(screen, 301, 12), kBlue);
  EXPECT_EQ(GamePixel(screen, 300, 11), kOrange)
      << "a row between changed ones not drawn with their band";
  EXPECT_EQ(GamePixel(screen, 5, 10), kMarker) << "an unchanged column drawn";
  EXPECT_EQ(GamePixel(screen, 5, 150), kMarker) << "an unchanged row drawn";
}

// F11, Alt+Enter and Alt+keypad Enter, and an Alt released before its
// Enter: each press switches the mode, and the game sees no key at all.
TEST_F(SdlDisplay, ToggleKeysSwitchModesAndNeverReachTheGame) {
  const struct {
    SDL_Scancode key;
    Uint16 mod_down, mod_up;
  } toggles[] = {{SDL_SCANCODE_F11, KMOD_NONE, KMOD_NONE},
                 {SDL_SCANCODE_RETURN, KMOD_LALT, KMOD_LALT},
                 {SDL_SCANCODE_KP_ENTER, KMOD_RALT, KMOD_RALT},
                 {SDL_SCANCODE_RETURN, KMOD_LALT, KMOD_NONE}};
  PresentPicture();
  FlushKeys();
  for (const auto& toggle : toggles) {
    SCOPED_TRACE(SDL_GetScancodeName(toggle.key));
    const bool was_full_screen = FullScreen();
    PushKey(toggle.key, true, toggle.mod_down);
    EXPECT_EQ(KeyDown(28), 0);
    PushKey(toggle.key, false, toggle.mod_up);
    EXPECT_NE(FullScreen(), was_full_screen);
    EXPECT_EQ(KeyHit(28), 0);
    EXPECT_EQ(KeyHit(87), 0);  // F11's scan code
    PresentPicture();
    EXPECT_EQ(GamePixel(Screen(), 0, 0), kOrange);
  }
  PushKey(SDL_SCANCODE_RETURN, true);
  EXPECT_EQ(KeyHit(28), 1) << "a plain Enter is the game's";
  PushKey(SDL_SCANCODE_RETURN, false);
}

// The window: the largest whole scale within 80 % of the desktop.
TEST_F(SdlDisplay, WindowTakesTheLargestScaleWithinMostOfTheDesktop) {
  if (FullScreen()) {
    PushKey(SDL_SCANCODE_F11, true);
    PushKey(SDL_SCANCODE_F11, false);
  }
  ASSERT_FALSE(FullScreen());
  SDL_DisplayMode desktop;
  ASSERT_EQ(SDL_GetDesktopDisplayMode(0, &desktop), 0);
  int w = 0, h = 0;
  SDL_GetWindowSize(sdl::Window(), &w, &h);
  EXPECT_EQ(w % kWidth, 0);
  EXPECT_EQ(w / kWidth, h / kHeight);
  EXPECT_LE(w, desktop.w * 4 / 5);
  EXPECT_LE(h, desktop.h * 4 / 5);
  EXPECT_TRUE(w + kWidth > desktop.w * 4 / 5 || h + kHeight > desktop.h * 4 / 5)
      << "a larger scale would fit";
  PresentPicture();
  EXPECT_EQ(GamePixel(Screen(), 0, 0), kOrange);
}

// A scale asked on the command line, in a window: kept where its window
// fits the desktop's usable area, else the largest whole scale that does,
// so that the title bar stays on screen. SDL's dummy screen is 1024x768.
TEST_F(SdlDisplay, WindowScaleAskedIsCappedAtTheUsableArea) {
  SDL_Rect usable;
  ASSERT_EQ(SDL_GetDisplayUsableBounds(0, &usable), 0);
  ASSERT_EQ(usable.w, 1024);
  ASSERT_EQ(usable.h, 768);
  const struct {
    int asked, shown;
  } cases[] = {{1, 1}, {2, 2}, {3, 3}, {4, 3}, {5, 3}, {10, 3}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.asked);
    sdl::display_options.scale = c.asked;
    // Into a window anew, which takes the scale asked.
    const int toggles = FullScreen() ? 1 : 2;
    for (int toggle = 0; toggle < toggles; ++toggle) {
      PushKey(SDL_SCANCODE_F11, true);
      PushKey(SDL_SCANCODE_F11, false);
    }
    ASSERT_FALSE(FullScreen());
    int w = 0, h = 0;
    SDL_GetWindowSize(sdl::Window(), &w, &h);
    EXPECT_EQ(w, kWidth * c.shown);
    EXPECT_EQ(h, kHeight * c.shown);
    PresentPicture();
    EXPECT_EQ(Placed(Screen()).scale, c.shown);
  }
  sdl::display_options.scale = 0;
}

}  // namespace
