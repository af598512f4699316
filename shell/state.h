// The game's whole state: every variable, asset handle, species table and
// record kind, each with its value at start-up. Every procedure reads and
// writes it directly; it is the only channel between the game's parts.
#pragma once

#include <string>

#include "platform/records.h"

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

// Species tables, slots 1 to 9 (slot 0 is never read).
inline int alien[10] = {};
inline std::string alienname[10];

// The game flow's own values.
inline int swarmchannel = 0;  // channel of the swarm noise of this sheet
inline int ticks = 0;         // timer ticks reported for this pass
