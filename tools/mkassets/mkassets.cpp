// mkassets <assets dir> <out dir>: writes the game's pictures and sounds
// into <out dir>/bmp/ and <out dir>/wav/. Exit status 1 on bad input.
// mkassets --list: the game's asset files in load order, one a line, as
// "<kind> <file> <label>", for the contact sheet and the package check.
#include <cstdio>
#include <string>

#include "shell/assets.h"
#include "tools/mkassets/makeassets.h"

namespace {

const char* KindName(AssetKind kind) {
  switch (kind) {
    case AssetKind::image:
      return "image";
    case AssetKind::animimage:
      return "animimage";
    case AssetKind::sound:
      return "sound";
  }
  return "";
}

void ListAssets() {
  for (const Asset& asset : GameAssets()) {
    std::printf("%s %s %s\n", KindName(asset.kind), asset.file.c_str(),
                asset.label.c_str());
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 2 && std::string(argv[1]) == "--list") {
    ListAssets();
    return 0;
  }
  if (argc != 3) {
    std::fprintf(stderr,
                 "usage: mkassets <assets dir> <out dir>\n"
                 "       mkassets --list\n");
    return 1;
  }
  std::string error;
  if (!mkassets::MakeAssets(argv[1], argv[2], &error)) {
    std::fprintf(stderr, "mkassets: %s\n", error.c_str());
    return 1;
  }
  return 0;
}
