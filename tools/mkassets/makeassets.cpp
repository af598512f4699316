// Reads every picture source, renders every recipe and writes the files.
#include "tools/mkassets/makeassets.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include "tools/mkassets/picture.h"
#include "tools/mkassets/sound.h"

namespace mkassets {
namespace {

namespace fs = std::filesystem;

bool MakeFolder(const fs::path& path, std::string* error) {
  std::error_code failed;
  fs::create_directories(path, failed);
  if (failed) *error = "cannot make " + path.string() + ": " + failed.message();
  return !failed;
}

bool MakePicture(const fs::path& source, const fs::path& target,
                 std::string* error) {
  std::ifstream file(source, std::ios::binary);
  std::ostringstream text;
  text << file.rdbuf();
  if (!file) {
    *error = "cannot read " + source.string();
    return false;
  }
  Picture picture;
  std::string why;
  if (!ParsePicture(text.str(), &picture, &why)) {
    *error = source.string() + ": " + why;
    return false;
  }
  return SavePicture(picture, target.string(), error);
}

}  // namespace

const std::vector<std::string>& PictureNames() {
  static const std::vector<std::string> names = {
      "zelmaris", "ship",   "playerbullett", "alien1", "alien2",
      "alien3",   "alien4", "alien5",        "alien6", "alien7",
      "alien8",   "alien9", "alienbullett"};
  return names;
}

bool MakeAssets(const std::string& assets_dir, const std::string& out_dir,
                std::string* error) {
  const fs::path bmp = fs::path(out_dir) / "bmp";
  const fs::path wav = fs::path(out_dir) / "wav";
  if (!MakeFolder(bmp, error) || !MakeFolder(wav, error)) return false;
  for (const std::string& name : PictureNames()) {
    if (!MakePicture(fs::path(assets_dir) / (name + ".txt"),
                     bmp / (name + ".bmp"), error))
      return false;
  }
  for (const Recipe& recipe : Recipes()) {
    if (!SaveWav(Synthesize(recipe), (wav / recipe.file).string(), error))
      return false;
  }
  return true;
}

}  // namespace mkassets
