/*
 * Paints a bevelled box in layers: outline and corner diagonals, light bevels, shadow bevels,
 * face, then the caption over its own shadow. Both public functions pass through DrawBox and
 * differ only in the colour of the caption's shadow. Corners are given in screen pixels, and the
 * layers depend on the current colour left by the one before.
 */
#include "screen/boxes.h"

#include "app/design_space.h"
#include "app/run_state.h"
#include "platform/graphics.h"
#include "screen/graphics_startup.h"

namespace {

// Outer corners in pixels, then the bevel's width and height; a bevel of 0 leaves the face
// covering the whole rectangle.
struct BoxRect {
  int x1, y1, x2, y2, bx, by;
};

// The corners must follow one another round the edge, or the quad would cross itself. FillPoly
// also draws the outline, in the current colour rather than the fill colour.
void FillQuad(PointType a, PointType b, PointType c, PointType d) {
  const PointType quad[4] = {a, b, c, d};
  FillPoly(4, quad);
}

void DrawOutlineAndCorners(const BoxRect& r, int light, int shadow) {
  SetColor(light);
  Rectangle(r.x1, r.y1, r.x2, r.y2);
  SetColor(shadow);
  Line(r.x2, r.y2, r.x2 - r.bx, r.y2 - r.by);
  Line(r.x2, r.y1, r.x2 - r.bx, r.y1 + r.by);
  Line(r.x1, r.y2, r.x1 + r.bx, r.y2 - r.by);
  // Light has to be the current colour on return: DrawBevels sets only the fill for its first two
  // quads, so their outlines take this one.
  SetColor(light);
  Line(r.x1, r.y1, r.x1 + r.bx, r.y1 + r.by);
}

// The light bevels first, so that the shadow bevels' outlines are laid over the light
// rectangle on the right and bottom edges.
void DrawBevels(const BoxRect& r, int light, int shadow) {
  SetFillStyle(BoxFillPattern, light);
  FillQuad({r.x1, r.y1}, {r.x1 + r.bx, r.y1 + r.by}, {r.x2 - r.bx, r.y1 + r.by}, {r.x2, r.y1});
  FillQuad({r.x1, r.y1}, {r.x1 + r.bx, r.y1 + r.by}, {r.x1 + r.bx, r.y2 - r.by}, {r.x1, r.y2});
  SetColor(shadow);
  SetFillStyle(BoxFillPattern, shadow);
  FillQuad({r.x2, r.y1}, {r.x2 - r.bx, r.y1 + r.by}, {r.x2 - r.bx, r.y2 - r.by}, {r.x2, r.y2});
  FillQuad({r.x1, r.y2}, {r.x1 + r.bx, r.y2 - r.by}, {r.x2 - r.bx, r.y2 - r.by}, {r.x2, r.y2});
}

void DrawFace(const BoxRect& r, int face) {
  // The face is the box less one bevel on each side: 0 to 100 across with bx = 2 gives 2 to 98.
  const int l = r.x1 + r.bx, t = r.y1 + r.by, rt = r.x2 - r.bx, b = r.y2 - r.by;
  SetFillStyle(BoxFillPattern, face);
  FillQuad({l, t}, {l, b}, {rt, b}, {rt, t});
  // The fill outlined the face in the shadow colour; the face's own edges belong to it.
  SetColor(face);
  Line(l, t, rt, t);
  Line(rt, t, rt, b);
  Line(l, t, l, b);
  Line(l, b, rt, b);
}

void DrawCaption(const BoxRect& r, int shadowColour, int textColour, const std::string& caption) {
  SetColor(shadowColour);
  int tx = PixelX((r.x1 + r.x2 - TextWidth(caption)) / 2.0);
  int ty = PixelY((r.y1 + r.y2 - TextHeight(caption)) / 2.0);
  // The braces matter: GetTextSettings leaves the structure untouched, and without them the font
  // test below would read an indeterminate value.
  TextSettingsType settings{};
  GetTextSettings(settings);
  // The small font's glyphs sit low in their cell; lifting them centres them by eye.
  if (settings.font == SmallFont) ty -= 2;
  // The shadow goes first, one pixel right and down, so that the caption proper lies on top of it.
  OutTextXY(tx + 1, ty + 1, caption);
  SetColor(textColour);
  OutTextXY(tx, ty, caption);
}

void DrawBox(const BoxRect& r, int light, int shadow, int face, int textColour, int captionShadow,
             const std::string& caption) {
  // Box corners are screen pixels, so the viewport is set to the whole screen. It is not put back,
  // and a caller that needs another must set it again afterwards.
  SetViewPort(0, 0, MaxX, MaxY, true);
  DrawOutlineAndCorners(r, light, shadow);
  DrawBevels(r, light, shadow);
  DrawFace(r, face);
  DrawCaption(r, captionShadow, textColour, caption);
}

}  // namespace

void DrawRaisedBox(int16_t x1, int16_t y1, int16_t x2, int16_t y2, int16_t bx, int16_t by,
                   int16_t light, int16_t shadow, int16_t face, int16_t textColour,
                   const std::string& caption) {
  DrawBox({x1, y1, x2, y2, bx, by}, light, shadow, face, textColour, ColorShadow, caption);
}

void DrawPressedBox(int16_t x1, int16_t y1, int16_t x2, int16_t y2, int16_t bx, int16_t by,
                    int16_t light, int16_t shadow, int16_t face, int16_t textColour,
                    const std::string& caption) {
  // Light and shadow are passed on unswapped, so a sunken look depends on the colours the caller
  // gives.
  DrawBox({x1, y1, x2, y2, bx, by}, light, shadow, face, textColour, ColorHighlight, caption);
}
