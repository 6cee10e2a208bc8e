// What SDL does not tell of the X server the window is on.
#pragma once

#include <SDL.h>

// True when a window manager runs on the window's X server (or when the window is not on
// X: the other systems always have one). Without one, SDL's full screen asks nobody and
// leaves the window as it was while drawing as if it filled the screen.
bool SdlWindowManagerRuns(SDL_Window* window);

// Gives the not yet mapped window the surface's picture as its background, so that the X
// server paints it in the same moment as it maps the window: the window is never seen
// empty, however late the program gets to send its first frame. False when the window is
// not on X or the picture could not be handed over.
bool SdlPaintBeforeShowing(SDL_Window* window, SDL_Surface* picture);
// Drops that background once the picture has been sent the ordinary way (it holds a copy
// of the whole window in the server).
void SdlDropFirstBackground(SDL_Window* window);
