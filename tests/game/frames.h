// Pictures captured as the game flips them, for tests that look at what a
// procedure showed: every Flip's back buffer, in order.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/core.h"
#include "platform/headless/headless.h"

using Picture = std::vector<std::uint32_t>;

inline std::vector<Picture>& flipped() {
  static std::vector<Picture> pictures;
  return pictures;
}

// Installed as the headless trace's state writer, which runs at every Flip.
inline void capture(std::string&) {
  flipped().emplace_back(core::Pixels(), core::Pixels() + 320 * 200);
}

// A fresh headless run without a script, calling `writer` at every Flip.
inline void startheadless(headless::StateWriter writer) {
  headless::Options options;
  options.until_ms = 1'000'000'000;
  headless::Start(options);
  headless::SetStateWriter(writer);
}

inline void startcapture() {
  startheadless(capture);
  flipped().clear();
}

// The box around the pixels of colour `c` in rows y0..y1 (inclusive).
struct Box {
  int left = 320, right = -1, top = 200, bottom = -1;
  bool empty() const { return right < 0; }
};

inline Box boxof(const Picture& p, std::uint32_t c, int y0, int y1, int x0 = 0,
                 int x1 = 319) {
  Box b;
  for (int y = y0; y <= y1; y++)
    for (int x = x0; x <= x1; x++)
      if (p[y * 320 + x] == c) {
        b.left = std::min(b.left, x), b.right = std::max(b.right, x);
        b.top = std::min(b.top, y), b.bottom = std::max(b.bottom, y);
      }
  return b;
}

constexpr std::uint32_t kWhite = 0xFFFFFF, kRed = 0xFF0000, kBlack = 0;
