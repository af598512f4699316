// The pairs the game's collision step tests, read from a replay trace:
// each live alien against each of the player's missiles, and each alien
// missile below the ship's top row against the ship. The ImagesCollide
// benchmark replays them.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace bench {

struct CollisionTest {
  bool alien_pair;  // alien and player missile; else alien missile and ship
  int level;        // the alien species, 1 to 9
  int frame;        // the alien's frame
  int x1, y1;       // the alien, or the alien missile
  int x2, y2;       // the player's missile, or the ship
};

// The tests of every picture record in `trace_file`, at most `most`.
std::vector<CollisionTest> CollisionTests(const std::string& trace_file,
                                          std::size_t most);

}  // namespace bench
