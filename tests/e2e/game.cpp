// Starting the real program in a folder of its own, and asking the
// headless replay what it draws.
#include "tests/e2e/game.h"

#include <filesystem>
#include <fstream>
#include <stdexcept>

namespace fs = std::filesystem;

namespace e2e {

std::string SourceDir() { return ZELMARIS_SOURCE_DIR; }
std::string GameProgram() { return ZELMARIS_PROGRAM; }
std::string ReplayProgram() { return ZELMARIS_REPLAY; }
std::string SendCloseProgram() { return ZELMARIS_SENDCLOSE; }
std::string PadGameProgram() { return ZELMARIS_PADGAME; }

// Copying keeps the source tree untouched by what a run writes, such as stderr.txt or a recorded
// demo. A missing source folder makes fs::copy throw, so the test fails before any game starts.
GameFolder::GameFolder(bool with_assets) {
  if (!with_assets) return;
  for (const char* assets : {"bmp", "wav"}) {
    fs::copy(fs::path(SourceDir()) / assets, fs::path(path()) / assets,
             fs::copy_options::recursive);
  }
}

// The file need not exist: tests also name files still to be written this way.
std::string GameFolder::Asset(const std::string& name) const {
  return (fs::path(path()) / name).string();
}

// Keeps a reference to x, which Window() searches later, so the server must outlive the Game.
Game::Game(const XServer& x, const GameFolder& folder,
           const GameOptions& options)
    : x_(x), stderr_file_(folder.Asset("stderr.txt")) {
  std::vector<std::string> command = {options.program};
  command.insert(command.end(), options.args.begin(), options.args.end());
  Spawn spawn(command);
  spawn.pass_fd = options.pass_fd;
  spawn.In(folder.path()).With(x.DisplayEnv()).Without("SDL_VIDEODRIVER");
  // The player's settings are the folder's: none, unless the test writes
  // them there.
  spawn.With("XDG_CONFIG_HOME=" + folder.path());
  spawn.Without("SDL_AUDIODRIVER");
  spawn.With(options.dummy_audio ? "SDL_AUDIODRIVER=dummy"
                                 : "ZELMARIS_NO_SOUND=1");
  // The test's own entries come after the defaults: the sound tests turn dummy_audio off and name
  // SDL_AUDIODRIVER=disk here.
  for (const std::string& entry : options.env) spawn.With(entry);
  spawn.stderr_file = stderr_file_;
  process_ = std::make_unique<Process>(spawn);
}

std::string Game::Stderr() const { return ReadFile(stderr_file_); }

std::string Game::Window() const {
  auto window = x_.FindWindow(kCaption, milliseconds(10000));
  if (!window) throw std::runtime_error("the game's window did not appear");
  return *window;
}

Image HeadlessPicture(const GameFolder& folder, int ms) {
  TempDir dir;
  const std::string script = dir.path() + "/script";
  // A key going up that is up already: a script that changes nothing.
  std::ofstream(script) << ms - 100 << " up space\n";
  // The temporary ofstream above closed at its semicolon, so the script is complete on disk by
  // now. For ms = 1000 it holds "900 up space" and the run goes until 1000.
  RunOutput(Spawn({ReplayProgram(), "--frames", dir.path() + "/frames",
                   "--until", std::to_string(ms), script})
                .In(folder.path()));
  fs::path last;
  // directory_iterator gives entries in no set order, so the greatest name is kept as the last
  // picture.
  for (const auto& entry : fs::directory_iterator(dir.path() + "/frames"))
    last = std::max(last, entry.path());
  if (last.empty()) throw std::runtime_error("the replay wrote no picture");
  return ReadPicture(last.string());
}

}  // namespace e2e
