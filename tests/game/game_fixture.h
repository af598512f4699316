// A fixture for the game's procedures, called directly: the display open,
// the real assets loaded once, the state back at its start-up values and
// every key up before each test.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "platform/core/core.h"
#include "platform/platform.h"
#include "shell/game.h"
#include "shell/state.h"

// The generator's definition, independent of the platform's code: tests
// use it to know what Rnd will give next.
struct ReferenceRandom {
  std::int64_t state;
  explicit ReferenceRandom(std::int64_t s) : state(s) {}
  float next(float from, float to) {
    state = state * 48271 % 2147483647;
    float k = static_cast<float>(state & 0xFFFF);
    return from + (to - from) * k / 65535.0f;
  }
};

// The first generator state from `start` on whose next draws, rounded,
// are the values given.
inline std::int32_t findstate(float from, float to, std::vector<int> want,
                              std::int32_t start = 1) {
  for (std::int32_t s = start;; s++) {
    ReferenceRandom r(s);
    bool ok = true;
    for (int w : want) ok = ok && ToInt(r.next(from, to)) == w;
    if (ok) return s;
  }
}

template <class T>
std::vector<T> records() {
  std::vector<T> v;
  for (T* r : Each<T>()) v.push_back(*r);
  return v;
}

inline rec::alien* addalien(int x, int y, int frame = 0) {
  rec::alien* a = New<rec::alien>();
  a->x = x;
  a->y = y;
  a->frame = frame;
  aliensleft++;
  return a;
}

inline std::uint32_t pixel(int x, int y) {
  return core::Pixels()[y * core::Width() + x];
}

class GameTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    static bool ready = [] {
      Graphics(320, 200, 0, 0);
      SetBuffer(BackBuffer());
      init();
      return true;
    }();
    (void)ready;
  }

  void SetUp() override {
    Clear<rec::alien>();
    Clear<rec::player1bullet>();
    Clear<rec::alienbullet>();
    Clear<rec::particle>();
    level = 1, wave = 1, lives = 3, score = 0;
    player1x = 160, player1y = 184, fireheld = 0;
    playerdead = levelcomplete = quitgame = aliensleft = 0;
    speedx = 0, falldelay = 25, animframecount = 0;
    for (int k = 1; k <= 255; k++) core::KeyEvent(k, false);
    FlushKeys();
    Color(255, 255, 255);
    Cls();
  }

  static void key(int code, bool down) { core::KeyEvent(code, down); }
};
