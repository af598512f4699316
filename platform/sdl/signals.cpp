// SIGTERM and SIGINT end the game the way a close request does, through
// device::Exit (sound and display released), yet with the status 128 + the
// signal's number, so that a supervisor tells a kill from a quit. Both are
// blocked in every thread from before main, and one thread of their own
// waits for them and posts a quit event to the game's queue. While the
// "Error!" box is up, the game's thread waits in SDL for the process that
// shows it: that process is ended, and the game's thread ends the program.
#include <pthread.h>
#include <signal.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>

#include "platform/device.h"
#include "platform/sdl/internal.h"

namespace {

std::atomic<int> signalled{0};
std::atomic<bool> box_up{false};

sigset_t EndingSignals() {
  sigset_t set;
  sigemptyset(&set);
  sigaddset(&set, SIGTERM);
  sigaddset(&set, SIGINT);
  return set;
}

// A quit event for the game's thread; false when SDL has no event queue
// yet (before the display opens), and so nothing to release either.
bool PostQuit() {
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  return SDL_PushEvent(&quit) == 1;
}

// Ends the processes this one has started: SDL's message box is one. They
// have inherited the blocked signals, so SIGKILL it is.
void EndChildren() {
  std::error_code error;
  for (const auto& task :
       std::filesystem::directory_iterator("/proc/self/task", error)) {
    std::ifstream children(task.path() / "children");
    for (pid_t child; children >> child;) kill(child, SIGKILL);
  }
}

void Watch() {
  const sigset_t set = EndingSignals();
  int signal = 0;
  while (sigwait(&set, &signal) != 0) {
  }
  signalled = signal;
  // Again for a while, as the box's process may still be starting; a box
  // shown in this process itself does not end so, and then nor is it left.
  for (int look = 0; box_up && look < 10; ++look) {
    EndChildren();
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  if (box_up) std::_Exit(128 + signal);
  if (!PostQuit()) std::_Exit(128 + signal);
}

// Runs before main, while the program has one thread: the threads SDL
// starts later inherit the blocked signals.
const bool watching = [] {
  const sigset_t set = EndingSignals();
  pthread_sigmask(SIG_BLOCK, &set, nullptr);
  std::thread(Watch).detach();
  return true;
}();

}  // namespace

namespace sdl {

int EndStatus() {
  const int signal = signalled;
  return signal == 0 ? 0 : 128 + signal;
}

void BoxUp() {
  box_up = true;
  if (signalled != 0) device::Exit(0);
}

}  // namespace sdl
