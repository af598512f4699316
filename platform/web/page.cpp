// The bridge from the web device to page.js: each call hands its values
// to the page's script, and the waiting ones suspend the program until
// the browser's promise settles.
#include "platform/web/page.h"

#include <emscripten.h>

#include <cstdlib>

namespace {

EM_JS(void, js_open_canvas, (int width, int height),
      { zelmarisPage.open(width, height); });
EM_JS(void, js_set_title, (const char* title),
      { document.title = UTF8ToString(title); });
// HEAPU32 is indexed in 32-bit words while a pointer is a byte address, hence the shift: address
// 4096 is word 1024. subarray makes a view and copies nothing, so later writes to the picture show
// through it.
EM_JS(void, js_show_band,
      (const std::uint32_t* pixels, int count, int top, int bottom, int left,
       int right),
      {
        zelmarisPage.present(
            HEAPU32.subarray(pixels >> 2, (pixels >> 2) + count), top, bottom,
            left, right);
      });
// The await suspends the C++ caller until the promise settles, which needs a build with stack
// switching (Asyncify or JSPI).
EM_ASYNC_JS(void, js_await_frame, (), { await zelmarisPage.nextFrame(); });
EM_JS(void, js_input_came, (), { zelmarisPage.inputCame(); });
EM_ASYNC_JS(void, js_await_input, (), { await zelmarisPage.nextInput(); });
EM_JS(void, js_label_touch, (int index, const char* name, const char* label), {
  zelmarisControls.label(index, UTF8ToString(name), UTF8ToString(label));
});
EM_JS(void, js_toggle_full_screen, (), { zelmarisPage.toggleFullScreen(); });
EM_JS(void, js_show_keys, (const char* keys),
      { zelmarisPage.showKeys(UTF8ToString(keys)); });
EM_JS(void, js_show_paused, (int paused),
      { zelmarisPage.showPaused(paused != 0); });
EM_JS(void, js_hold_sound, (int hold), { zelmarisPage.holdSound(hold != 0); });

// slice copies the file's bytes, unlike subarray, because the decoding goes on while the program
// is suspended and a view would depend on memory staying put. HEAP32 is looked up only after the
// await, and the size is written only on success.
EM_ASYNC_JS(int, js_decode_picture,
            (const char* bytes, int size, int* width, int* height), {
              const picture = await zelmarisPage.decodeImage(
                  HEAPU8.slice(bytes, bytes + size));
              if (!picture) return 0;
              HEAP32[width >> 2] = picture.width;
              HEAP32[height >> 2] = picture.height;
              return 1;
            });
// The page gets a writable view to fill. No picture is named here, so this call must follow its
// own js_decode_picture with no other decode between them.
EM_JS(void, js_take_picture, (std::uint32_t * pixels, int count), {
  zelmarisPage.takeImage(HEAPU32.subarray(pixels >> 2, (pixels >> 2) + count));
});

EM_ASYNC_JS(int, js_load_sample, (const char* bytes, int size), {
  return await zelmarisPage.loadSound(HEAPU8.slice(bytes, bytes + size));
});
EM_JS(void, js_start_sample, (int sample, int loop, int play, float level),
      { zelmarisPage.playSound(sample, loop != 0, play, level); });
EM_JS(void, js_set_volume, (float volume), { zelmarisPage.setVolume(volume); });
EM_JS(void, js_stop_sample, (int play), { zelmarisPage.stopSound(play); });

EM_ASYNC_JS(void, js_show_error, (const char* message),
            { await zelmarisPage.showError(UTF8ToString(message)); });
EM_JS(void, js_show_ended, (int status), { zelmarisPage.showEnded(status); });
EM_ASYNC_JS(void, js_halt, (), { await zelmarisPage.never(); });

}  // namespace

namespace web {

void OpenCanvas(int width, int height) { js_open_canvas(width, height); }

void SetPageTitle(const std::string& title) { js_set_title(title.c_str()); }

// The pixels start at the picture's first row, not the band's, and the count covers the whole
// picture; the band's edges select within it.
void ShowBand(const std::uint32_t* pixels, int count, const core::Band& band) {
  js_show_band(pixels, count, band.top, band.bottom, band.left, band.right);
}

void AwaitFrame() { js_await_frame(); }

void InputCame() { js_input_came(); }

void AwaitInput() { js_await_input(); }

void LabelTouchButton(int index, const std::string& name,
                      const std::string& label) {
  js_label_touch(index, name.c_str(), label.c_str());
}

void ToggleFullScreen() { js_toggle_full_screen(); }

void ShowKeys(const std::string& keys) { js_show_keys(keys.c_str()); }

void ShowPaused(bool paused) { js_show_paused(paused ? 1 : 0); }

void HoldSound(bool hold) { js_hold_sound(hold ? 1 : 0); }

double ClockMillis() { return emscripten_get_now(); }

void SleepMillis(int ms) { emscripten_sleep(ms); }

bool DecodePicture(const std::string& bytes, decode::Picture& picture) {
  // The first of two steps: the size must be known before room for the pixels can be made. The
  // bytes go with their length because a picture file may hold zeros, which would end a C string
  // early.
  if (!js_decode_picture(bytes.data(), static_cast<int>(bytes.size()),
                         &picture.width, &picture.height)) {
    return false;
  }
  // Widening before the multiplication keeps it out of signed int; 320 by 200 gives 64000 words.
  picture.pixels.resize(static_cast<std::size_t>(picture.width) *
                        picture.height);
  // The count is in pixels, not bytes, as the view is made of 32-bit words.
  js_take_picture(picture.pixels.data(),
                  static_cast<int>(picture.pixels.size()));
  return true;
}

int LoadSample(const std::string& bytes) {
  return js_load_sample(bytes.data(), static_cast<int>(bytes.size()));
}

void StartSample(int sample, bool loop, int play, float level) {
  js_start_sample(sample, loop ? 1 : 0, play, level);
}

void SetVolume(float volume) { js_set_volume(volume); }

void StopSample(int play) { js_stop_sample(play); }

void ShowError(const std::string& message) { js_show_error(message.c_str()); }

void ShowEnded(int status) { js_show_ended(status); }

void Halt() {
  js_halt();
  // The compiler sees js_halt as a call that returns, and a [[noreturn]] function must not run off
  // its end.
  std::abort();  // never reached: the wait above does not end
}

}  // namespace web
