// A virtual X server (Xvfb) of a test's own, on a display number it picks
// itself, and what the tests do on it with the X tools: find windows, read
// their geometry, press keys as a player does, take screenshots.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "tests/e2e/picture.h"
#include "tests/e2e/process.h"

namespace e2e {

struct Geometry {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
};

class XServer {
 public:
  // Starts Xvfb with one 24-bit screen of that size and waits until it
  // takes connections. Throws, with the server's message, when it fails.
  XServer(int width, int height);
  // Stops the server by its PID.
  ~XServer();

  int width() const { return width_; }
  int height() const { return height_; }
  // The server's process, for the benchmarks to read its CPU time.
  pid_t Pid() const { return server_->pid(); }
  // "DISPLAY=:N", for the environment of a client.
  std::string DisplayEnv() const { return "DISPLAY=" + display_; }

  // Runs an X tool (xdotool, xwininfo, ...) against this server.
  Output Tool(std::vector<std::string> argv) const;

  // The first visible window named exactly `name`, waited for up to
  // `timeout`; nothing when none appeared.
  std::optional<std::string> FindWindow(const std::string& name,
                                        milliseconds timeout) const;
  // The same among every window of the tree (`xwininfo -root -tree`),
  // for windows that xdotool's search does not name.
  std::optional<std::string> FindInTree(const std::string& name,
                                        milliseconds timeout) const;
  std::string WindowName(const std::string& window) const;
  // Starts a window manager (openbox) on this server, which ends with it.
  void StartWindowManager();
  // Whether that window manager is ready, waited for up to `timeout`.
  // Openbox names itself on the root window early in its start; a window
  // mapped between then and its startup command is never shown, so its
  // readiness is told by that command, which runs once it handles
  // windows.
  bool WindowManagerRuns(milliseconds timeout) const;
  Geometry WindowGeometry(const std::string& window) const;
  // Whether the window manager's state of `window` (its WM_STATE) is
  // `state`, "Normal" or "Iconic", waited for up to `timeout`.
  bool InState(const std::string& window, const std::string& state,
               milliseconds timeout) const;

  // A key press as a player makes it: down, about 100 ms, up. Names are
  // X keysyms ("space", "Escape", "Return", "a").
  void Tap(const std::string& key) const;
  void KeyDown(const std::string& key) const;
  void KeyUp(const std::string& key) const;

  // The whole screen as it is now.
  Image Screenshot() const;

 private:
  int width_;
  int height_;
  std::string display_;  // ":N"
  std::unique_ptr<TempDir> dir_;
  std::unique_ptr<Process> server_;
  std::unique_ptr<Process> window_manager_;
};

// Asks `holds` every `every` (sleeping between) until it is true or
// `timeout` has passed; returns its last answer.
bool WaitUntil(const std::function<bool()>& holds, milliseconds timeout,
               milliseconds every = milliseconds(50));

}  // namespace e2e
