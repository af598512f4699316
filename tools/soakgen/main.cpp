// zelmaris-soakgen [--seed N] [--minutes M]: writes a random-play input
// script for zelmaris-replay to standard output. Used by the soak runner.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "tools/soakgen/soakgen.h"

namespace {

[[noreturn]] void Usage(const std::string& what) {
  std::fprintf(stderr,
               "zelmaris-soakgen: %s\nusage: zelmaris-soakgen [--seed N] "
               "[--minutes M]\n",
               what.c_str());
  std::exit(2);
}

// A whole number from 1 to `most`, or the usage message.
std::int64_t Number(std::string_view option, const char* text,
                    std::int64_t most) {
  if (!text) Usage(std::string(option) + " needs a value");
  char* end = nullptr;
  long long value = std::strtoll(text, &end, 10);
  if (*text == '\0' || *end != '\0' || value < 1 || value > most)
    Usage(std::string(option) + " takes a whole number from 1 to " +
          std::to_string(most) + ", not '" + text + "'");
  return value;
}

}  // namespace

int main(int argc, char** argv) {
  soakgen::Plan plan;
  for (int i = 1; i < argc; ++i) {
    std::string_view arg = argv[i];
    if (arg == "--seed")
      plan.seed =
          static_cast<std::uint64_t>(Number(arg, argv[++i], 1'000'000'000'000));
    else if (arg == "--minutes")
      plan.length_ms = Number(arg, argv[++i], 100'000) * 60'000;
    else
      Usage("unknown argument '" + std::string(arg) + "'");
  }
  std::string text = soakgen::MakeScript(plan);
  std::fwrite(text.data(), 1, text.size(), stdout);
  return std::fflush(stdout) == 0 ? 0 : 1;
}
