// The graphics surface: a 16-colour indexed framebuffer and the drawing operations the
// screens are written against. It knows nothing of windows; a backend shows the pixels.
//
// Semantics, once for every operation below:
// - Coordinates are pixels relative to the top-left corner of the current viewport.
//   With clipping on, nothing is drawn outside the viewport; with it off, drawing may
//   leave the viewport. Nothing is ever written outside the framebuffer, whatever the
//   arguments (any int, huge or negative, is safe), and the work done is bounded by the
//   pixels that can be seen, not by the size of the shape.
// - A viewport must lie on the framebuffer with x1 <= x2 and y1 <= y2; SetViewPort refuses
//   any other and keeps the one in force. SetViewPort and ClearViewPort put the current
//   position at (0, 0).
// - Colours are palette indices 0..15; other values are taken modulo 16.
// - Lines: SolidLn, DottedLn (one pixel on, two off: reads as dotted at 1:1), CenterLn
//   (dash-dot: seven on, two off, one on, two off), DashedLn (five on, three off) and
//   UserBitLn (the 16-bit pattern, its high bit first); a style not known draws solid.
//   The pattern starts afresh at the first point of every line. NormWidth draws one pixel
//   wide, ThickWidth three pixels (any thickness above 1 is drawn thick): three across
//   the line's minor axis, with a 3 x 3 square at each end so that joined lines meet
//   without a notch. A line includes both end points; clipping never moves its pixels.
// - Rectangle is the outline of the closed rectangle with both corners included.
// - FillPoly fills the polygon's interior (even-odd, pixel centres, the boundary pixels
//   included) with the fill colour and pattern, then outlines it with the current colour
//   and line style, the last point joined back to the first. EmptyFill paints colour 0,
//   every other pattern paints solid in the fill colour. A polygon without an interior
//   (one or two points, all points on a line) comes out as its outline alone.
// - FillEllipse fills the ellipse with the fill colour and pattern and outlines it. Arc and
//   the outline of FillEllipse take the current colour and thickness but are always solid.
//   A pixel (dx, dy) from the centre is on the ellipse when (2dx / (2rx + 1))^2 +
//   (2dy / (2ry + 1))^2 <= 1; the outline is those with a 4-neighbour off it. Negative
//   radii count as their magnitude.
// - Arc angles are degrees counter-clockwise from the positive X axis (Y up on screen),
//   from startAngle to endAngle counter-clockwise, pixels at either end included. Angles
//   that differ by a non-zero multiple of 360 (0 and 360, say) give the whole circle.
// - Text: see text settings below; strings are code page 437 bytes.
// - ImageSize/GetImage/PutImage: a block holds a 4-byte header (width and height as
//   little-endian 16-bit words) and one byte per pixel. The size is a 32-bit count, so a
//   help-screen block of 250 x 280 pixels (70 000 bytes) does not overflow. GetImage and
//   PutImage take viewport-relative coordinates, are not clipped to the viewport, and
//   ignore the pixels that lie outside the framebuffer: a block taken across the screen
//   edge puts back exactly the part that is on screen (GetImage stores 0 for the rest).
//   The corners may come in any order; a side longer than 65535 pixels is cut to 65535.
//   An op not known puts as CopyPut.
#pragma once

#include <cstdint>
#include <string>

// Driver and mode numbers as detection reports them.
enum GraphDriverCode : int16_t { Detect = 0, EGA = 3, VGA = 9 };
enum GraphModeCode : int16_t { EGALo = 0, EGAHi = 1, VGAHi = 2 };
// GraphResult codes.
enum GraphError : int { grOk = 0, grNotDetected = -2, grInitFailed = -3 };

enum LineStyles { SolidLn = 0, DottedLn = 1, CenterLn = 2, DashedLn = 3, UserBitLn = 4 };
enum LineWidths { NormWidth = 1, ThickWidth = 3 };
enum FillPatterns { EmptyFill = 0, SolidFill = 1 };
enum Fonts { DefaultFont = 0, TriplexFont = 1, SmallFont = 2, SansSerifFont = 3 };
enum Directions { HorizDir = 0, VertDir = 1 };
enum Justifications { LeftText = 0, CenterText = 1, RightText = 2, BottomText = 0, TopText = 2 };
enum PutOps { NormalPut = 0, CopyPut = 0, XORPut = 1, OrPut = 2, AndPut = 3, NotPut = 4 };

struct PointType {
  int x;
  int y;
};

struct TextSettingsType {
  int font;
  int direction;
  int charSize;
  int horiz;
  int vert;
};

// Start and stop. InitGraph with driver Detect picks the display class (VGA unless the
// environment variable TAV_DISPLAY says "ega" or "other") and opens the backend's display;
// driver and mode come back as detected: VGA/VGAHi 640 x 480, EGA/EGAHi 640 x 350, or 1/0
// 640 x 480 for other displays. A driver asked for by number (VGA, EGA with EGAHi or
// EGALo 640 x 200, or 1) is opened as such; any other gives grNotDetected. When the
// display cannot be opened the surface is closed again and the result is grInitFailed.
void InitGraph(int16_t& driver, int16_t& mode, const std::string& path);
int GraphResult();  // result of the last InitGraph, then reset to grOk
int GetMaxX();
int GetMaxY();
void RestoreCrtMode();  // leaves graphics: the backend's display is closed
void SetRGBPalette(int colour, int red, int green, int blue);  // components 0..255

// Viewport and colours.
void SetViewPort(int x1, int y1, int x2, int y2, bool clip);
void ClearViewPort();  // fills the viewport with colour 0, current position to (0, 0)
void SetColor(int colour);
int GetColor();
int GetPixel(int x, int y);  // viewport-relative; 0 outside the framebuffer
void PutPixel(int x, int y, int colour);

// Lines.
void SetLineStyle(int style, unsigned pattern, int thickness);
void Line(int x1, int y1, int x2, int y2);
void MoveTo(int x, int y);
void LineTo(int x, int y);
void LineRel(int dx, int dy);
int GetX();
int GetY();
void Rectangle(int x1, int y1, int x2, int y2);
void Arc(int x, int y, int startAngle, int endAngle, int radius);

// Fills.
void SetFillStyle(int pattern, int colour);
void FillPoly(int count, const PointType* points);
void FillEllipse(int x, int y, int xRadius, int yRadius);

// Text. Font 0 is the 8 x 8 bitmap font, scaled by its size; fonts 1 to 3 are stroked.
// SetTextStyle with size 0 keeps the user size of SetUserCharSize; any other size
// replaces it. SetUserCharSize(mx, dx, my, dy) scales the font's normal size (size 4 of
// a stroked font, size 1 of the bitmap font) by mx/dx across and my/dy down, and puts
// the current font under that user size at once.
// The fonts are compiled into the program: no font file is needed at run time.
// The text box is TextWidth wide and TextHeight high: for a stroked font it runs from
// the top of the capitals to the baseline (descenders reach below it), the small font's
// box starting a little higher so as to hold its accents (2 pixels at size 4); for the
// bitmap font it is the 8-row cell, scaled. TopText puts the box's top at y, BottomText
// its bottom (the baseline of a stroked font), CenterText its middle; LeftText,
// CenterText and RightText place its left end, middle or right end at x. Text is drawn
// in the current colour with thin strokes, whatever the line style; clipping as for
// every operation. VertDir is kept in the settings but text is drawn horizontally.
// OutText moves the current position on by the text's width when the text is
// left-justified. Out-of-range arguments fall back to the defaults (DefaultFont,
// HorizDir, LeftText, TopText, size 1); SetUserCharSize with an argument of 0 or less
// is ignored.
void SetTextStyle(int font, int direction, int charSize);
void SetUserCharSize(int multX, int divX, int multY, int divY);
void SetTextJustify(int horiz, int vert);
void GetTextSettings(TextSettingsType& settings);
void OutTextXY(int x, int y, const std::string& text);
void OutText(const std::string& text);  // at the current position, which then moves on
int TextWidth(const std::string& text);
int TextHeight(const std::string& text);

// Screen images.
uint32_t ImageSize(int x1, int y1, int x2, int y2);
void GetImage(int x1, int y1, int x2, int y2, uint8_t* block);
void PutImage(int x, int y, const uint8_t* block, int op);

// Heap blocks for saved screen images. Every box that saves what it covers takes one
// when it opens and gives it back when it closes; the live count lets tests and the soak
// run prove that none is kept.
uint8_t* AllocImageBlock(uint32_t size);
void FreeImageBlock(uint8_t*& block);  // frees and sets the pointer to null
int LiveImageBlocks();
