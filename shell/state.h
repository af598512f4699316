// The game's whole state: every variable, asset handle, species table and
// record kind, each with its value at start-up. Every procedure reads and
// writes it directly; it is the only channel between the game's parts.
#pragma once

#include <iterator>
#include <string>

#include "platform/records.h"

// The game's fixed numbers, named where they are read.
//
// kTickHz is the rate asked of the sheet's timer. These values count
// ticks, so a change of rate changes the game's speed unless they change
// with it: `falldelay`'s 25, the steps per tick of the ship (4), its
// missiles (8), the march (`speedx`), the alien missiles (2) and the odds
// of an alien's shot (1 in 800 on sheet 1, 1 in 400 on the others). The
// warp-in, the sheet message and the game-over screen count milliseconds.
// After such a change, `make golden` rewrites the traces.
constexpr int kTickHz = 60;

// The keys the game reads, by keyboard scan code.
namespace key {
constexpr int Escape = 1;  // leaves the title screen, or abandons a game
constexpr int Fire = 28;   // Enter
constexpr int Left = 30;   // A
constexpr int Right = 31;  // S
constexpr int Skip = 38;   // L: ends the sheet as if it had been cleared
constexpr int Start = 57;  // Space, on the title screen
}  // namespace key

// The alien species by name, slot n for species n (slot 0 is never read).
// A new species is one more name here and its picture assets/alien<n>.txt.
constexpr const char* kAlienNames[] = {
    "",       "Cyber",     "Spazmoid", "Galactic Hulk", "Hep-Hep",
    "Graber", "Bum-Fluff", "Phantom",  "Orb",           "Mega Bod"};
constexpr int kSpecies = std::size(kAlienNames) - 1;
constexpr int kSheetsPerWave = kSpecies;  // sheet n shows species n

// The record kinds, each kept in one global list (platform/records.h).
// They live in a namespace of their own because the game also names two
// image handles `alien` and `alienbullet`.
namespace rec {
struct player1bullet {  // missile of the player
  int x, y;
};
struct alienbullet {  // missile of an alien
  int x, y;
};
struct alien {
  int x, y;
  int dead;   // 0 alive, 1 shot
  int frame;  // animation frame drawn, 0 or 1
};
struct particle {  // dot of the warp-in effect
  float x, y;
  float dx, dy;  // step per frame
};
}  // namespace rec

// Play.
inline int level = 1;  // sheet, 1 to 9
inline int wave = 1;   // from 1, without limit
inline int lives = 3;
inline int score = 0;
inline int player1x = 160;  // ship's left edge, a multiple of 4, 4 to 308
inline int player1y = 184;  // ship's top row
inline int fireheld = 0;    // the fire key has stayed down since the last shot
inline int playerdead = 0;  // the ship was hit or an alien reached the bottom
inline int levelcomplete = 0;   // the sheet was cleared or skipped
inline int quitgame = 0;        // the player abandoned the game with Escape
inline int aliensleft = 0;      // live aliens on this sheet
inline int speedx = 0;          // the marching formation's step: 2 or -2
inline int falldelay = 25;      // ticks until the swarm next sinks
inline int animframecount = 0;  // pictures since the aliens last switched frame
inline int framenumber = 0;     // frame of the title screen's aliens; stays 0

// Asset handles, loaded once by init; 0 when a file failed to load.
inline int zelmaristitle = 0;
inline int player1bitmap = 0;
inline int playerbullet = 0;
inline int alienbullet = 0;
inline int player1fire = 0;
inline int playerzoomin = 0;
inline int alienswarm = 0;
inline int timer =
    0;  // the sheet's timer; exists only while its main loop runs

// Species tables, slots 1 to kSpecies (slot 0 is never read).
inline int alien[kSpecies + 1] = {};
inline std::string alienname[kSpecies + 1];

// The game flow's own values.
inline int swarmchannel = 0;  // channel of the swarm noise of this sheet
inline int ticks = 0;         // timer ticks reported for this pass
