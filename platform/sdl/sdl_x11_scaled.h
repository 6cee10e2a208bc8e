// The picture kept at its own size in the X server, in a pixmap of the window's visual,
// and scaled into the window by the server (RENDER, nearest pixel). The program sends the
// rows that changed at 640 pixels a row, a quarter of the bytes of the scaled rows at
// factor 2, a ninth at factor 3; an uncovered window is painted again from the pixmap
// without a byte on the wire.
//
// It makes the window's first picture (its background before the map), and, where the
// program and its X server share no memory (a server on another machine, as a thin
// client's, or one without MIT-SHM), every frame: there SDL would send each pixel of the
// scaled window through the connection.
#pragma once

#include <SDL.h>

#include <cstdint>

#include "platform/sdl/sdl_convert.h"
#include "platform/sdl/sdl_window.h"

// True when the window is on X, the server has RENDER and the visual is of 32-bit pixels.
bool SdlScaledOpen(SDL_Window* window, int width, int height);
void SdlScaledClose();

// True when the program cannot share memory with the window's X server: there every frame
// goes through the pixmap.
bool SdlScaledWantedForEveryFrame(SDL_Window* window);

// Rows first..last of the framebuffer into the pixmap.
void SdlScaledPutRows(const uint8_t* frame, int first, int last, const PixelTable& table);

// The pixmap's rows first..last scaled into the window at that layout; with blackAround,
// the rest of the window (areaWidth x areaHeight) is made black too.
void SdlScaledShowRows(const PictureLayout& layout, int first, int last, int areaWidth, int areaHeight,
                       bool blackAround);

// The whole picture, scaled at that layout, made the window's background: the server
// paints it when the window is mapped or uncovered. False when it could not be made.
bool SdlScaledBecomeBackground(const PictureLayout& layout);
