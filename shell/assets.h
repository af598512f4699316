// The game's asset files, in the order init loads them, with the handle
// each fills: sixteen, seven of them plus one picture per species. mkassets,
// the contact sheet, the tests and the package check read this list rather than
// naming the files again.
#pragma once

#include <string>
#include <vector>

#include "shell/state.h"

enum class AssetKind { image, animimage, sound };

struct Asset {
  std::string file;  // relative to the working directory
  AssetKind kind;
  int* handle;
  std::string label;  // what it shows, for the contact sheet
  // An animimage's cells, cut left to right: frames 0 to cellcount - 1.
  int cellwidth = 0, cellheight = 0, cellcount = 0;
};

constexpr int kAlienCell = 8;    // each frame of a species is 8 by 8
constexpr int kAlienFrames = 2;  // and it has two

// The title, the ship and its missile, two sounds, the species 1 to
// kSpecies, the alien missile, the swarm noise.
inline const std::vector<Asset>& GameAssets() {
  static const std::vector<Asset> assets = [] {
    std::vector<Asset> list = {
        {"bmp/zelmaris.bmp", AssetKind::image, &zelmaristitle, "title"},
        {"bmp/ship.bmp", AssetKind::image, &player1bitmap, "ship"},
        {"bmp/playerbullett.bmp", AssetKind::image, &playerbullet, "missile"},
        {"wav/playerfire.wav", AssetKind::sound, &player1fire, "shot"},
        {"wav/appear.wav", AssetKind::sound, &playerzoomin, "warp-in"}};
    for (int n = 1; n <= kSpecies; n++) {
      list.push_back({"bmp/alien" + std::to_string(n) + ".bmp",
                      AssetKind::animimage, &alien[n], kAlienNames[n],
                      kAlienCell, kAlienCell, kAlienFrames});
    }
    list.push_back({"bmp/alienbullett.bmp", AssetKind::image, &alienbullet,
                    "alien missile"});
    list.push_back(
        {"wav/invaders.wav", AssetKind::sound, &alienswarm, "swarm noise"});
    return list;
  }();
  return assets;
}
