#include "platform/sdl/sdl_x11.h"

#include <SDL_syswm.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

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

namespace {

bool X11Window(SDL_Window* window, Display*& display, Window& xwindow) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (SDL_GetWindowWMInfo(window, &info) != SDL_TRUE || info.subsystem != SDL_SYSWM_X11) return false;
  display = info.info.x11.display;
  xwindow = info.info.x11.window;
  return true;
}

// The surface's pixels as an image of the window's visual; SDL made the surface in that
// visual's own layout, 32 bits a pixel, so they are handed over as they are.
bool PutIntoPixmap(Display* display, Window xwindow, SDL_Surface* picture, Pixmap& pixmap) {
  XWindowAttributes attributes{};
  if (XGetWindowAttributes(display, xwindow, &attributes) == 0 || picture->format->BitsPerPixel != 32 ||
      attributes.width != picture->w || attributes.height != picture->h) {
    return false;
  }
  XImage* image = XCreateImage(display, attributes.visual, static_cast<unsigned>(attributes.depth), ZPixmap, 0,
                               static_cast<char*>(picture->pixels), static_cast<unsigned>(picture->w),
                               static_cast<unsigned>(picture->h), 32, picture->pitch);
  if (image == nullptr) return false;
  pixmap = XCreatePixmap(display, xwindow, static_cast<unsigned>(picture->w), static_cast<unsigned>(picture->h),
                         static_cast<unsigned>(attributes.depth));
  GC gc = XCreateGC(display, pixmap, 0, nullptr);
  XPutImage(display, pixmap, gc, image, 0, 0, 0, 0, static_cast<unsigned>(picture->w),
            static_cast<unsigned>(picture->h));
  XFreeGC(display, gc);
  image->data = nullptr;  // the surface's, not the image's to free
  XDestroyImage(image);
  return true;
}

}  // namespace

bool SdlPaintBeforeShowing(SDL_Window* window, SDL_Surface* picture) {
  Display* display = nullptr;
  Window xwindow = 0;
  Pixmap pixmap = 0;
  if (!X11Window(window, display, xwindow) || !PutIntoPixmap(display, xwindow, picture, pixmap)) return false;
  XSetWindowBackgroundPixmap(display, xwindow, pixmap);
  XFreePixmap(display, pixmap);  // the window keeps it as long as it is its background
  XFlush(display);
  return true;
}

void SdlDropFirstBackground(SDL_Window* window) {
  Display* display = nullptr;
  Window xwindow = 0;
  if (!X11Window(window, display, xwindow)) return;
  XSetWindowBackgroundPixmap(display, xwindow, None);
  XFlush(display);
}
