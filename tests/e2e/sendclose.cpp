// zelmaris-sendclose WINDOW: asks an X window to close the way a window
// manager's close button does, with a WM_DELETE_WINDOW client message
// (xdotool's windowclose destroys the window instead). The end-to-end tests
// run it against the game's window; DISPLAY names the server.
#include <X11/Xlib.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

// The window id in decimal or 0x-hex, as xdotool and xwininfo print it;
// 0 when the text is not a whole number.
Window ParseWindow(const char* text) {
  char* end = nullptr;
  unsigned long id = std::strtoul(text, &end, 0);
  return (*text != '\0' && *end == '\0') ? id : 0;
}

// The ICCCM close request: WM_PROTOCOLS naming WM_DELETE_WINDOW, with
// the current time as the window manager would send it.
void SendDelete(Display* display, Window window) {
  XEvent event;
  std::memset(&event, 0, sizeof event);
  event.xclient.type = ClientMessage;
  event.xclient.window = window;
  event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
  event.xclient.format = 32;
  event.xclient.data.l[0] = XInternAtom(display, "WM_DELETE_WINDOW", False);
  event.xclient.data.l[1] = CurrentTime;
  XSendEvent(display, window, False, NoEventMask, &event);
}

// A bad window id raises an X error; report it and fail.
int OnError(Display* display, XErrorEvent* error) {
  char text[256];
  XGetErrorText(display, error->error_code, text, sizeof text);
  std::fprintf(stderr, "zelmaris-sendclose: %s\n", text);
  std::exit(1);
}

}  // namespace

int main(int argc, char** argv) {
  const Window window = argc == 2 ? ParseWindow(argv[1]) : 0;
  if (window == 0) {
    std::fprintf(stderr, "usage: zelmaris-sendclose WINDOW-ID\n");
    return 2;
  }
  Display* display = XOpenDisplay(nullptr);
  if (!display) {
    std::fprintf(stderr, "zelmaris-sendclose: cannot open display '%s'\n",
                 XDisplayName(nullptr));
    return 1;
  }
  XSetErrorHandler(OnError);
  SendDelete(display, window);
  // XSync, not XFlush: an error about the window arrives before we exit.
  XSync(display, False);
  XCloseDisplay(display);
  return 0;
}
