#include "platform/sdl/sdl_x11.h"

#include <SDL_syswm.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>

namespace {

// The window that a property holding one window id names, or None.
Window NamedWindow(Display* display, Window on, Atom property) {
  Atom type = None;
  int format = 0;
  unsigned long count = 0, left = 0;
  unsigned char* data = nullptr;
  Window named = None;
  if (XGetWindowProperty(display, on, property, 0, 1, False, XA_WINDOW, &type, &format, &count, &left, &data) ==
          Success &&
      type == XA_WINDOW && format == 32 && count == 1) {
    named = *reinterpret_cast<Window*>(data);
  }
  if (data != nullptr) XFree(data);
  return named;
}

// A window manager keeps on the root window the id of a window of its own
// (_NET_SUPPORTING_WM_CHECK), which names itself the same way: a manager that died
// leaves the root's property naming a window that is gone or does not answer.
bool RootNamesAManager(Display* display) {
  const Atom check = XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", True);
  if (check == None) return false;
  const Window own = NamedWindow(display, DefaultRootWindow(display), check);
  if (own == None) return false;
  int (*previous)(Display*, XErrorEvent*) = XSetErrorHandler([](Display*, XErrorEvent*) { return 0; });
  const bool answers = NamedWindow(display, own, check) == own;
  XSync(display, False);
  XSetErrorHandler(previous);
  return answers;
}

}  // namespace

bool SdlWindowManagerRuns(SDL_Window* window) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (SDL_GetWindowWMInfo(window, &info) != SDL_TRUE || info.subsystem != SDL_SYSWM_X11) return true;
  return RootNamesAManager(info.info.x11.display);
}
