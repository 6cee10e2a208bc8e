// The window that shows the framebuffer: opened for the surface's size, scaled by a whole
// factor, drawn straight into the window's own pixels (no GL), repainted only where the
// pixels or the palette changed. It appears with the first frame already in it. Where the
// X server shares no memory with the program (a thin client's), the frames go to it at
// their own size and the server scales them.
#pragma once

bool SdlWindowOpen();   // false when there is no display or the window cannot be made
void SdlWindowClose();
bool SdlWindowIsOpen();
void SdlWindowPresent();     // shows the framebuffer if it changed or the window was uncovered
void SdlWindowInvalidate();  // uncovered: the next present sends the window's pixels again
void SdlWindowResized();     // new size: the next present draws the picture whole again
void SdlWindowToggleFullScreen();
void SdlWindowShowCursor(bool visible);

// A point of the window (SDL's event coordinates) in framebuffer pixels; may fall outside
// the framebuffer where the window shows the black around the picture.
void SdlWindowToFrame(int& x, int& y);

// The largest whole factor by which a width x height frame fits the usable desktop,
// at least 1. A forced factor (the text of TAV_SCALE) wins when it is a number from 1
// to MaxWindowScale; anything else is ignored.
constexpr int MaxWindowScale = 8;
int WindowScale(int width, int height, int usableWidth, int usableHeight, const char* forced);

// Where a width x height picture goes in an areaWidth x areaHeight window: the largest
// whole factor that fits (at least 1), centred.
struct PictureLayout {
  int scale;
  int left;
  int top;
};
PictureLayout CentredLayout(int width, int height, int areaWidth, int areaHeight);
