// zelmaris-tracediff EXPECTED ACTUAL: says what first differs between two
// replay traces, by picture and field. Exit status 0 when they are the
// same, 1 when they differ, 2 when a file cannot be read.
#include <cstdio>
#include <fstream>

#include "tools/trace/diff.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: zelmaris-tracediff EXPECTED ACTUAL\n");
    return 2;
  }
  std::ifstream expected(argv[1], std::ios::binary);
  std::ifstream actual(argv[2], std::ios::binary);
  for (int i : {1, 2}) {
    if (!(i == 1 ? expected : actual)) {
      std::fprintf(stderr, "zelmaris-tracediff: cannot read '%s'\n", argv[i]);
      return 2;
    }
  }
  std::string difference = trace::FirstDifference(expected, actual);
  std::fputs(difference.c_str(), stdout);
  return difference.empty() ? 0 : 1;
}
