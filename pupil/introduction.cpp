/*
 * Draws the introduction screen from back to front: the panel, the three numbered steps, then the
 * diagram of the views. Positions are written in design units and converted by PixelX and PixelY
 * where they are used. The current colour is shared by all drawing calls, so each routine sets its
 * own, and again after calling a helper that changes it.
 */
#include "pupil/introduction.h"

#include "app/design_space.h"
#include "platform/cp437.h"
#include "platform/graphics.h"
#include "pupil/sample_object.h"
#include "screen/boxes.h"
#include "screen/graphics_startup.h"

namespace {

struct Offset {
  int16_t dx;
  int16_t dy;
};

struct Line {
  int16_t x;
  int16_t y;
  const char* text;  // UTF-8
};

// The pointer carries no length, so count must not exceed the lines in the array.
void WriteLines(const Line* lines, int count) {
  for (int i = 0; i < count; ++i) OutTextXY(PixelX(lines[i].x), PixelY(lines[i].y), Cp(lines[i].text));
}

void DrawPanel() {
  DrawRaisedBox(PixelX(250), PixelY(40), PixelX(550), PixelY(440), 1, 1, ColorShadow, ColorShadow,
                ColorHighlight, ColorText, "");
  // With both bevels 0 the face covers the whole strip, 20 units wide, laid over the panel's left
  // side; it must therefore follow the panel.
  DrawRaisedBox(PixelX(250), PixelY(40), PixelX(270), PixelY(440), 0, 0, ColorTitleBar,
                ColorTitleBar, ColorTitleBar, ColorText, "");
  SetColor(ColorEmphasis);
  SetTextStyle(TriplexFont, HorizDir, 1);
  SetUserCharSize(4, 10, 3, 4);
  OutTextXY(PixelX(280), PixelY(50), Cp("Tav est un logiciel de reconnaissance de vue"));
}

void DrawMiniatureThumbnails() {
  SetColor(ColorText);
  // Three columns by two rows make the six views, spanning 450 to 510 across and 260 to 300 down;
  // neighbouring cells share an edge.
  for (int i = 0; i <= 2; ++i) {
    for (int j = 0; j <= 1; ++j) {
      Rectangle(PixelX(450 + 20 * i), PixelY(260 + 20 * j), PixelX(470 + 20 * i), PixelY(280 + 20 * j));
    }
  }
}

void DrawSteps() {
  SetColor(ColorShadow);
  SetTextStyle(SmallFont, HorizDir, PixelX(4));
  SetUserCharSize(3, 3, 4, 3);
  const Line purpose[] = {{300, 90, "Ce logiciel va t'aider à reconnaître"}, {300, 100, "les six vues d'un objet."}};
  WriteLines(purpose, 2);
  // The marker goes before its text because their extents overlap: from (272,115) it reaches as
  // far as (329,163), while the step begins at (300,135).
  DrawMarker(272, 115);
  // DrawMarker leaves ColorMarker as the current colour, so the text colour has to be set again.
  SetColor(ColorShadow);
  const Line step1[] = {{300, 135, "1   A partir d'une vue en perspective"}, {325, 147, "de l'objet technique,"}};
  WriteLines(step1, 2);
  DrawSampleObject(460, 202);
  DrawMarker(272, 197);
  SetColor(ColorShadow);
  const Line step2[] = {{300, 217, "2   tu dois choisir une vue parmi les"},
                        {325, 229, "six vues qui seront dessinées en haut"},
                        {325, 241, "à droite de l'écran,"}};
  WriteLines(step2, 3);
  DrawMiniatureThumbnails();
  DrawMarker(272, 296);
  SetColor(ColorShadow);
  const Line step3[] = {{300, 316, "3   et la mettre au bon endroit."},
                        {325, 328, "   Nous te rappelons la disposition"},
                        {325, 340, "des vues en dessin technique:"}};
  WriteLines(step3, 3);
}

// The arrangement the exercise expects: bottom view above the front view, top view below,
// right view on its left, left view on its right, rear view at the far right.
void DrawLayoutDiagram() {
  SetTextStyle(SmallFont, HorizDir, PixelX(4));
  struct Box {
    int16_t x1, y1, x2, y2;
    const char* caption;
  };
  // Columns start 60 units apart and rows 25, for boxes of 55 by 20, which leaves a gap of 5 both
  // ways.
  const Box boxes[] = {
      {350, 360, 405, 380, "Dessous"}, {350, 410, 405, 430, "Dessus"}, {290, 385, 345, 405, "Droite"},
      {350, 385, 405, 405, "Face"},    {410, 385, 465, 405, "Gauche"}, {470, 385, 525, 405, "Arrière"},
  };
  for (const Box& b : boxes) {
    DrawRaisedBox(PixelX(b.x1), PixelY(b.y1), PixelX(b.x2), PixelY(b.y2), 1, 1, ColorFace, ColorFace,
                  ColorFace, ColorHighlight, Cp(b.caption));
  }
}

}  // namespace

void ShowIntroduction() {
  DrawPanel();
  DrawSteps();
  DrawLayoutDiagram();
}

void DrawMarker(int16_t x, int16_t y) {
  // Corners in order round the outline, as design-unit offsets from the marker's upper-left
  // anchor; reordering them would change the shape.
  static const Offset shape[16] = {{0, 0},   {20, 20}, {12, 20}, {16, 25}, {13, 24}, {45, 48},
                                   {41, 39}, {47, 43}, {45, 38}, {57, 44}, {27, 9},  {32, 15},
                                   {22, 12}, {26, 20}, {15, 8},  {10, 5}};
  PointType points[16];
  // The offset is added before conversion, so the marker scales with the screen instead of keeping
  // a fixed pixel size.
  for (int i = 0; i < 16; ++i) points[i] = {PixelX(x + shape[i].dx), PixelY(y + shape[i].dy)};
  SetColor(ColorMarker);
  SetFillStyle(SolidFill, ColorMarker);
  FillPoly(16, points);
}

void DrawSampleObject(int16_t x, int16_t y) {
  SetColor(ColorText);
  // Each LineTo continues from where the last one ended, so the pen must first be placed. With
  // (460,202) the stroke starts at (460,192), and the block extends up to 162 and right to 510.
  MoveTo(PixelX(x + SampleObjectStart.dx), PixelY(y + SampleObjectStart.dy));
  for (const SampleOffset& p : SampleObjectPath) LineTo(PixelX(x + p.dx), PixelY(y + p.dy));
}
