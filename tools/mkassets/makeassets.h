// The whole generator: the game's sixteen asset files from the picture
// sources and the sound recipes. Called by mkassets and by the tests.
#pragma once

#include <string>
#include <vector>

namespace mkassets {

// The pictures by name: <assets>/<name>.txt becomes <out>/bmp/<name>.bmp.
const std::vector<std::string>& PictureNames();

// Writes <out>/bmp/ (the thirteen pictures) and <out>/wav/ (the three
// sounds), making the folders as needed. Stops at the first bad source or
// failed write: false, with the reason in *error.
bool MakeAssets(const std::string& assets_dir, const std::string& out_dir,
                std::string* error);

}  // namespace mkassets
