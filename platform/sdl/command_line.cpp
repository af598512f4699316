// The desktop program's own options, how its window is shown, and the
// keys its usage explains (the controls' own text). A new option is one more
// row of kOptions and its setter.
#include "platform/sdl/command_line.h"

#include <charconv>
#include <vector>

#include "platform/controls.h"
#include "platform/core/core.h"
#include "platform/core/input.h"
#include "platform/core/settings.h"
#include "platform/sdl/options.h"

namespace sdl {
namespace {

using core::Option;

using core::kMaxScale;

std::string SetWindowed(std::string_view /*value*/) {
  display_options.windowed = true;
  return "";
}

std::string SetFullScreen(std::string_view /*value*/) {
  display_options.windowed = false;
  return "";
}

std::string SetScale(std::string_view value) {
  int scale = 0;
  const char* end = value.data() + value.size();
  auto [stop, error] = std::from_chars(value.data(), end, scale);
  if (error != std::errc() || stop != end || scale < 1 || scale > kMaxScale)
    return "--scale " + core::QuotedName(value) +
           " is not a whole number from 1 to " + std::to_string(kMaxScale);
  display_options.scale = scale;
  display_options.width = display_options.height = 0;
  return "";
}

const Option kOptions[] = {
    {"--window", nullptr, nullptr, "play in a resizable window", SetWindowed},
    {"--fullscreen", nullptr, nullptr, "play full screen (the default)",
     SetFullScreen},
    {"--scale", nullptr, "N",
     "show each of the game's pixels as N x N pixels of the screen", SetScale},
};

constexpr const char* kWhereData =
    R"(The game reads its pictures and sounds from bmp/ and wav/ in the working
directory, else beside the program, else in share/games/zelmaris.
)";

// The keys of the controls the core binds, then where the data is.
std::string AfterOptions() {
  return controls::Usage(core::Controls()) + kWhereData;
}

}  // namespace

std::span<const Option> ProgramOptions() {
  static const std::vector<Option> table = core::OptionTable(kOptions);
  return table;
}

std::string ProgramUsage() {
  return core::Usage(ProgramOptions(), AfterOptions());
}

void ReadCommandLine(int argc, const char* const* argv) {
  core::ReadCommandLine(ProgramOptions(), AfterOptions(), argc, argv);
}

}  // namespace sdl
