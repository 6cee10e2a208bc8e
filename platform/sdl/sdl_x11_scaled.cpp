#include "platform/sdl/sdl_x11_scaled.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XShm.h>
#include <X11/extensions/Xrender.h>
#include <sys/socket.h>

#include <vector>

#include "platform/sdl/sdl_x11.h"

namespace {

struct ScaledState {
  Display* display = nullptr;
  Window window = 0;
  XWindowAttributes attributes{};
  XRenderPictFormat* format = nullptr;
  int width = 0;  // of the picture
  int height = 0;
  Pixmap pixmap = 0;  // the picture at its own size
  Picture from = 0;   // the pixmap, sampled at 1 / fromScale
  int fromScale = 0;
  Picture to = 0;  // the window
  GC gc = nullptr;
  std::vector<uint32_t> rows;  // the rows being put, in the visual's pixel words
};

ScaledState Scaled;

bool ThirtyTwoBitPixels(Display* display, int depth) {
  int count = 0;
  XPixmapFormatValues* formats = XListPixmapFormats(display, &count);
  bool found = false;
  for (int i = 0; i < count; ++i) found = found || (formats[i].depth == depth && formats[i].bits_per_pixel == 32);
  if (formats != nullptr) XFree(formats);
  return found;
}

bool ServerCanScale(Display* display, Window xwindow, XWindowAttributes& attributes, XRenderPictFormat*& format) {
  int event = 0, error = 0;
  if (XRenderQueryExtension(display, &event, &error) == False) return false;
  if (XGetWindowAttributes(display, xwindow, &attributes) == 0) return false;
  format = XRenderFindVisualFormat(display, attributes.visual);
  return format != nullptr && ThirtyTwoBitPixels(display, attributes.depth);
}

// The source is sampled at the centre of each window pixel, divided by the factor: every
// such point lies at least half a source pixel's 1/factor from a source pixel's edge, far
// beyond the rounding of 16.16 fixed point, so that nearest-pixel sampling copies exactly.
void SampleAtFactor(int scale) {
  if (Scaled.fromScale == scale) return;
  const XFixed step = XDoubleToFixed(1.0 / scale);
  XTransform shrink{{{step, 0, 0}, {0, step, 0}, {0, 0, XDoubleToFixed(1)}}};
  XRenderSetPictureTransform(Scaled.display, Scaled.from, &shrink);
  XRenderSetPictureFilter(Scaled.display, Scaled.from, FilterNearest, nullptr, 0);
  Scaled.fromScale = scale;
}

// The rows first..last of the pixmap scaled into target at that layout.
void Compose(Picture target, const PictureLayout& l, int first, int last) {
  SampleAtFactor(l.scale);
  XRenderComposite(Scaled.display, PictOpSrc, Scaled.from, None, target, 0, first * l.scale, 0, 0, l.left,
                   l.top + first * l.scale, static_cast<unsigned>(Scaled.width * l.scale),
                   static_cast<unsigned>((last - first + 1) * l.scale));
}

// Black where the picture does not reach in an area of that size.
void BlackAround(Picture target, const PictureLayout& l, int areaWidth, int areaHeight) {
  const int right = l.left + Scaled.width * l.scale, bottom = l.top + Scaled.height * l.scale;
  std::vector<XRectangle> around;
  const auto add = [&](int x, int y, int w, int h) {
    if (w > 0 && h > 0) {
      around.push_back(XRectangle{static_cast<short>(x), static_cast<short>(y), static_cast<unsigned short>(w),
                                  static_cast<unsigned short>(h)});
    }
  };
  add(0, 0, areaWidth, l.top);
  add(0, bottom, areaWidth, areaHeight - bottom);
  add(0, l.top, l.left, bottom - l.top);
  add(right, l.top, areaWidth - right, bottom - l.top);
  if (around.empty()) return;
  const XRenderColor black{0, 0, 0, 0xFFFF};
  XRenderFillRectangles(Scaled.display, PictOpSrc, target, &black, around.data(), static_cast<int>(around.size()));
}

}  // namespace

bool SdlScaledOpen(SDL_Window* window, int width, int height) {
  SdlScaledClose();
  ScaledState s;
  if (width <= 0 || height <= 0 || !SdlX11Window(window, s.display, s.window) ||
      !ServerCanScale(s.display, s.window, s.attributes, s.format)) {
    return false;
  }
  s.width = width;
  s.height = height;
  s.pixmap = XCreatePixmap(s.display, s.window, static_cast<unsigned>(width), static_cast<unsigned>(height),
                           static_cast<unsigned>(s.attributes.depth));
  s.from = XRenderCreatePicture(s.display, s.pixmap, s.format, 0, nullptr);
  s.to = XRenderCreatePicture(s.display, s.window, s.format, 0, nullptr);
  s.gc = XCreateGC(s.display, s.pixmap, 0, nullptr);
  Scaled = s;
  return true;
}

void SdlScaledClose() {
  if (Scaled.display != nullptr) {
    XRenderFreePicture(Scaled.display, Scaled.from);
    XRenderFreePicture(Scaled.display, Scaled.to);
    XFreeGC(Scaled.display, Scaled.gc);
    XFreePixmap(Scaled.display, Scaled.pixmap);
    XFlush(Scaled.display);
  }
  Scaled = ScaledState{};
}

// A connection that is not a socket of this machine, or a server without the extension:
// no memory is shared, and SDL would send the scaled window's pixels whole.
bool SdlScaledWantedForEveryFrame(SDL_Window* window) {
  Display* display = nullptr;
  Window xwindow = 0;
  if (!SdlX11Window(window, display, xwindow)) return false;
  sockaddr_storage address{};
  socklen_t length = sizeof address;
  const bool local = getsockname(ConnectionNumber(display), reinterpret_cast<sockaddr*>(&address), &length) == 0 &&
                     address.ss_family == AF_UNIX;
  return !local || XShmQueryExtension(display) == False;
}

void SdlScaledPutRows(const uint8_t* frame, int first, int last, const PixelTable& table) {
  if (Scaled.display == nullptr || first > last) return;
  const int count = last - first + 1;
  Scaled.rows.resize(static_cast<size_t>(Scaled.width) * static_cast<size_t>(count));
  // Row y of the frame lands at row y - first of the buffer.
  const ScaledTarget target{reinterpret_cast<uint8_t*>(Scaled.rows.data()), Scaled.width * 4, 4, 0, -first, 1};
  ScaleRows(frame, Scaled.width, first, last, table, target);
  XImage* image = XCreateImage(Scaled.display, Scaled.attributes.visual, static_cast<unsigned>(Scaled.attributes.depth),
                               ZPixmap, 0, reinterpret_cast<char*>(Scaled.rows.data()),
                               static_cast<unsigned>(Scaled.width), static_cast<unsigned>(count), 32, Scaled.width * 4);
  if (image == nullptr) return;
  image->byte_order = SDL_BYTEORDER == SDL_LIL_ENDIAN ? LSBFirst : MSBFirst;  // the words are this machine's
  XPutImage(Scaled.display, Scaled.pixmap, Scaled.gc, image, 0, 0, 0, first, static_cast<unsigned>(Scaled.width),
            static_cast<unsigned>(count));
  image->data = nullptr;  // the buffer is ours
  XDestroyImage(image);
}

void SdlScaledShowRows(const PictureLayout& layout, int first, int last, int areaWidth, int areaHeight,
                       bool blackAround) {
  if (Scaled.display == nullptr || first > last) return;
  if (blackAround) BlackAround(Scaled.to, layout, areaWidth, areaHeight);
  Compose(Scaled.to, layout, first, last);
  XFlush(Scaled.display);
}

bool SdlScaledBecomeBackground(const PictureLayout& layout) {
  if (Scaled.display == nullptr) return false;
  XWindowAttributes now{};
  if (XGetWindowAttributes(Scaled.display, Scaled.window, &now) == 0) return false;
  const Pixmap whole = XCreatePixmap(Scaled.display, Scaled.window, static_cast<unsigned>(now.width),
                                     static_cast<unsigned>(now.height), static_cast<unsigned>(now.depth));
  const Picture target = XRenderCreatePicture(Scaled.display, whole, Scaled.format, 0, nullptr);
  BlackAround(target, layout, now.width, now.height);
  Compose(target, layout, 0, Scaled.height - 1);
  XRenderFreePicture(Scaled.display, target);
  XSetWindowBackgroundPixmap(Scaled.display, Scaled.window, whole);
  XFreePixmap(Scaled.display, whole);  // the window keeps it as long as it is its background
  XFlush(Scaled.display);
  return true;
}
