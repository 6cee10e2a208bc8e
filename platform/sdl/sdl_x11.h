// What SDL does not tell of the X server the window is on.
#pragma once

#include <SDL.h>

#include <cstdint>

#include "platform/sdl/sdl_convert.h"
#include "platform/sdl/sdl_window.h"

struct _XDisplay;  // Xlib's, named without its header (its names clash with the program's)

// The X display and window id of an SDL window; false when it is not on X.
bool SdlX11Window(SDL_Window* window, _XDisplay*& display, unsigned long& xwindow);

// True when a window manager runs on the window's X server (or when the window is not on
// X: the other systems always have one). Without one, SDL's full screen asks nobody and
// leaves the window as it was while drawing as if it filled the screen.
bool SdlWindowManagerRuns(SDL_Window* window);

// The first picture of the window: the framebuffer's indices, the window's pixel words for
// them, and where the picture lies in the window (the rest is black).
struct FirstPicture {
  const uint8_t* frame;
  int width;
  int height;
  PixelTable table;
  PictureLayout layout;
};

// Gives the not yet mapped window that picture, scaled by the program, as its background,
// so that the X server paints it in the same moment as it maps the window: the window is
// never seen empty, however late the program gets to send its first frame. For a server
// that cannot scale it itself (sdl_x11_scaled.h); the picture then travels whole. False
// when the window is not on X or the picture could not be handed over.
bool SdlPaintBeforeShowing(SDL_Window* window, const FirstPicture& picture);
// Drops that background once the picture has changed (it holds a copy of the whole window
// in the server, and would be painted stale where the window is uncovered).
void SdlDropFirstBackground(SDL_Window* window);

// The X connection lost (a logout, a thin client cut off, the window killed from outside):
// Xlib would end the program at once, its run unfinished; lost is called instead, and
// must not return.
void SdlOnLostServer(void (*lost)());
