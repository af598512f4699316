// zelmaris-tracecheck [--min-us N] < TRACE: checks a replay trace (see
// tracecheck.h), prints the list maxima on one line, and exits 1 with
// the problems on standard error when there are any. Used by the soak
// runner.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <string>

#include "tools/soakgen/tracecheck.h"

int main(int argc, char** argv) {
  std::int64_t min_us = 0;
  if (argc == 3 && std::strcmp(argv[1], "--min-us") == 0) {
    min_us = std::strtoll(argv[2], nullptr, 10);
  } else if (argc != 1) {
    std::fprintf(stderr, "usage: zelmaris-tracecheck [--min-us N] < TRACE\n");
    return 2;
  }
  std::ios::sync_with_stdio(false);
  soakgen::TraceCheck check(min_us);
  for (std::string line; std::getline(std::cin, line);) check.Line(line);
  std::vector<std::string> problems = check.Finish();
  const soakgen::Maxima& m = check.maxima();
  std::printf(
      "pictures=%lld end_us=%lld alien=%zu player1bullet=%zu "
      "alienbullet=%zu particle=%zu\n",
      static_cast<long long>(check.pictures()),
      static_cast<long long>(check.end_us()), m.alien, m.player1bullet,
      m.alienbullet, m.particle);
  for (const std::string& p : problems) std::fprintf(stderr, "%s\n", p.c_str());
  return problems.empty() ? 0 : 1;
}
