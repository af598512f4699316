// The Windows program: the game on the Win32 device, with the command
// line every program shares (--record, --play, --help, --version), read
// as UTF-8 whatever the code page. A window program has no console of its
// own: started from one, it answers --help, --version and a bad option
// there; started without (from Explorer), in a message box.
#include <windows.h>
// After windows.h, which it needs.
#include <shellapi.h>

#include <cstdio>
#include <string>
#include <vector>

#include "platform/controls.h"
#include "platform/core/asset_folder.h"
#include "platform/core/command_line.h"
#include "platform/core/input.h"
#include "platform/core/settings.h"
#include "shell/controls.h"
#include "shell/game.h"

namespace {

constexpr const char* kWhereData =
    R"(Alt+F4 quits.
The game reads its pictures and sounds from the bmp and wav folders of
the folder it starts in, else of the folder it was unzipped into.
)";

std::string Utf8(const wchar_t* text) {
  const int size =
      WideCharToMultiByte(CP_UTF8, 0, text, -1, nullptr, 0, nullptr, nullptr);
  if (size <= 1) return "";
  std::string bytes(static_cast<std::size_t>(size), '\0');
  WideCharToMultiByte(CP_UTF8, 0, text, -1, bytes.data(), size, nullptr,
                      nullptr);
  bytes.pop_back();  // the terminating zero
  return bytes;
}

// The command line as Windows keeps it, in UTF-16, split as the C
// runtime splits it.
std::vector<std::string> Arguments() {
  int count = 0;
  wchar_t** wide = CommandLineToArgvW(GetCommandLineW(), &count);
  std::vector<std::string> arguments;
  for (int i = 0; wide && i < count; ++i) arguments.push_back(Utf8(wide[i]));
  LocalFree(wide);
  return arguments;
}

std::wstring Wide(const std::string& text) {
  const int size =
      MultiByteToWideChar(CP_UTF8, 0, text.c_str(), -1, nullptr, 0);
  if (size <= 1) return L"";
  std::wstring wide(static_cast<std::size_t>(size), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, text.c_str(), -1, wide.data(), size);
  wide.pop_back();  // the terminating zero
  return wide;
}

bool Valid(HANDLE handle) {
  return handle != nullptr && handle != INVALID_HANDLE_VALUE;
}

// Whether the command line's answers have somewhere to be written.
bool console = false;

// Standard output that goes nowhere is pointed at the console of the
// program that started this one, if there is one, and so is standard
// error; a redirected output is kept as it is.
void OutputToConsole() {
  console = Valid(GetStdHandle(STD_OUTPUT_HANDLE));
  if (console) return;
  if (!AttachConsole(ATTACH_PARENT_PROCESS) && GetConsoleWindow() == nullptr)
    return;
  std::freopen("CONOUT$", "w", stdout);
  if (!Valid(GetStdHandle(STD_ERROR_HANDLE)))
    std::freopen("CONOUT$", "w", stderr);
  console = true;
}

// The usage, the version or what is wrong: on the console, or in a box
// when the program was started without one (from Explorer, a shortcut).
bool Tell(const std::string& text, bool error) {
  if (console) return core::TellOnConsole(text, error);
  const UINT icon = error ? MB_ICONERROR : MB_ICONINFORMATION;
  return MessageBoxW(nullptr, Wide(text).c_str(), L"Zelmaris", MB_OK | icon) !=
         0;
}

}  // namespace

int main() {
  OutputToConsole();
  const std::vector<std::string> arguments = Arguments();
  std::vector<const char*> argv;
  for (const std::string& argument : arguments)
    argv.push_back(argument.c_str());
  core::UseControls(GameControls());
  core::LoadSettings();
  core::ReadCommandLine(core::OptionTable({}),
                        controls::Usage(core::Controls()) + kWhereData,
                        static_cast<int>(argv.size()), argv.data(), Tell);
  core::ChooseAssetFolder("");
  gamemain();
  return 0;
}
