// The display: the title reaches the device before and after Graphics,
// Flip shows the back buffer and keeps it, and End ends with status 0.
#include <gtest/gtest.h>

#include "platform/core/core.h"
#include "platform/platform.h"
#include "tests/platform/fake_device.h"
#include "tests/platform/fixtures.h"

namespace {

// Makes the platform calls and checks both ends: what the fake device recorded, and the pixels the
// core holds. CoreTest's SetUp has already reset the record and called Graphics before a test body
// runs, so a test that counts opens must reset the record again.
class Display : public fixtures::CoreTest {};

TEST_F(Display, TheTitleOpensTheDisplayAndRenamesItOnceOpen) {
  // Clears only the device's record. The core keeps the display open from SetUp, so the first
  // AppTitle below is recorded as a "set".
  fake::Reset();
  AppTitle("Zelmaris Windows Native");  // the display is open already
  Graphics(320, 200, 0, 0);
  AppTitle("Renamed");
  EXPECT_EQ(fake::TheDevice().opens, 1);
  EXPECT_EQ(fake::TheDevice().titles,
            (std::vector<std::string>{"set Zelmaris Windows Native",
                                      "open Zelmaris Windows Native",
                                      "set Renamed"}));
  EXPECT_EQ(core::Width(), 320);
  EXPECT_EQ(core::Height(), 200);
}

TEST_F(Display, FlipShowsTheBackBufferAndKeepsIt) {
  SetBuffer(BackBuffer());
  Color(255, 0, 0);
  Rect(5, 6, 2, 2, 1);
  std::vector<std::uint32_t> drawn = fixtures::Screen();
  Flip(1);
  fake::Device& device = fake::TheDevice();
  EXPECT_EQ(device.presents, 1);
  // Compares addresses: Present was handed the core's own buffer.
  EXPECT_EQ(device.presented, core::Pixels());
  EXPECT_TRUE(device.vwait);
  Flip(0);
  EXPECT_EQ(device.presents, 2);
  EXPECT_FALSE(device.vwait);
  EXPECT_EQ(fixtures::Screen(), drawn);
  EXPECT_EQ(fixtures::PixelAt(6, 7), 0xFF0000u);
}

TEST_F(Display, ColoursAreClampedToAByteEach) {
  Color(300, -20, 128);
  Rect(0, 0, 1, 1, 1);
  // 300 is held to FF, -20 to 00, and 128 stays 80.
  EXPECT_EQ(fixtures::PixelAt(0, 0), 0xFF0080u);
}

TEST_F(Display, EndEndsTheProgramWithStatusZero) {
  try {
    End();
    ADD_FAILURE() << "End returned";
  } catch (const fake::Exited& e) {
    EXPECT_EQ(e.status, 0);
  }
  EXPECT_TRUE(fake::TheDevice().error_boxes.empty());
}

}  // namespace
