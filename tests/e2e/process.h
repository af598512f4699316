// Child processes for the end-to-end tests and the benchmarks: the game,
// the X server and the X tools, each started with its own environment and
// files, waited for with a deadline, and never outliving the test.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <optional>
#include <string>
#include <vector>

namespace e2e {

using std::chrono::milliseconds;

// What to start and how: the command, then whatever differs from the
// defaults, as in Spawn({"xdotool", "key", "a"}).With("DISPLAY=:1").
struct Spawn {
  explicit Spawn(std::vector<std::string> command) : argv(std::move(command)) {}
  Spawn& In(std::string folder) {
    dir = std::move(folder);
    return *this;
  }
  Spawn& With(std::string entry) {
    set_env.push_back(std::move(entry));
    return *this;
  }
  Spawn& Without(std::string name) {
    unset_env.push_back(std::move(name));
    return *this;
  }

  std::vector<std::string> argv;
  std::string dir;                     // working directory; empty: ours
  std::vector<std::string> set_env;    // "NAME=value", over ours
  std::vector<std::string> unset_env;  // names taken out of ours
  std::string stdout_file = "/dev/null";
  std::string stderr_file = "/dev/null";
  int pass_fd = -1;  // when set, open in the child as descriptor 3
};

// A running child. It gets SIGKILL when the test process dies (so a test
// killed by its timeout leaves nothing behind), and the destructor kills
// and reaps it if it still runs.
class Process {
 public:
  explicit Process(const Spawn& spawn);
  ~Process();
  Process(const Process&) = delete;
  Process& operator=(const Process&) = delete;

  pid_t pid() const { return pid_; }

  // Waits up to `timeout` for the child to end: its exit code (128 + the
  // signal when a signal ended it), or nothing while it still runs.
  std::optional<int> Wait(milliseconds timeout);

  // Sends `signal` unless the child has been reaped already.
  void Signal(int signal);

  // Whether a signal ended the child, rather than its own exit with the
  // same code; false while it runs.
  bool KilledBySignal() const { return killed_; }

 private:
  pid_t pid_ = -1;
  int pidfd_ = -1;  // readable once the child has ended
  std::optional<int> code_;
  bool killed_ = false;
};

// What a short command gave: its exit code, standard output and error.
struct Output {
  int code = 0;
  std::string text;
  std::string errors;
};

// Runs a short command to its end. Throws (failing the calling test)
// when it does not end within `timeout`.
Output Run(const Spawn& spawn, milliseconds timeout = milliseconds(10000));

// The same for a command that must succeed: its standard output, or an
// exception with its standard error when it exits non-zero.
std::string RunOutput(const Spawn& spawn,
                      milliseconds timeout = milliseconds(10000));

// A fresh folder under the system's temporary folder, removed with all it
// holds when the object goes.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  const std::string& path() const { return path_; }

 private:
  std::string path_;
};

// The whole content of a file; empty when it cannot be read.
std::string ReadFile(const std::string& path);

}  // namespace e2e
