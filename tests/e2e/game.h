// The real program as a player starts it: the build's `zelmaris` in a
// temporary folder holding copies of bmp/ and wav/, on an X server of the
// test's own. Also the headless replay's picture of the same moment, to
// compare the real window with.
#pragma once

#include <memory>
#include <string>

#include "tests/e2e/picture.h"
#include "tests/e2e/process.h"
#include "tests/e2e/xserver.h"

namespace e2e {

inline constexpr char kCaption[] = "Zelmaris Windows Native";

// The build's programs.
std::string GameProgram();
std::string ReplayProgram();
std::string SendCloseProgram();
// The game with a virtual gamepad that its test works (padgame.cpp).
std::string PadGameProgram();

// A temporary folder with copies of the repository's bmp/ and wav/.
class GameFolder {
 public:
  // A copy of the game's bmp/ and wav/ in a fresh folder, or with
  // `assets` false an empty folder, as a player's elsewhere.
  explicit GameFolder(bool assets = true);
  const std::string& path() const { return dir_.path(); }
  // The path of an asset file ("bmp/ship.bmp") in this folder.
  std::string Asset(const std::string& name) const;

 private:
  TempDir dir_;
};

struct GameOptions {
  // SDL's dummy audio driver, so that a test makes no noise; off leaves
  // SDL_AUDIODRIVER unset as on a player's machine, and sets
  // ZELMARIS_NO_SOUND, which gives wine no sound device (tests/win32).
  bool dummy_audio = true;
  // Extra "NAME=value" entries for the game's environment.
  std::vector<std::string> env;
  // The program to run, by default the build's zelmaris, and its options
  // (the Windows build's tests run tests/win32/wine.sh DIR zelmaris.exe).
  std::string program = GameProgram();
  std::vector<std::string> args;
  // When set, open in the game as descriptor 3 (Spawn::pass_fd).
  int pass_fd = -1;
};

// The game running in `folder` on `x`, its standard error kept in the
// folder. Killed when the object goes, if it still runs.
class Game {
 public:
  Game(const XServer& x, const GameFolder& folder,
       const GameOptions& options = {});
  Process& process() { return *process_; }
  std::string Stderr() const;
  // The game's window, waited for up to 10 s; throws when none appeared.
  std::string Window() const;

 private:
  const XServer& x_;
  std::string stderr_file_;
  std::unique_ptr<Process> process_;
};

// The picture the headless replay draws at `ms` of a run in `folder` that
// presses nothing: with the title screen on, the title picture.
Image HeadlessPicture(const GameFolder& folder, int ms);

// The source tree's root, where bmp/ and wav/ live.
std::string SourceDir();
}  // namespace e2e
