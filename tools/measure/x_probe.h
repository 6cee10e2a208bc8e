// A window of another process on an X server, seen from outside as the pupil sees it:
// found by its title, its pixels read back from the server, keys and clicks sent through
// the XTEST extension as the real keyboard and mouse would send them.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Xlib's own types, named without its header: it declares names (Screen, Window) that
// clash with the program's.
struct _XDisplay;
using Display = _XDisplay;
using Window = unsigned long;

// Connects to display :number; errors about windows that vanish meanwhile are ignored.
Display* XProbeConnect(int number);
void XProbeClose(Display* display);

// The top-level windows as they are mapped, unmapped and destroyed (without a window
// manager: with one, the frames are what appears). Watching starts with
// XWatchTopLevelWindows; XTakeWindowEvents takes in what happened since.
struct XMapRecord {
  Window first = 0;  // the first window mapped
  int otherMaps = 0;       // of windows other than the first
  bool firstLost = false;  // unmapped or destroyed since
};
void XWatchTopLevelWindows(Display* display);
void XTakeWindowEvents(Display* display, XMapRecord& record);
std::string XWindowTitle(Display* display, Window window);

// The viewable window whose title starts with prefix (a window manager's frame is looked
// through), or 0.
Window XFindShownWindow(Display* display, const std::string& prefix);

// The window's size and its top-left corner on the screen.
struct XWindowPlace {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
};
bool XWindowPlaceOf(Display* display, Window window, XWindowPlace& place);

// 0xRRGGBB of a pixel of the window, or -1 when it cannot be read (not viewable).
long XWindowPixel(Display* display, Window window, int x, int y);

// Every pixel of the window as 0xRRGGBB, row after row; empty when it cannot be read.
std::vector<uint32_t> XWindowImage(Display* display, Window window, int& width, int& height);

// Maps a window of another colour over the whole screen, then takes it away again: every
// window under it is uncovered, as when the pupil moves another program's window off it.
void XCoverScreenBriefly(Display* display);

// A point of a 640 x 480 picture and the colour it must have there.
struct XProbePoint {
  int x;
  int y;
  uint32_t rgb;
};
// True when the window shows a 640 x 480 picture scaled to fill it exactly with those colours
// at those points.
bool XWindowShows(Display* display, Window window, const std::vector<XProbePoint>& points);

void XPressKeys(Display* display, const std::vector<const char*>& keysyms);  // held together, then let go
// The left button at window pixels; the steady clock's nanoseconds once the server has
// the press, or -1.
int64_t XClickAt(Display* display, Window window, int x, int y);
