// Every procedure of the game, by the part of the game that owns it. All
// take no arguments and return nothing (but alienshoot); they talk only
// through the state in shell/state.h.
#pragma once

// shell/: start-up, the title screen, the flow of a game, the panel.
void gamemain();         // the program: start-up, then the title/game loop
void startup();          // called once by gamemain: opens the display, init
void init();             // first values and the sixteen assets
void titlescreen();      // returns when Space starts a game; Escape ends all
void startlevel();       // one attempt at a sheet, through its main loop
void gameover();         // the game-over screen, 2000 ms
void displayscore();     // the score panel, in every picture; leaves white
void displaylevelmsg();  // the two-second message after a cleared sheet
void blankscreen();      // Cls, Flip, Cls: screen and back buffer black

// player/: the ship, its missiles and the warp-in effect.
void moveplayer1();  // once per tick, first of the update steps
void player1shoot();
void drawplayer1();  // once per picture, first after Cls
void moveplayer1missiles();
void drawplayer1missiles();
void zoomplayerin();  // the warp-in: 33 frames of converging particles

// aliens/: formations, movement, fire, hits and animation.
void initlevel();  // called at each sheet start
void movealiens();
void alienshoot(int x, int y);  // called by movealiens for a firing alien
void movealienmissiles();
void drawalienmissiles();
void collisiondetect();  // last step of every tick
void drawaliens();       // the only draw procedure that changes state
