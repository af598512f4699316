// The program's end: the error box and the orderly release of the sound
// device and the window. A window program has no console of its own;
// started from one, it writes its errors there too.
#include <cstdio>
#include <cstdlib>

#include "platform/core/core.h"
#include "platform/device.h"
#include "platform/win32/internal.h"

namespace {

// Standard error that goes nowhere is pointed at the console of the
// program that started this one, if there is one.
const bool kErrorsToConsole = [] {
  const HANDLE errors = GetStdHandle(STD_ERROR_HANDLE);
  if ((errors == nullptr || errors == INVALID_HANDLE_VALUE) &&
      AttachConsole(ATTACH_PARENT_PROCESS))
    return std::freopen("CONOUT$", "w", stderr) != nullptr;
  return false;
}();

}  // namespace

namespace device {

// Owned by the game's window where there is one, so that it shows above
// it; the message is on standard error already.
void ErrorBox(const std::string& message) {
  MessageBoxW(win32::Window(), win32::Wide(message).c_str(), L"Error!",
              MB_OK | MB_ICONERROR | MB_SETFOREGROUND);
}

// The window goes with the process: destroying it first would only cost
// time (wine waits up to two seconds for a window manager to see it go).
void Exit(int status) {
  status = core::Leaving(status);
  win32::CloseSound();
  std::exit(status);
}

}  // namespace device
