// The count of controls holding each game key, and which control holds
// which key.
#include "platform/sdl/game_keys.h"

#include <array>
#include <set>
#include <tuple>

#include "platform/core/core.h"

namespace sdl {
namespace {

using Holding = std::tuple<int, int, int>;  // device, control, game key

std::set<Holding> holdings;
std::array<int, 256> holders{};  // by game key

bool Valid(int key) {
  return key >= 1 && key < static_cast<int>(holders.size());
}

void LetGo(int key) {
  if (--holders[key] == 0) core::KeyEvent(key, false);
}

}  // namespace

void HoldGameKey(Control control, int key, bool down) {
  if (!Valid(key)) return;
  const Holding holding{control.device, control.control, key};
  if (!down) {
    if (holdings.erase(holding) != 0) LetGo(key);
  } else if (holdings.insert(holding).second && ++holders[key] == 1) {
    core::KeyEvent(key, true);
  }
}

void ReleaseDevice(int device) {
  for (auto it = holdings.begin(); it != holdings.end();) {
    if (std::get<0>(*it) != device) {
      ++it;
      continue;
    }
    LetGo(std::get<2>(*it));
    it = holdings.erase(it);
  }
}

}  // namespace sdl
