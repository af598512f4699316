// The holds of each key by source, one bit a source.
#include "platform/web/holds.h"

#include <array>

namespace web {
namespace {

std::array<unsigned, 256> holders{};  // by scan code, bit 1 << source

bool Valid(int scancode) { return scancode >= 1 && scancode <= 255; }

}  // namespace

bool Hold(int scancode, bool down, Source source) {
  if (!Valid(scancode)) return false;
  const unsigned before = holders[scancode];
  const unsigned bit = 1U << static_cast<unsigned>(source);
  holders[scancode] = down ? before | bit : before & ~bit;
  return (before == 0) != (holders[scancode] == 0);
}

bool Held(int scancode) { return Valid(scancode) && holders[scancode] != 0; }

void ReleaseAll() { holders.fill(0); }

}  // namespace web
