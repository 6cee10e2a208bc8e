/*
 * Finds another program's window on an X server, reads its place and pixels back, and feeds the
 * server fake keys and clicks through XTEST. The calls share no state but the Display from
 * XProbeConnect and the process-wide error handler it installs. A window id comes from
 * XFindShownWindow or from an XMapRecord filled by XTakeWindowEvents, which needs
 * XWatchTopLevelWindows called first. Pixel checks and clicks ask XWindowPlaceOf for the window's
 * geometry anew on each call, so a window that has moved or been resized is still hit.
 */
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>

#include <thread>


#include "tools/measure/x_probe.h"

namespace {

// Xlib's default handler ends the process on a protocol error. With this one, a request on a
// vanished window just fails, and the callers test its return value.
int IgnoreError(Display*, XErrorEvent*) { return 0; }

bool TitleStartsWith(Display* display, Window window, const std::string& prefix) {
  return XWindowTitle(display, window).rfind(prefix, 0) == 0;
}

// IsViewable also requires every ancestor to be mapped, so a mapped window inside an unmapped
// frame does not count.
bool Viewable(Display* display, Window window) {
  XWindowAttributes attributes{};
  return XGetWindowAttributes(display, window, &attributes) != 0 && attributes.map_state == IsViewable;
}

// Depth-first, down to four levels below the root (depth 0 to 3). A window whose title matches but
// which is not viewable is not returned, though its children are still searched.
Window Search(Display* display, Window parent, const std::string& prefix, int depth) {
  Window root = 0, up = 0, *children = nullptr;
  unsigned count = 0;
  if (XQueryTree(display, parent, &root, &up, &children, &count) == 0) return 0;
  Window found = 0;
  for (unsigned i = count; i-- > 0 && found == 0;) {  // top of the stack first
    if (TitleStartsWith(display, children[i], prefix) && Viewable(display, children[i])) {
      found = children[i];
    } else if (depth < 3) {
      found = Search(display, children[i], prefix, depth + 1);
    }
  }
  // A match ends the loop through its condition rather than by a return, so the list from
  // XQueryTree is freed on that path too.
  if (children != nullptr) XFree(children);
  return found;
}

}  // namespace

Display* XProbeConnect(int number) {
  XSetErrorHandler(IgnoreError);
  return XOpenDisplay((":" + std::to_string(number)).c_str());
}

void XProbeClose(Display* display) {
  if (display != nullptr) XCloseDisplay(display);
}

void XWatchTopLevelWindows(Display* display) {
  XSelectInput(display, DefaultRootWindow(display), SubstructureNotifyMask);
  // The round trip makes sure the server has the event selection before this returns; a window
  // mapped afterwards cannot be missed.
  XSync(display, False);
}

namespace {

// A repeated map of the first window counts as nothing new, and firstLost stays set even if that
// window is mapped again.
void TakeWindowEvent(XMapRecord& record, const XEvent& event) {
  if (event.type == MapNotify) {
    if (record.first == 0) {
      record.first = event.xmap.window;
    } else if (event.xmap.window != record.first) {
      ++record.otherMaps;
    }
  }
  if ((event.type == UnmapNotify && event.xunmap.window == record.first) ||
      (event.type == DestroyNotify && event.xdestroywindow.window == record.first)) {
    record.firstLost = true;
  }
}

}  // namespace

void XTakeWindowEvents(Display* display, XMapRecord& record) {
  // XPending does not wait, so this drains what has arrived and returns, where XNextEvent alone
  // would block on an empty queue.
  while (XPending(display) > 0) {
    XEvent event{};
    XNextEvent(display, &event);
    TakeWindowEvent(record, event);
  }
}

std::string XWindowTitle(Display* display, Window window) {
  char* name = nullptr;
  if (XFetchName(display, window, &name) == 0 || name == nullptr) return "";
  std::string title = name;
  XFree(name);
  return title;
}

Window XFindShownWindow(Display* display, const std::string& prefix) {
  return Search(display, DefaultRootWindow(display), prefix, 0);
}

bool XWindowPlaceOf(Display* display, Window window, XWindowPlace& place) {
  XWindowAttributes attributes{};
  if (XGetWindowAttributes(display, window, &attributes) == 0) return false;
  Window child = 0;
  // The attributes give a position relative to the parent, which may be a window manager's frame,
  // so the corner is translated to root coordinates.
  if (XTranslateCoordinates(display, window, DefaultRootWindow(display), 0, 0, &place.x, &place.y, &child) == 0) {
    return false;
  }
  place.width = attributes.width;
  place.height = attributes.height;
  return true;
}

long XWindowPixel(Display* display, Window window, int x, int y) {
  XImage* image = XGetImage(display, window, x, y, 1, 1, AllPlanes, ZPixmap);
  if (image == nullptr) return -1;
  const unsigned long pixel = XGetPixel(image, 0, 0);
  XDestroyImage(image);
  // The mask drops whatever lies above the 24 colour bits.
  return static_cast<long>(pixel & 0xFFFFFFul);
}

std::vector<uint32_t> XWindowImage(Display* display, Window window, int& width, int& height) {
  XWindowAttributes attributes{};
  std::vector<uint32_t> rgb;
  if (XGetWindowAttributes(display, window, &attributes) == 0) return rgb;
  XImage* image = XGetImage(display, window, 0, 0, static_cast<unsigned>(attributes.width),
                            static_cast<unsigned>(attributes.height), AllPlanes, ZPixmap);
  if (image == nullptr) return rgb;
  // Set only once the image is in hand: on failure the caller's width and height keep their old
  // values.
  width = attributes.width;
  height = attributes.height;
  rgb.reserve(static_cast<size_t>(width) * static_cast<size_t>(height));
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) rgb.push_back(static_cast<uint32_t>(XGetPixel(image, x, y) & 0xFFFFFFul));
  }
  XDestroyImage(image);
  return rgb;
}

void XCoverScreenBriefly(Display* display) {
  const int screen = DefaultScreen(display);
  XSetWindowAttributes attributes{};
  attributes.override_redirect = True;  // no window manager frames or places it
  attributes.background_pixel = 0xFF00FF;
  const Window cover = XCreateWindow(display, RootWindow(display, screen), 0, 0,
                                     static_cast<unsigned>(DisplayWidth(display, screen)),
                                     static_cast<unsigned>(DisplayHeight(display, screen)), 0, CopyFromParent,
                                     InputOutput, CopyFromParent, CWOverrideRedirect | CWBackPixel, &attributes);
  XMapRaised(display, cover);
  XSync(display, False);
  std::this_thread::sleep_for(std::chrono::milliseconds(20));
  XDestroyWindow(display, cover);
  XSync(display, False);
}

bool XWindowShows(Display* display, Window window, const std::vector<XProbePoint>& points) {
  XWindowPlace place;
  if (!XWindowPlaceOf(display, window, place) || place.width < 640 || place.height < 480) return false;
  for (const XProbePoint& p : points) {
    // With a window 1920 wide, p.x = 100 gives 300 + 1 = 301, the middle of columns 300 to 302; at
    // 640 wide the added term is 0.
    const int x = p.x * place.width / 640 + place.width / 1280;  // the middle of the scaled pixel
    const int y = p.y * place.height / 480 + place.height / 960;
    if (XWindowPixel(display, window, x, y) != static_cast<long>(p.rgb)) return false;
  }
  return true;
}

void XPressKeys(Display* display, const std::vector<const char*>& keysyms) {
  for (const char* name : keysyms) XTestFakeKeyEvent(display, XKeysymToKeycode(display, XStringToKeysym(name)), True, 0);
  // Released in reverse order, so a modifier named first is held until the other keys are up.
  for (size_t i = keysyms.size(); i-- > 0;) {
    XTestFakeKeyEvent(display, XKeysymToKeycode(display, XStringToKeysym(keysyms[i])), False, 0);
  }
  XSync(display, False);
}

int64_t XClickAt(Display* display, Window window, int x, int y) {
  XWindowPlace place;
  if (!XWindowPlaceOf(display, window, place)) return -1;
  // As a hand does it: the pointer comes to rest, the button is held a moment.
  XTestFakeMotionEvent(display, -1, place.x + x, place.y + y, 0);
  XSync(display, False);
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  XTestFakeButtonEvent(display, 1, True, 0);
  XSync(display, False);
  // Taken after the sync that delivers the press and before the 80 ms hold, so the hold does not
  // count in a latency measured from it.
  const int64_t pressed = std::chrono::duration_cast<std::chrono::nanoseconds>(
                              std::chrono::steady_clock::now().time_since_epoch()).count();
  std::this_thread::sleep_for(std::chrono::milliseconds(80));
  XTestFakeButtonEvent(display, 1, False, 0);
  XSync(display, False);
  return pressed;
}
