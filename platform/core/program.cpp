// The program's end: End from the game, and the fatal error path of the
// platform itself.
#include <iostream>

#include "platform/core/core.h"
#include "platform/core/demo_hooks.h"
#include "platform/device.h"
#include "platform/platform.h"

void End() {
  demo::AtEnd();
  device::Exit(0);
}

void core::Fatal(const std::string& message, const std::string& detail) {
  std::cerr << message << (detail.empty() ? "" : ": ") << detail << std::endl;
  device::ErrorBox(message);
  device::Exit(1);
}
