// What SDL does not tell of the X server the window is on.
#pragma once

#include <SDL.h>

// True when a window manager runs on the window's X server (or when the window is not on
// X: the other systems always have one). Without one, SDL's full screen asks nobody and
// leaves the window as it was while drawing as if it filled the screen.
bool SdlWindowManagerRuns(SDL_Window* window);
