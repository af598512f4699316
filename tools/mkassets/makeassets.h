// The whole generator: the game's asset files from the picture sources
// and the sound recipes. Called by mkassets and by the tests.
#pragma once

#include <string>

namespace mkassets {

// Writes every file of the game's asset list (shell/assets.h), making the
// folders as needed: <assets>/<name>.txt becomes <out>/bmp/<name>.bmp,
// and each sound under <out>/wav/ is rendered from its recipe. Stops at the
// first bad source or failed write: false, with the reason in *error.
bool MakeAssets(const std::string& assets_dir, const std::string& out_dir,
                std::string* error);

}  // namespace mkassets
