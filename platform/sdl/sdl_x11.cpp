#include "platform/sdl/sdl_x11.h"

#include <SDL_syswm.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>

namespace {

// A window manager keeps on the root window the id of a window of its own
// (_NET_SUPPORTING_WM_CHECK), as the freedesktop window manager hints lay down.
bool RootNamesAManager(Display* display) {
  const Atom check = XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", True);
  if (check == None) return false;
  Atom type = None;
  int format = 0;
  unsigned long count = 0, left = 0;
  unsigned char* data = nullptr;
  const int got = XGetWindowProperty(display, DefaultRootWindow(display), check, 0, 1, False, XA_WINDOW, &type,
                                     &format, &count, &left, &data);
  const bool named = got == Success && type == XA_WINDOW && count == 1;
  if (data != nullptr) XFree(data);
  return named;
}

}  // namespace

bool SdlWindowManagerRuns(SDL_Window* window) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (SDL_GetWindowWMInfo(window, &info) != SDL_TRUE || info.subsystem != SDL_SYSWM_X11) return true;
  return RootNamesAManager(info.info.x11.display);
}
