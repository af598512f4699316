// The fuzz targets' own device: no window, no sound, no clock to wait on.
// Its Exit throws instead of ending the process, so a platform error met
// while loading an input returns to the target, which checks it.
#pragma once

#include <string>

namespace fuzz {

// Thrown by device::Exit: the status, and the message the platform gave
// the player before it (empty for End).
struct Exited {
  int status;
  std::string message;
};

}  // namespace fuzz
