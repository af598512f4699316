// The web device's display and the program's end: what changed of the
// back buffer goes to a canvas on the page, a changed picture with vwait
// waits for the browser's next frame (a still one costs the canvas and
// the browser's frames nothing); the core stands the game still while
// the tab is hidden.
// The game is recorded from the display's opening to the program's end.
#include <emscripten/html5.h>

#include <vector>

#include "platform/core/changes.h"
#include "platform/core/core.h"
#include "platform/core/input.h"
#include "platform/device.h"
#include "platform/web/demo.h"
#include "platform/web/keyboard.h"
#include "platform/web/page.h"

namespace {

core::Shown shown;  // the canvas's picture

// The page's touch buttons stand for the controls that have one; the
// keys are shown beside the screen.
void ShowControls() {
  web::ShowKeys(controls::KeysLine(core::Controls()));
  const auto actions = core::Controls();
  for (std::size_t i = 0; i < actions.size(); ++i)
    if (!actions[i].touch.empty())
      web::LabelTouchButton(static_cast<int>(i), std::string(actions[i].name),
                            std::string(actions[i].touch));
}

// A still picture's wait: the page asks the browser for no frame, which
// would cost the browser one for nothing, and sleeps a frame's length,
// to a deadline that advances by whole frames so that the rate does not
// drift; one more than a frame late sets the beat anew.
constexpr std::int64_t kFrameUs = 1000000 / 60;
std::int64_t deadline_us = 0;

void AwaitStillFrame() {
  const std::int64_t now = device::Now();
  deadline_us += kFrameUs;
  if (deadline_us + kFrameUs < now) deadline_us = now;
  device::WaitUntil(deadline_us);
}

// Puts what changed on the canvas; false when nothing did.
bool ShowChanges(const std::uint32_t* pixels) {
  const std::vector<core::Band> changes = core::TakeChanges(shown, pixels);
  for (const core::Band& band : changes)
    web::ShowBand(shown.pixels.data(), shown.width * shown.height, band);
  return !changes.empty();
}

}  // namespace

namespace device {

bool Open(const std::string& title, int width, int height) {
  shown = {width, height, {}};
  web::SetPageTitle(title);
  web::OpenCanvas(width, height);
  web::ListenToKeyboard();
  ShowControls();
  web::RecordDemo();
  return true;
}

void ToggleFullScreen() { web::ToggleFullScreen(); }

void ShowPaused(bool paused) { web::ShowPaused(paused); }

void SetTitle(const std::string& title) { web::SetPageTitle(title); }

void Present(const std::uint32_t* pixels, int width, int height, bool vwait) {
  const bool changed = pixels && width == shown.width &&
                       height == shown.height && ShowChanges(pixels);
  if (!vwait) return;
  if (changed) {
    web::AwaitFrame();
    deadline_us = device::Now();
  } else {
    AwaitStillFrame();
  }
}

// The page's keys must reach the box's button, not the game.
void ErrorBox(const std::string& message) {
  emscripten_html5_remove_all_event_listeners();
  web::ShowError(message);
}

// The program stays suspended where it ended rather than unwinding the
// browser's call into it: nothing runs after this.
void Exit(int status) {
  status = core::Leaving(status);
  emscripten_html5_remove_all_event_listeners();
  web::OfferDemo();
  web::ShowEnded(status);
  web::Halt();
}

// A page is never closed from inside; were it, it ends as End does.
void EndForClose() { Exit(0); }

}  // namespace device
