// The timing log's writer, in benchmark builds only: the file is opened
// at the first event and flushed when the program ends.
#ifdef ZELMARIS_TIMING_LOG

#include "platform/sdl/timing_log.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>

#include "platform/core/core.h"

namespace sdl::timing {
namespace {

// The log named by the environment; null when none is asked for.
std::FILE* File() {
  static std::FILE* file = [] {
    const char* name = std::getenv("ZELMARIS_TIMING_LOG");
    std::FILE* opened = name ? std::fopen(name, "w") : nullptr;
    // A large buffer: writing must not add a system call to each picture.
    if (opened) std::setvbuf(opened, nullptr, _IOFBF, 1 << 20);
    return opened;
  }();
  return file;
}

}  // namespace

void Log(Event event) {
  std::FILE* file = File();
  if (!file) return;
  const auto now = std::chrono::duration_cast<std::chrono::microseconds>(
      std::chrono::steady_clock::now().time_since_epoch());
  std::fprintf(file, "%s %lld %lld\n",
               event == Event::kShown ? "shown" : "woke",
               static_cast<long long>(now.count()),
               static_cast<long long>(core::TicksReported()));
}

}  // namespace sdl::timing

#endif  // ZELMARIS_TIMING_LOG
