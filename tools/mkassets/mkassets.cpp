// mkassets <assets dir> <out dir>: writes the game's pictures and sounds
// into <out dir>/bmp/ and <out dir>/wav/. Exit status 1 on bad input.
#include <cstdio>
#include <string>

#include "tools/mkassets/makeassets.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: mkassets <assets dir> <out dir>\n");
    return 1;
  }
  std::string error;
  if (!mkassets::MakeAssets(argv[1], argv[2], &error)) {
    std::fprintf(stderr, "mkassets: %s\n", error.c_str());
    return 1;
  }
  return 0;
}
