// Reads every picture source, renders every recipe and writes the files.
#include "tools/mkassets/makeassets.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include "shell/assets.h"
#include "tools/mkassets/picture.h"
#include "tools/mkassets/sound.h"

namespace mkassets {
namespace {

namespace fs = std::filesystem;

bool MakeFolder(const fs::path& path, std::string* error) {
  // With an error code the call reports failure without throwing. Success is judged by that code,
  // because the return value is also false when the folder already exists, as on a second run.
  std::error_code failed;
  fs::create_directories(path, failed);
  if (failed) *error = "cannot make " + path.string() + ": " + failed.message();
  return !failed;
}

bool MakePicture(const fs::path& source, const fs::path& target,
                 std::string* error) {
  // Binary mode hands the bytes over unchanged; ParsePicture deals with '\r' at line ends itself.
  std::ifstream file(source, std::ios::binary);
  std::ostringstream text;
  text << file.rdbuf();
  // Catches a file that did not open. An empty one gets past this and is refused by ParsePicture
  // for having no grid.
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

// The recipe of a sound of the game, by its file under wav/.
const Recipe* FindRecipe(const fs::path& file) {
  // Only the last part of the path is compared, so <out>/wav/appear.wav finds "appear.wav". The
  // pointer stays good because Recipes() returns a static list.
  for (const Recipe& recipe : Recipes())
    if (file.filename() == recipe.file) return &recipe;
  return nullptr;
}

bool MakeSound(const fs::path& target, std::string* error) {
  const Recipe* recipe = FindRecipe(target);
  if (recipe == nullptr) {
    *error = "no recipe makes " + target.string();
    return false;
  }
  return SaveWav(Synthesize(*recipe), target.string(), error);
}

bool MakeAsset(const Asset& asset, const fs::path& assets_dir,
               const fs::path& out_dir, std::string* error) {
  const fs::path target = out_dir / asset.file;
  if (asset.kind == AssetKind::sound) return MakeSound(target, error);
  // Both picture kinds come this way. The stem drops folder and extension, so bmp/<name>.bmp is
  // read from <name>.txt.
  const std::string name = fs::path(asset.file).stem().string();
  return MakePicture(assets_dir / (name + ".txt"), target, error);
}

}  // namespace

bool MakeAssets(const std::string& assets_dir, const std::string& out_dir,
                std::string* error) {
  const fs::path bmp = fs::path(out_dir) / "bmp";
  const fs::path wav = fs::path(out_dir) / "wav";
  // The folders must exist before the first file is saved. The second is not tried if the first
  // fails, so *error keeps the first reason.
  if (!MakeFolder(bmp, error) || !MakeFolder(wav, error)) return false;
  for (const Asset& asset : GameAssets()) {
    // Files already written stay in place when a later asset fails.
    if (!MakeAsset(asset, assets_dir, out_dir, error)) return false;
  }
  return true;
}

}  // namespace mkassets
