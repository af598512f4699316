// Xvfb started with -displayfd (it names its own free display), and the X
// tools run against it.
#include "tests/e2e/xserver.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <sstream>
#include <stdexcept>
#include <thread>

namespace e2e {
namespace {

using Clock = std::chrono::steady_clock;

// The display number that Xvfb writes on `fd` once it is ready, read up
// to the newline; empty when it closed the pipe or took too long.
std::string ReadDisplayNumber(int fd, milliseconds timeout) {
  // One deadline covers the whole number: every pass polls only for the time left of it, so a
  // server that writes slowly cannot stretch the wait.
  const Clock::time_point deadline = Clock::now() + timeout;
  std::string number;
  char c = 0;
  while (number.empty() || number.back() != '\n') {
    const auto left =
        std::chrono::duration_cast<milliseconds>(deadline - Clock::now());
    pollfd ready{fd, POLLIN, 0};
    // The time left is tested first because poll takes a negative timeout as no limit at all. When
    // the writer closes its end, poll reports the descriptor ready and read returns 0, so a server
    // that dies is noticed at once, without waiting for the deadline.
    if (left.count() <= 0 || poll(&ready, 1, int(left.count())) <= 0 ||
        read(fd, &c, 1) != 1)
      return "";
    number += c;
  }
  number.pop_back();
  return number;
}

// `text` as a POSIX extended regular expression matching itself only.
std::string Anchored(const std::string& text) {
  // xdotool takes a window's name as a pattern and finds it anywhere in a name; the two anchors
  // demand the whole name. "a.b" becomes "^a\.b$", which matches neither "aXb" nor "a.b 2".
  std::string pattern = "^";
  for (char c : text) {
    if (std::string("\\^$.|?*+()[]{}").find(c) != std::string::npos)
      pattern += '\\';
    pattern += c;
  }
  return pattern + "$";
}

// The value of NAME=value in xdotool's --shell output; -1 when missing.
int ShellValue(const std::string& text, const std::string& name) {
  std::istringstream lines(text);
  std::string line;
  while (std::getline(lines, line)) {
    if (line.rfind(name + "=", 0) == 0)
      return std::stoi(line.substr(name.size() + 1));
  }
  return -1;
}

}  // namespace

XServer::XServer(int width, int height)
    : width_(width), height_(height), dir_(std::make_unique<TempDir>()) {
  int fds[2];
  if (pipe2(fds, O_CLOEXEC) != 0) throw std::runtime_error("pipe2 failed");
  const std::string log = dir_->path() + "/xvfb.log";
  const std::string screen =
      std::to_string(width) + "x" + std::to_string(height) + "x24";
  // -noreset keeps the server's state when its last client leaves, and each X tool is a client
  // that connects and goes. Xvfb is told to write on descriptor 3, so the pipe end given as
  // pass_fd has to reach it under that number.
  Spawn xvfb({"Xvfb", "-displayfd", "3", "-screen", "0", screen, "-nolisten",
              "tcp", "-noreset"});
  xvfb.stderr_file = log;
  xvfb.pass_fd = fds[1];
  server_ = std::make_unique<Process>(xvfb);
  // This copy of the write end has to go before the read: while it is open, a dead Xvfb gives no
  // end of file, and its failure would take the full 15 seconds to show.
  close(fds[1]);
  const std::string number = ReadDisplayNumber(fds[0], milliseconds(15000));
  close(fds[0]);
  if (number.empty())
    throw std::runtime_error("Xvfb did not start: " + ReadFile(log));
  display_ = ":" + number;
}

XServer::~XServer() {
  server_->Signal(SIGTERM);
  // SIGTERM lets Xvfb remove its lock file and socket; SIGKILL is for a server still running after
  // five seconds.
  if (!server_->Wait(milliseconds(5000))) server_->Signal(SIGKILL);
}

Output XServer::Tool(std::vector<std::string> argv) const {
  return Run(Spawn(std::move(argv)).With(DisplayEnv()));
}

// Openbox's startup command leaves the file wm-ready, which WindowManagerRuns waits for. The file
// stays once it is made, so start one window manager per server.
void XServer::StartWindowManager() {
  window_manager_ =
      std::make_unique<Process>(Spawn({"openbox", "--sm-disable", "--startup",
                                       "touch " + dir_->path() + "/wm-ready"})
                                    .With(DisplayEnv()));
}

bool XServer::WindowManagerRuns(milliseconds timeout) const {
  const std::string ready = dir_->path() + "/wm-ready";
  return WaitUntil([&] { return access(ready.c_str(), F_OK) == 0; }, timeout);
}

bool XServer::InState(const std::string& window, const std::string& state,
                      milliseconds timeout) const {
  return WaitUntil(
      [&] {
        // Without a window manager a window has no WM_STATE: the text is not found, and the answer
        // is false after the whole timeout.
        return Tool({"xprop", "-id", window, "WM_STATE"})
                   .text.find("window state: " + state) != std::string::npos;
      },
      timeout);
}

std::optional<std::string> XServer::FindWindow(const std::string& name,
                                               milliseconds timeout) const {
  std::string found;
  WaitUntil(
      [&] {
        Output out = Tool(
            {"xdotool", "search", "--onlyvisible", "--name", Anchored(name)});
        std::istringstream(out.text) >> found;
        return out.code == 0 && !found.empty();
      },
      timeout);
  if (found.empty()) return std::nullopt;
  return found;
}

std::optional<std::string> XServer::FindInTree(const std::string& name,
                                               milliseconds timeout) const {
  std::string found;
  WaitUntil(
      [&] {
        std::istringstream lines(Tool({"xwininfo", "-root", "-tree"}).text);
        std::string line;
        while (found.empty() && std::getline(lines, line)) {
          // A line of the tree reads 0x200003 "name": and so on, so the quotes and the colon
          // demand the whole name. The id is hexadecimal here, decimal from FindWindow: the two
          // strings for one window differ.
          if (line.find(" \"" + name + "\":") != std::string::npos)
            std::istringstream(line) >> found;
        }
        return !found.empty();
      },
      timeout);
  if (found.empty()) return std::nullopt;
  return found;
}

std::string XServer::WindowName(const std::string& window) const {
  std::string name = Tool({"xdotool", "getwindowname", window}).text;
  if (!name.empty() && name.back() == '\n') name.pop_back();
  return name;
}

Geometry XServer::WindowGeometry(const std::string& window) const {
  const std::string text =
      Tool({"xdotool", "getwindowgeometry", "--shell", window}).text;
  // A value missing from the output leaves -1 in its field.
  return {ShellValue(text, "X"), ShellValue(text, "Y"),
          ShellValue(text, "WIDTH"), ShellValue(text, "HEIGHT")};
}

void XServer::Tap(const std::string& key) const {
  KeyDown(key);
  // Shorter taps may fall between two of the game's looks at the keys.
  std::this_thread::sleep_for(milliseconds(100));
  KeyUp(key);
}

void XServer::KeyDown(const std::string& key) const {
  Tool({"xdotool", "keydown", key});
}

void XServer::KeyUp(const std::string& key) const {
  Tool({"xdotool", "keyup", key});
}

Image XServer::Screenshot() const {
  const std::string file = dir_->path() + "/screen.xwd";
  if (Tool({"xwd", "-root", "-silent", "-out", file}).code != 0)
    throw std::runtime_error("xwd failed");
  return ReadPicture("xwd:" + file);
}

bool WaitUntil(const std::function<bool()>& holds, milliseconds timeout,
               milliseconds every) {
  const Clock::time_point deadline = Clock::now() + timeout;
  for (;;) {
    if (holds()) return true;
    // Gives up as soon as the next look would fall past the deadline: with 120 ms and a look every
    // 50, it asks at about 0, 50 and 100 ms, then answers false. Even a timeout of 0 gets one
    // look.
    if (Clock::now() + every > deadline) return false;
    std::this_thread::sleep_for(every);
  }
}

}  // namespace e2e
