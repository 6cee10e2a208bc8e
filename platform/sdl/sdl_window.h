// The window that shows the framebuffer: opened for the surface's size, scaled by a whole
// factor, repainted only when the pixels or the palette changed.
#pragma once

bool SdlWindowOpen();   // false when there is no display or the window cannot be made
void SdlWindowClose();
bool SdlWindowIsOpen();
void SdlWindowPresent();     // shows the framebuffer if it changed or the window was uncovered
void SdlWindowInvalidate();  // the next present repaints even without a change
void SdlWindowToggleFullScreen();
void SdlWindowShowCursor(bool visible);

// The largest whole factor by which a width x height frame fits the usable desktop,
// at least 1. A forced factor (the text of TAV_SCALE) wins when it is a number from 1
// to MaxWindowScale; anything else is ignored.
constexpr int MaxWindowScale = 8;
int WindowScale(int width, int height, int usableWidth, int usableHeight, const char* forced);
