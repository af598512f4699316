// Choosing the folder the assets are read from, so that a program
// started from another folder (a shortcut with another "Start in", a
// terminal elsewhere) still finds them beside itself or where they were
// installed. The names the game gives, and which messages and traces
// show, stay as the game wrote them.
#include "platform/core/asset_folder.h"

#include <filesystem>
#include <iostream>
#include <vector>

#ifdef _WIN32
#include <windows.h>
#endif

#include "platform/device.h"

namespace core {
namespace {

namespace fs = std::filesystem;

std::string asset_folder;  // "" for the working folder

bool HoldsAssets(const fs::path& folder) {
  std::error_code error;
  return fs::is_directory(folder / "bmp", error) &&
         fs::is_directory(folder / "wav", error);
}

// The folder of the running program's executable ("" when the system
// does not say).
std::string ProgramFolder() {
#ifdef _WIN32
  // In the code page the C library opens files in, as every path here.
  char path[MAX_PATH * 4];
  const DWORD size = GetModuleFileNameA(nullptr, path, sizeof path);
  if (size == 0 || size == sizeof path) return "";
  return fs::path(std::string(path, size)).parent_path().string();
#else
  std::error_code error;
  const fs::path exe = fs::read_symlink("/proc/self/exe", error);
  return error ? "" : exe.parent_path().string();
#endif
}

}  // namespace

void ChooseAssetFolder(const std::string& installed) {
  asset_folder.clear();
  if (HoldsAssets(".")) return;
  const std::string program = ProgramFolder();
  std::vector<std::string> others;
  if (!program.empty()) others.push_back(program);
  if (!program.empty() && !installed.empty())
    others.push_back(
        (fs::path(program) / installed).lexically_normal().string());
  for (const std::string& folder : others) {
    if (HoldsAssets(folder)) {
      asset_folder = folder;
      return;
    }
  }
  std::string where = "the working folder";
  for (const std::string& folder : others) where += ", " + folder;
  const std::string message =
      "Cannot find the game's pictures and sounds: no bmp and wav folders "
      "in " +
      where;
  std::cerr << "zelmaris: " << message << std::endl;
  device::ErrorBox(message);
}

std::string AssetPath(const std::string& file) {
  if (asset_folder.empty() || fs::path(file).is_absolute()) return file;
  return (fs::path(asset_folder) / file).string();
}

}  // namespace core
