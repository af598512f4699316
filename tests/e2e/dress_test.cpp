// The desktop window as docks and task bars see it: its class names the
// desktop entry (whose StartupWMClass says the same), and its icon
// (_NET_WM_ICON) is the package's, the first alien's first frame with
// each pixel a block and its black transparent.
#include <sstream>
#include <vector>

#include "tests/e2e/window_fixture.h"

namespace e2e {
namespace {

// The numbers of `xprop -f NAME 32c NAME`'s answer "NAME(CARDINAL) = 1, 2".
std::vector<unsigned long> Cardinals(const std::string& answer) {
  std::vector<unsigned long> numbers;
  std::istringstream in(answer.substr(answer.find('=') + 1));
  for (std::string number; std::getline(in, number, ',');)
    numbers.push_back(std::stoul(number));
  return numbers;
}

TEST_F(WindowTest, ClassNamesTheDesktopEntryAndTheIconIsTheAlien) {
  Game game(x_, folder_, options_);
  const std::string window = game.Window();
  EXPECT_EQ(x_.Tool({"xprop", "-id", window, "WM_CLASS"}).text,
            "WM_CLASS(STRING) = \"" ZELMARIS_APP_ID "\", \"" ZELMARIS_APP_ID
            "\"\n");

  const std::vector<unsigned long> icon =
      Cardinals(x_.Tool({"xprop", "-id", window, "-f", "_NET_WM_ICON", "32c",
                         "_NET_WM_ICON"})
                    .text);
  ASSERT_GE(icon.size(), 2u);
  const unsigned long size = icon[0];
  ASSERT_EQ(icon[1], size);
  ASSERT_EQ(icon.size(), 2 + size * size);
  ASSERT_EQ(size % 8, 0u) << size;
  const Image art = ReadPicture(folder_.Asset("bmp/alien1.bmp"));
  const unsigned long block = size / 8;
  int seen = 0;
  for (unsigned long y = 0; y < size; ++y) {
    for (unsigned long x = 0; x < size; ++x) {
      const auto* rgb = &art.rgb[3 * ((y / block) * art.width + x / block)];
      const unsigned long colour = rgb[0] << 16 | rgb[1] << 8 | rgb[2];
      const unsigned long expected = colour ? 0xff000000 | colour : 0;
      seen += colour != 0;
      ASSERT_EQ(icon[2 + y * size + x], expected) << "at " << x << "," << y;
    }
  }
  EXPECT_GT(seen, 0) << "a frame of black";
}

}  // namespace
}  // namespace e2e
