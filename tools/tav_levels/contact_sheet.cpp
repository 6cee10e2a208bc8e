/*
 * Draws a sheet with one row per object: two perspectives and six views, each framed under its
 * label. DrawContactSheetSurface opens the surface and puts each record that passes the check into
 * the global ObjectRecord before DrawRow draws it. The viewport, colour and shifts are shared
 * state, so each helper sets what it needs before it draws.
 */
#include "tools/tav_levels/contact_sheet.h"

#include <algorithm>
#include <cmath>

#include "objects/view_drawing.h"
#include "platform/cp437.h"
#include "platform/graphics.h"
#include "platform/surface/surface.h"

namespace {

constexpr int Gap = 10;
constexpr int PerspectiveWidth = 168, PerspectiveHeight = 166;
constexpr int PlaceWidth = 110, PlaceHeight = 105;
constexpr int LabelHeight = 14;
constexpr int HeaderHeight = 28;
// 14 + 166 + 10 + 4 = 194 pixels.
constexpr int RowHeight = LabelHeight + PerspectiveHeight + Gap + 4;
constexpr int Paper = 15, Ink = 0, FrameColour = 7, LabelColour = 1;

// ViewNames below must keep the same order, as DrawRow uses one index for both.
const int16_t ViewOrder[6] = {ViewFace, ViewDroite, ViewGauche, ViewDessus, ViewDessous, ViewArriere};
const char* const ViewNames[6] = {"Face", "Droite", "Gauche", "Dessus", "Dessous", "Arrière"};

// Halves round away from zero: 168 less 101 leaves 67, giving 34. A drawing larger than its room
// gives a negative shift and stays centred.
int16_t Half(int room, int used) { return static_cast<int16_t>(std::lround((room - used) / 2.0)); }

void Label(int x, int y, const std::string& utf8) {
  // The drawings leave a small viewport behind; going back to the whole surface makes x and y
  // sheet coordinates again.
  SetViewPort(0, 0, Graph.width - 1, Graph.height - 1, true);
  SetColor(LabelColour);
  OutTextXY(x, y, Cp(utf8));
}

void Frame(int x, int y, int width, int height) {
  SetViewPort(0, 0, Graph.width - 1, Graph.height - 1, true);
  SetColor(FrameColour);
  Rectangle(x, y, x + width, y + height);
}

// As the exercise screen draws its perspective frame.
void DrawPerspectiveAt(int16_t drawing, int x, int y) {
  // Measuring comes first because the shifts are worked out from the extents.
  MeasureDrawing(drawing, 8);
  ShiftX = Half(PerspectiveWidth, ExtentMaxX - ExtentMinX);
  ShiftY = Half(PerspectiveHeight, ExtentMaxY - ExtentMinY);
  SetViewPort(x, y, x + PerspectiveWidth, y + PerspectiveHeight, true);
  SetColor(Ink);
  DrawDrawing(drawing, 8, PerspectiveHeight);
}

// As a place frame shows a view once the pupil has placed it.
void DrawViewAt(int16_t drawing, int x, int y) {
  MeasureDrawing(drawing, 6);
  ShiftX = Half(PlaceWidth, ExtentMaxX - ExtentMinX);
  ShiftY = Half(PlaceHeight, ExtentMaxY - ExtentMinY);
  // Here the viewport's corner itself is moved by the shifts, while its far corner stays on the
  // frame.
  SetViewPort(x + ShiftX - ExtentMinX, y - ShiftY + ExtentMinY, x + PlaceWidth, y + PlaceHeight, true);
  SetColor(Ink);
  DrawDrawing(drawing, 6, PlaceHeight);
}

void DrawRow(int number, int top) {
  Label(Gap, top, "Objet " + std::to_string(number));
  int x = Gap + 70;
  const int frameTop = top + LabelHeight;
  const int16_t perspectives[2] = {1, 8};
  const char* const perspectiveNames[2] = {"Perspective", "Tournée"};
  for (int p = 0; p < 2; ++p, x += PerspectiveWidth + Gap) {
    Label(x, top, perspectiveNames[p]);
    Frame(x, frameTop, PerspectiveWidth, PerspectiveHeight);
    DrawPerspectiveAt(perspectives[p], x, frameTop);
  }
  for (int v = 0; v < 6; ++v, x += PlaceWidth + Gap) {
    Label(x, top, ViewNames[v]);
    Frame(x, frameTop, PlaceWidth, PlaceHeight);
    DrawViewAt(FindDrawing(ViewOrder[v]), x, frameTop);
  }
}

}  // namespace

void ContactSheetSize(int objects, int& width, int& height) {
  // Must match the steps of x in DrawRow: 80 + 2 * 178 + 6 * 120 = 1156.
  width = Gap + 70 + 2 * (PerspectiveWidth + Gap) + 6 * (PlaceWidth + Gap);
  // An empty list still gets the height of one row; three objects take 28 + 3 * 194 = 610.
  height = HeaderHeight + std::max(objects, 1) * RowHeight;
}

void DrawContactSheetSurface(const std::vector<ObjectRecordType>& records, const std::string& title,
                             std::vector<int>& skipped) {
  int width = 0, height = 0;
  ContactSheetSize(static_cast<int>(records.size()), width, height);
  OpenSurface(width, height);
  std::fill(Graph.pixels.begin(), Graph.pixels.end(), static_cast<uint8_t>(Paper));
  SetTextStyle(DefaultFont, HorizDir, 1);
  Label(Gap, Gap, title);
  // The drawing loop overwrites the global record, so the caller's is kept and put back at the
  // end.
  const ObjectRecordType kept = ObjectRecord;
  for (size_t n = 0; n < records.size(); ++n) {
    std::string problem;
    if (!CheckObjectRecord(records[n], problem)) {
      // Numbers count from 1 and are added to what skipped already holds. The row stays blank, so
      // later objects keep their number and place.
      skipped.push_back(static_cast<int>(n + 1));
      continue;
    }
    ObjectRecord = records[n];
    DrawRow(static_cast<int>(n + 1), HeaderHeight + static_cast<int>(n) * RowHeight);
  }
  ObjectRecord = kept;
}
