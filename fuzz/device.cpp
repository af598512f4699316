// The device under the fuzz targets: every call succeeds at once and
// shows nothing; the platform's error path comes back as fuzz::Exited.
#include "fuzz/device.h"

#include <algorithm>

#include "platform/device.h"

namespace {
std::string last_error;  // the message of the latest ErrorBox
std::int64_t now_us = 0;
}  // namespace

namespace device {

bool Open(const std::string&, int, int) { return true; }
void SetTitle(const std::string&) {}
void Present(const std::uint32_t*, int, int, bool) {}
std::int64_t Now() { return now_us; }
void WaitUntil(std::int64_t until) { now_us = std::max(now_us, until); }
void Sleep(std::int64_t us) { now_us += us; }
void PumpInput() {}
void AwaitInput() {}
void ToggleFullScreen() {}
void ShowPaused(bool) {}
void SoundHold(bool) {}

int SoundLoad(const std::string&, const std::string&) { return 1; }
void SoundPlay(int, const std::string&, bool, int, float) {}
void SoundVolume(float) {}
core::Stored ReadSettings(std::string&, std::string&) {
  return core::Stored::kMissing;
}
std::string WriteSettings(const std::string&) { return ""; }
void SoundStop(const std::string&, int) {}

void ErrorBox(const std::string& message) { last_error = message; }

void Exit(int status) {
  std::string message = status == 0 ? "" : last_error;
  last_error.clear();
  throw fuzz::Exited{status, message};
}

void EndForClose() { Exit(0); }

}  // namespace device
