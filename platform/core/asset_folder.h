// Where a program finds the game's pictures and sounds (bmp/ and wav/):
// chosen by each program's main before the game starts; the game itself
// only ever names "bmp/ship.bmp" and the like.
#pragma once

#include <string>

namespace core {

// Reads the assets from the working folder when it holds bmp/ and wav/,
// else from the executable's folder when it does (the Windows zip, the
// build tree), else from the installed data folder, `installed` relative
// to the executable's ("" for none). When none does, says so on standard
// error and in the device's "Error!" box, and the game goes on from the
// working folder: each asset then fails to load with its own line, its
// handle 0.
void ChooseAssetFolder(const std::string& installed);

// The path an asset named by the game is read from.
std::string AssetPath(const std::string& file);

}  // namespace core
