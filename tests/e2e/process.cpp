// Child processes: fork and exec with the environment and files asked
// for, a deadline on waiting (a pidfd in poll, no spinning), and the clean
// end of every child.
#include "tests/e2e/process.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/prctl.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

// Starts a child with fork and exec, then tracks it through a pidfd until it has been reaped. The
// constructor prepares all strings and pointer arrays before the fork, and BecomeChild only
// rearranges descriptors and execs. Once Wait has stored an exit code, the pid is no longer used:
// Wait, Signal and the destructor all check that code first. Run and RunOutput build on this, with
// output files in a temporary folder.
extern char** environ;

namespace e2e {
namespace {

// Our environment with `unset` names taken out and `set` entries put in.
std::vector<std::string> ChildEnvironment(const Spawn& spawn) {
  auto name_of = [](const std::string& entry) {
    return entry.substr(0, entry.find('='));
  };
  std::vector<std::string> env;
  for (char** entry = environ; *entry; ++entry) {
    const std::string name = name_of(*entry);
    bool dropped = false;
    for (const auto& n : spawn.unset_env) dropped |= n == name;
    // An inherited entry is dropped when its name is set anew, so the child doesn't see two values
    // for it.
    for (const auto& e : spawn.set_env) dropped |= name_of(e) == name;
    if (!dropped) env.push_back(*entry);
  }
  env.insert(env.end(), spawn.set_env.begin(), spawn.set_env.end());
  return env;
}

// The pointers borrow from `strings`, which must stay alive and unchanged until exec; the closing
// null ends the array as exec expects.
std::vector<char*> Pointers(std::vector<std::string>& strings) {
  std::vector<char*> pointers;
  for (auto& s : strings) pointers.push_back(s.data());
  pointers.push_back(nullptr);
  return pointers;
}

// Puts `file` on descriptor `fd` in the child; false when it cannot.
bool Redirect(const std::string& file, int fd, int flags) {
  const int opened = open(file.c_str(), flags, 0644);
  return opened >= 0 && dup2(opened, fd) == fd && close(opened) == 0;
}

// The child's side of the fork: only calls that are safe there.
[[noreturn]] void BecomeChild(const Spawn& spawn, pid_t parent, char** argv,
                              char** envp) {
  prctl(PR_SET_PDEATHSIG, SIGKILL);
  if (getppid() != parent) _exit(127);  // the parent died before prctl
  // dup2 onto itself would keep close-on-exec: clear it by hand then.
  if (spawn.pass_fd == 3 && fcntl(3, F_SETFD, 0) != 0) _exit(127);
  // Done before the redirections, which would overwrite a passed descriptor of 0, 1 or 2.
  if (spawn.pass_fd >= 0 && spawn.pass_fd != 3 && dup2(spawn.pass_fd, 3) != 3)
    _exit(127);
  const int out = O_WRONLY | O_CREAT | O_TRUNC;
  if (!Redirect("/dev/null", 0, O_RDONLY) ||
      !Redirect(spawn.stdout_file, 1, out) ||
      !Redirect(spawn.stderr_file, 2, out))
    _exit(127);
  // After the redirections, so relative output paths start from the parent's folder, but a
  // relative program path containing a slash starts from `dir`.
  if (!spawn.dir.empty() && chdir(spawn.dir.c_str()) != 0) _exit(127);
  execvpe(argv[0], argv, envp);
  _exit(127);
}

}  // namespace

Process::Process(const Spawn& spawn) {
  std::vector<std::string> args = spawn.argv;
  std::vector<std::string> env = ChildEnvironment(spawn);
  std::vector<char*> argv = Pointers(args);
  std::vector<char*> envp = Pointers(env);
  const pid_t parent = getpid();
  pid_ = fork();
  if (pid_ < 0)
    throw std::runtime_error("fork: " + std::string(strerror(errno)));
  if (pid_ == 0) BecomeChild(spawn, parent, argv.data(), envp.data());
  pidfd_ = static_cast<int>(syscall(SYS_pidfd_open, pid_, 0));
  if (pidfd_ < 0) {
    // A throwing constructor runs no destructor, so the child is killed and reaped here. Without a
    // pidfd, Wait skips poll and blocks in waitpid.
    Signal(SIGKILL);
    Wait(milliseconds(-1));
    throw std::runtime_error("pidfd_open: " + std::string(strerror(errno)));
  }
}

Process::~Process() {
  if (!code_) {
    Signal(SIGKILL);
    Wait(milliseconds(-1));
  }
  if (pidfd_ >= 0) close(pidfd_);
}

std::optional<int> Process::Wait(milliseconds timeout) {
  if (code_) return code_;
  if (pidfd_ >= 0) {
    pollfd ready{pidfd_, POLLIN, 0};
    const int ms = static_cast<int>(timeout.count());
    while (poll(&ready, 1, ms) < 0 && errno == EINTR) {
    }
  }
  int status = 0;
  // After a poll that timed out, WNOHANG makes waitpid return 0, which becomes nullopt instead of
  // blocking past the deadline.
  const int flags = (pidfd_ >= 0) ? WNOHANG : 0;
  if (waitpid(pid_, &status, flags) != pid_) return std::nullopt;
  killed_ = WIFSIGNALED(status);
  // SIGKILL (9) gives 137, and so does a plain exit(137); only killed_ tells them apart.
  code_ = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  return code_;
}

void Process::Signal(int signal) {
  // A reaped pid may be reused by another process; an ended but unreaped child still holds its
  // own.
  if (!code_) kill(pid_, signal);
}

Output Run(const Spawn& spawn, milliseconds timeout) {
  TempDir dir;
  Spawn run = spawn;
  run.stdout_file = dir.path() + "/stdout";
  run.stderr_file = dir.path() + "/stderr";
  // Declared after `dir`, so on a timeout the child is killed and reaped before its folder is
  // removed.
  Process process(run);
  const std::optional<int> code = process.Wait(timeout);
  if (!code)
    throw std::runtime_error(spawn.argv.at(0) + " did not end in time");
  return {*code, ReadFile(run.stdout_file), ReadFile(run.stderr_file)};
}

std::string RunOutput(const Spawn& spawn, milliseconds timeout) {
  Output output = Run(spawn, timeout);
  if (output.code != 0)
    throw std::runtime_error(spawn.argv.at(0) + " failed with status " +
                             std::to_string(output.code) + ": " +
                             output.errors);
  return output.text;
}

TempDir::TempDir() {
  const char* base = getenv("TMPDIR");
  std::string pattern =
      std::string(base && *base ? base : "/tmp") + "/zelmaris-e2e-XXXXXX";
  // mkdtemp replaces the six X's in place, so `pattern` then holds the real path.
  if (!mkdtemp(pattern.data()))
    throw std::runtime_error("mkdtemp: " + std::string(strerror(errno)));
  path_ = pattern;
}

TempDir::~TempDir() {
  // The error_code overload reports failures without throwing, which a destructor must not do.
  std::error_code ignored;
  std::filesystem::remove_all(path_, ignored);
}

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

}  // namespace e2e
