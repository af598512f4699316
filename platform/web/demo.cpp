// The browser's demo: recorded into a file of the page's in-memory file
// system, handed to the page as a download when the program ends, and
// during play, as it stands, at the player's asking.
#include "platform/web/demo.h"

#include <emscripten.h>

#include <string>

#include "platform/core/demo.h"
#include "platform/core/load.h"

namespace {

constexpr char kDemoFile[] = "/zelmaris.demo";

// The link's old download, if any, gives way to the new one.
EM_JS(void, js_offer_demo, (const char* bytes, int size), {
  const link = document.getElementById('save-demo');
  if (!link) return;
  if (link.href) URL.revokeObjectURL(link.href);
  const demo = new Blob([HEAPU8.slice(bytes, bytes + size)], {
    type:
      'text/plain'
  });
  link.href = URL.createObjectURL(demo);
  link.hidden = false;
});

// The page downloads the demo so far.
EM_JS(void, js_download_demo, (const char* bytes, int size),
      { zelmarisPage.downloadDemo(HEAPU8.slice(bytes, bytes + size)); });

}  // namespace

// Called by page.js when "Save demo" is clicked during play: the demo as
// it stands, cut short where the game is.
extern "C" EMSCRIPTEN_KEEPALIVE void zelmaris_save_demo() {
  std::string bytes, reason;
  const std::string file = demo::RecordingFile();
  if (!file.empty() && core::ReadFile(file, bytes, reason))
    js_download_demo(bytes.data(), static_cast<int>(bytes.size()));
}

namespace web {

// A page whose memory file system refuses the file plays on unrecorded.
void RecordDemo() { demo::StartRecording(kDemoFile); }

void OfferDemo() {
  std::string bytes, reason;
  if (core::ReadFile(kDemoFile, bytes, reason))
    js_offer_demo(bytes.data(), static_cast<int>(bytes.size()));
}

}  // namespace web
