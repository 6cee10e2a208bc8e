#include "platform/sdl/sdl_x11.h"

#include <SDL_syswm.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <cstdlib>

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

bool SdlX11Window(SDL_Window* window, Display*& display, Window& xwindow) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (SDL_GetWindowWMInfo(window, &info) != SDL_TRUE || info.subsystem != SDL_SYSWM_X11) return false;
  display = info.info.x11.display;
  xwindow = info.info.x11.window;
  return true;
}

namespace {

void (*LostServer)() = nullptr;

int ConnectionLost(Display*) {
  if (LostServer != nullptr) LostServer();
  return 0;  // Xlib ends the program when this returns
}

}  // namespace

void SdlOnLostServer(void (*lost)()) {
  LostServer = lost;
  XSetIOErrorHandler(ConnectionLost);
}

bool SdlWindowManagerRuns(SDL_Window* window) {
  Display* display = nullptr;
  Window xwindow = 0;
  return !SdlX11Window(window, display, xwindow) || RootNamesAManager(display);
}

namespace {

// A ZPixmap image of the window's visual, 32 bits a pixel (what every server gives a 24- or
// 32-bit visual), holding the picture scaled by `scale` at (left, top), black elsewhere.
XImage* PictureImage(Display* display, const XWindowAttributes& window, const FirstPicture& picture, int scale,
                     int left, int top, int width, int height) {
  XImage* image = XCreateImage(display, window.visual, static_cast<unsigned>(window.depth), ZPixmap, 0, nullptr,
                               static_cast<unsigned>(width), static_cast<unsigned>(height), 32, 0);
  if (image == nullptr) return nullptr;
  image->byte_order = SDL_BYTEORDER == SDL_LIL_ENDIAN ? LSBFirst : MSBFirst;  // the words are this machine's
  const size_t bytes = static_cast<size_t>(image->bytes_per_line) * static_cast<size_t>(height);
  image->data = image->bits_per_pixel == 32 ? static_cast<char*>(std::calloc(bytes, 1)) : nullptr;
  if (image->data == nullptr) {
    XDestroyImage(image);
    return nullptr;
  }
  const ScaledTarget target{reinterpret_cast<uint8_t*>(image->data), image->bytes_per_line, 4, left, top, scale};
  ScaleRows(picture.frame, picture.width, 0, picture.height - 1, picture.table, target);
  return image;
}

Pixmap ImageToPixmap(Display* display, Window xwindow, const XWindowAttributes& window, XImage* image) {
  const Pixmap pixmap = XCreatePixmap(display, xwindow, static_cast<unsigned>(image->width),
                                      static_cast<unsigned>(image->height), static_cast<unsigned>(window.depth));
  GC gc = XCreateGC(display, pixmap, 0, nullptr);
  XPutImage(display, pixmap, gc, image, 0, 0, 0, 0, static_cast<unsigned>(image->width),
            static_cast<unsigned>(image->height));
  XFreeGC(display, gc);
  XDestroyImage(image);  // frees the pixels too
  return pixmap;
}

bool FitsWindow(const FirstPicture& picture, int width, int height) {
  const PictureLayout& l = picture.layout;
  return picture.width > 0 && picture.height > 0 && l.scale >= 1 && l.left >= 0 && l.top >= 0 &&
         l.left + picture.width * l.scale <= width && l.top + picture.height * l.scale <= height;
}

// The picture as a pixmap of the window's size in the server.
Pixmap PictureInServer(Display* display, Window xwindow, const FirstPicture& picture) {
  XWindowAttributes window{};
  if (XGetWindowAttributes(display, xwindow, &window) == 0 || !FitsWindow(picture, window.width, window.height)) {
    return None;
  }
  const PictureLayout& l = picture.layout;
  XImage* image = PictureImage(display, window, picture, l.scale, l.left, l.top, window.width, window.height);
  return image != nullptr ? ImageToPixmap(display, xwindow, window, image) : None;
}

}  // namespace

bool SdlPaintBeforeShowing(SDL_Window* window, const FirstPicture& picture) {
  Display* display = nullptr;
  Window xwindow = 0;
  if (!SdlX11Window(window, display, xwindow)) return false;
  const Pixmap pixmap = PictureInServer(display, xwindow, picture);
  if (pixmap == None) return false;
  XSetWindowBackgroundPixmap(display, xwindow, pixmap);
  XFreePixmap(display, pixmap);  // the window keeps it as long as it is its background
  XFlush(display);
  return true;
}

void SdlDropFirstBackground(SDL_Window* window) {
  Display* display = nullptr;
  Window xwindow = 0;
  if (!SdlX11Window(window, display, xwindow)) return;
  XSetWindowBackgroundPixmap(display, xwindow, None);
  XFlush(display);
}
