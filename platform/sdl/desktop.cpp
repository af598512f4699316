// What the desktop offers, asked of the X server before the window opens:
// whether a window manager runs (full screen is then asked of it; where
// none runs a borderless window covering the screen is full screen, and
// asking would only wait for an answer that never comes), and whether GL
// can draw on the graphics card (DRI2 or DRI3; without them GL draws on
// the CPU, slower than SDL's own software path and tens of megabytes
// heavier). libX11 is SDL's own, loaded by name as SDL loads it.

#include <cstring>

#include "platform/sdl/display.h"
#include "platform/sdl/internal.h"

namespace {

using Display = void;
using XId = unsigned long;

struct Xlib {
  Display* (*open)(const char*);
  int (*close)(Display*);
  int (*query_extension)(Display*, const char*, int*, int*, int*);
  XId (*intern_atom)(Display*, const char*, int);
  XId (*root)(Display*);
  int (*get_property)(Display*, XId, XId, long, long, int, XId, XId*, int*,
                      unsigned long*, unsigned long*, unsigned char**);
  int (*free)(void*);
};

bool Load(void* library, Xlib& x) {
  return sdl::FindFunction(library, "XOpenDisplay", x.open) &&
         sdl::FindFunction(library, "XCloseDisplay", x.close) &&
         sdl::FindFunction(library, "XQueryExtension", x.query_extension) &&
         sdl::FindFunction(library, "XInternAtom", x.intern_atom) &&
         sdl::FindFunction(library, "XDefaultRootWindow", x.root) &&
         sdl::FindFunction(library, "XGetWindowProperty", x.get_property) &&
         sdl::FindFunction(library, "XFree", x.free);
}

bool HasExtension(const Xlib& x, Display* display, const char* name) {
  int opcode, event, error;
  return x.query_extension(display, name, &opcode, &event, &error) != 0;
}

// A window manager that follows the desktop conventions names its own
// window in this property of the root window.
bool HasWindowManager(const Xlib& x, Display* display) {
  const XId check = x.intern_atom(display, "_NET_SUPPORTING_WM_CHECK", 1);
  if (check == 0) return false;
  XId type = 0;
  int format = 0;
  unsigned long items = 0, after = 0;
  unsigned char* data = nullptr;
  x.get_property(display, x.root(display), check, 0, 1, 0, 0, &type, &format,
                 &items, &after, &data);
  if (data) x.free(data);
  return items > 0;
}

sdl::Desktop AskX() {
  sdl::Desktop desktop;
  void* library = SDL_LoadObject("libX11.so.6");
  Xlib x;
  if (!library || !Load(library, x)) return desktop;
  if (Display* display = x.open(nullptr)) {
    desktop.window_manager = HasWindowManager(x, display);
    desktop.gpu_rendering =
        HasExtension(x, display, "DRI3") || HasExtension(x, display, "DRI2");
    x.close(display);
  }
  SDL_UnloadObject(library);
  return desktop;
}

}  // namespace

namespace sdl {

Desktop AskDesktop() {
  const char* driver = SDL_GetCurrentVideoDriver();
  if (driver && std::strcmp(driver, "x11") == 0) return AskX();
  const bool virtual_screen = driver && (std::strcmp(driver, "dummy") == 0 ||
                                         std::strcmp(driver, "offscreen") == 0);
  return Desktop{true, !virtual_screen};
}

}  // namespace sdl
