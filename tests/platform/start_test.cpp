// What the platform holds before the game does anything: no back buffer,
// nothing to show, white drawing colour and black clear colour once the
// display opens. Kept in a program of its own so no other test runs first.
#include <gtest/gtest.h>

#include "platform/core/core.h"
#include "platform/platform.h"
#include "tests/platform/fake_device.h"

namespace {

TEST(Start, DefaultsHoldUntilTheGameSetsThem) {
  EXPECT_EQ(core::Pixels(), nullptr);
  EXPECT_EQ(core::Width(), 0);
  Flip(1);
  Cls();
  Rect(0, 0, 10, 10, 1);
  Text(0, 0, "nothing to draw on", 0, 0);
  EXPECT_EQ(fake::TheDevice().presents, 0);
  EXPECT_EQ(core::RandomState(), 4660);
  EXPECT_EQ(core::TicksReported(), 0);

  AppTitle("Zelmaris Windows Native");  // kept until the display opens
  EXPECT_TRUE(fake::TheDevice().titles.empty());
  Graphics(320, 200, 0, 0);
  EXPECT_EQ(fake::TheDevice().titles,
            std::vector<std::string>{"open Zelmaris Windows Native"});
  ASSERT_NE(core::Pixels(), nullptr);
  EXPECT_EQ(core::Pixels()[0], 0u);
  Rect(0, 0, 1, 1, 1);
  EXPECT_EQ(core::Pixels()[0], 0xFFFFFFu);
  Cls();
  EXPECT_EQ(core::Pixels()[0], 0u);
}

}  // namespace
