// The game's state as the picture records of the replay trace show it.
#pragma once

#include <string>

// Appends every game-state field of a picture record (`,"level":1,...`)
// from shell/state.h and the record lists. Installed as the headless
// device's state writer by the replay tool.
void WriteGameState(std::string& out);
