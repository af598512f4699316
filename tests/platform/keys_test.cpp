// The keyboard: down state and press counts from the device's events,
// delivered by the pump that comes before every query.
#include <gtest/gtest.h>

#include "platform/core/core.h"
#include "platform/platform.h"
#include "tests/platform/fake_device.h"
#include "tests/platform/fixtures.h"

namespace {

constexpr int kEnter = 28, kSpace = 57, kEscape = 1;

class Keys : public fixtures::CoreTest {
 protected:
  // Events the next pump delivers.
  void Queue(std::initializer_list<std::pair<int, bool>> events) {
    // The events wait in the fake device until a query pumps it, whereas the tests that call
    // core::KeyEvent directly skip the queue.
    for (auto e : events) fake::TheDevice().keys.push_back(e);
  }
  void TearDown() override {
    // Held keys live in the core and would carry over into the next test, so every code from 1 to
    // 255 is released before the press counts are dropped.
    for (int key = 1; key <= 255; ++key) core::KeyEvent(key, false);
    FlushKeys();
  }
};

TEST_F(Keys, EveryQueryPumpsTheDeviceFirst) {
  Queue({{kSpace, true}});
  EXPECT_EQ(KeyDown(kSpace), 1);
  Queue({{kSpace, false}});
  EXPECT_EQ(KeyDown(kSpace), 0);
  Queue({{kEnter, true}});
  EXPECT_EQ(KeyHit(kEnter), 1);
  // The release makes the second event a real press rather than a repeat, so there is a count for
  // FlushKeys to drop while the key stays held.
  Queue({{kEnter, false}, {kEnter, true}});
  FlushKeys();  // the press it pumped in is forgotten too
  EXPECT_EQ(KeyHit(kEnter), 0);
  EXPECT_EQ(KeyDown(kEnter), 1);
  // Three KeyDown, two KeyHit and one FlushKeys, at one pump each.
  EXPECT_EQ(fake::TheDevice().pumps, 6);
}

TEST_F(Keys, KeyHitCountsRealPressesSinceItLastAsked) {
  struct Case {
    std::vector<std::pair<int, bool>> events;
    int hits, down;
  } cases[] = {
      {{}, 0, 0},
      {{{kEnter, true}}, 1, 1},
      {{{kEnter, true}, {kEnter, true}, {kEnter, true}}, 1, 1},  // repeats
      {{{kEnter, true}, {kEnter, false}}, 1, 0},
      {{{kEnter, true}, {kEnter, false}, {kEnter, true}}, 2, 1},
      {{{kEnter, false}, {kEnter, false}}, 0, 0},
      {{{kSpace, true}, {kEscape, true}}, 0, 0},  // other keys
  };
  for (const Case& c : cases) {
    // Called by hand so that a key left down by one row cannot turn the next row's press into a
    // repeat.
    TearDown();
    for (auto [code, down] : c.events) core::KeyEvent(code, down);
    // KeyDown is asked first to show that it leaves the count alone; the first KeyHit then takes
    // the count back to zero.
    EXPECT_EQ(KeyDown(kEnter), c.down) << c.events.size() << " events";
    EXPECT_EQ(KeyHit(kEnter), c.hits) << c.events.size() << " events";
    EXPECT_EQ(KeyHit(kEnter), 0) << "asked again";
  }
}

TEST_F(Keys, FlushKeysForgetsPressesButNotWhatIsHeld) {
  core::KeyEvent(kSpace, true);
  core::KeyEvent(kEscape, true);
  core::KeyEvent(kEscape, false);
  FlushKeys();
  EXPECT_EQ(KeyHit(kSpace), 0);
  EXPECT_EQ(KeyHit(kEscape), 0);
  EXPECT_EQ(KeyDown(kSpace), 1);
  core::KeyEvent(kSpace, true);  // still held: no new press
  EXPECT_EQ(KeyHit(kSpace), 0);
}

TEST_F(Keys, CodesOutsideTheTableAreNeverDown) {
  for (int code : {0, -1, 256, 1000, INT_MIN, INT_MAX}) {
    core::KeyEvent(code, true);
    EXPECT_EQ(KeyDown(code), 0) << code;
    EXPECT_EQ(KeyHit(code), 0) << code;
  }
  // 255 is the last code that counts, one below the refused 256.
  core::KeyEvent(255, true);
  EXPECT_EQ(KeyHit(255), 1);
}

}  // namespace
