#include "objects/object_frames.h"

#include <algorithm>
#include <cmath>

#include "app/design_space.h"
#include "app/run_state.h"
#include "objects/level_file.h"
#include "objects/view_drawing.h"
#include "platform/graphics.h"
#include "screen/boxes.h"
#include "screen/graphics_startup.h"

namespace {

// A frame: top-left corner, the size the drawing is centred in, and its scale.
struct FrameArea {
  int left;
  int top;
  int16_t width;
  int16_t height;
  int16_t scale;
};

constexpr int16_t ThumbWidth = 80, ThumbHeight = 74, ThumbScale = 4;
constexpr int16_t PlaceWidth = 110, PlaceHeight = 105, PlaceScale = 6;
constexpr int16_t PerspectiveWidth = 168, PerspectiveHeight = 166, PerspectiveScale = 8;

int16_t HalfRounded(int value) { return static_cast<int16_t>(std::lround(value / 2.0)); }

void MeasureAndCentre(int16_t drawing, const FrameArea& frame) {
  MeasureDrawing(drawing, frame.scale);
  ShiftX = HalfRounded(frame.width - (ExtentMaxX - ExtentMinX));
  ShiftY = HalfRounded(frame.height - (ExtentMaxY - ExtentMinY));
}

FrameArea ThumbArea(int slot) {
  return FrameArea{ThumbLeft[slot], PixelY(ThumbTop[slot]), ThumbWidth, ThumbHeight, ThumbScale};
}

// The part of the frame's viewport that lies on the screen, clipping on, with the
// drawing origin kept where the whole viewport would have put it. False when no part of
// it is on the screen; then nothing is to be drawn.
bool SetFrameViewPort(int x1, int y1, int x2, int y2) {
  const int left = std::max(x1, 0), top = std::max(y1, 0);
  const int right = std::min(x2, GetMaxX()), bottom = std::min(y2, GetMaxY());
  if (left > right || top > bottom) return false;
  SetViewPort(left, top, right, bottom, true);
  DrawOriginX = x1 - left;
  DrawOriginY = y1 - top;
  return true;
}

void DrawInFrame(int16_t drawing, int16_t scale, int16_t height, int x1, int y1, int x2, int y2) {
  if (SetFrameViewPort(x1, y1, x2, y2)) DrawDrawing(drawing, scale, height);
  DrawOriginX = DrawOriginY = 0;
}

// The view's lower-left corner lands at the centring shift; the frame's right and bottom
// edges cut whatever reaches past them.
void DrawView(int16_t drawing, const FrameArea& frame, int colour, int offset) {
  SetColor(colour);
  DrawInFrame(drawing, frame.scale, frame.height, frame.left + ShiftX - ExtentMinX + offset,
              frame.top - ShiftY + ExtentMinY + offset, frame.left + PixelX(frame.width) + offset,
              frame.top + PixelY(frame.height) + offset);
}

void DrawPerspective(int16_t drawing) {
  MeasureAndCentre(drawing, FrameArea{8, 35, PerspectiveWidth, PerspectiveHeight, PerspectiveScale});
  SetColor(ColorPerspectiveLines);
  DrawInFrame(drawing, PerspectiveScale, PerspectiveHeight, PixelX(8), PixelY(35), PixelX(176), PixelY(201));
}

// The thumbnail slot of a view, 0 when the object carries no such view.
int ThumbSlotOf(int16_t viewCode) {
  const int16_t drawing = FindDrawing(viewCode);
  return drawing >= 2 && drawing <= 7 ? drawing - 1 : 0;
}

}  // namespace

bool ShowObject() {
  if (!ReadObject()) return false;
  DrawPerspective(1);
  for (int16_t drawing = 2; drawing <= 7; ++drawing) {
    const FrameArea frame = ThumbArea(drawing - 1);
    MeasureAndCentre(drawing, frame);
    DrawView(drawing, frame, ColorThumbLines, 0);
  }
  return true;
}

void RedrawPerspective() {
  DrawRaisedBox(PixelX(10), PixelY(37), PixelX(174), PixelY(199), 0, 0, ColorPerspectiveFace,
                ColorPerspectiveFace, ColorPerspectiveFace, 0, " ");
  DrawPerspective(Perspective);
}

void DrawPlacedView(int16_t viewCode, int16_t x, int16_t y) {
  const int16_t drawing = FindDrawing(viewCode);
  if (drawing < 2 || drawing > 7) return;
  const FrameArea frame{PixelX(x), PixelY(y), PlaceWidth, PlaceHeight, PlaceScale};
  MeasureAndCentre(drawing, frame);
  DrawView(drawing, frame, ColorPlacedLines, 0);
}

// Drawn twice, dark then light one pixel lower right, the view looks engraved in the
// sunken face.
void MarkThumbnailUsed(int16_t viewCode) {
  const int slot = ThumbSlotOf(viewCode);
  if (slot == 0) return;
  const auto drawing = static_cast<int16_t>(slot + 1);
  const FrameArea frame = ThumbArea(slot);
  MeasureAndCentre(drawing, frame);
  DrawRaisedBox(static_cast<int16_t>(frame.left), static_cast<int16_t>(frame.top),
                static_cast<int16_t>(frame.left + ThumbWidth),
                static_cast<int16_t>(frame.top + PixelY(ThumbHeight)), 1, 1, ColorShadow,
                ColorHighlight, ColorUsedThumbFace, ColorText, "");
  DrawView(drawing, frame, ColorFace, 0);
  DrawView(drawing, frame, ColorHighlight, 1);
}
