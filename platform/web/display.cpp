// The web device's display and the program's end: what changed of the
// back buffer goes to a canvas on the page (a still picture costs the
// canvas nothing), a picture with vwait waits for the browser's next
// frame; the core stands the game still while the tab is hidden.
// The game is recorded from the display's opening to the program's end.
#include <emscripten/html5.h>

#include "platform/core/changes.h"
#include "platform/core/core.h"
#include "platform/core/input.h"
#include "platform/device.h"
#include "platform/web/demo.h"
#include "platform/web/keyboard.h"
#include "platform/web/page.h"

namespace {

core::Shown shown;  // the canvas's picture

// The page's touch buttons stand for the controls that have one.
void LabelTouchButtons() {
  const auto actions = core::Controls();
  for (std::size_t i = 0; i < actions.size(); ++i)
    if (!actions[i].touch.empty())
      web::LabelTouchButton(static_cast<int>(i), std::string(actions[i].name),
                            std::string(actions[i].touch));
}

}  // namespace

namespace device {

bool Open(const std::string& title, int width, int height) {
  shown = {width, height, {}};
  web::SetPageTitle(title);
  web::OpenCanvas(width, height);
  web::ListenToKeyboard();
  LabelTouchButtons();
  web::RecordDemo();
  return true;
}

void ToggleFullScreen() { web::ToggleFullScreen(); }

void ShowPaused(bool paused) { web::ShowPaused(paused); }

void SetTitle(const std::string& title) { web::SetPageTitle(title); }

void Present(const std::uint32_t* pixels, int width, int height, bool vwait) {
  if (pixels && width == shown.width && height == shown.height) {
    for (const core::Band& band : core::TakeChanges(shown, pixels))
      web::ShowBand(shown.pixels.data(), shown.width * shown.height, band);
  }
  if (vwait) web::AwaitFrame();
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
