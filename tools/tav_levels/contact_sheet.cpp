#include "tools/tav_levels/contact_sheet.h"

#include <algorithm>
#include <cmath>

#include "objects/view_drawing.h"
#include "platform/cp437.h"
#include "platform/graphics.h"
#include "platform/surface/surface.h"
#include "tools/tav_levels/record_builder.h"

namespace {

constexpr int Gap = 10;
constexpr int PerspectiveWidth = 168, PerspectiveHeight = 166;
constexpr int PlaceWidth = 110, PlaceHeight = 105;
constexpr int LabelHeight = 14;
constexpr int HeaderHeight = 28;
constexpr int RowHeight = LabelHeight + PerspectiveHeight + Gap + 4;
constexpr int Paper = 15, Ink = 0, FrameColour = 7, LabelColour = 1, FaultColour = 4;

// ViewNames below must keep the same order, as DrawRow uses one index for both.
const int16_t ViewOrder[6] = {ViewFace, ViewDroite, ViewGauche, ViewDessus, ViewDessous, ViewArriere};
const char* const ViewNames[6] = {"Face", "Droite", "Gauche", "Dessus", "Dessous", "Arrière"};

// Halves round away from zero: 168 less 101 leaves 67, giving 34. A drawing larger than its room
// gives a negative shift and stays centred.
int16_t Half(int room, int used) { return static_cast<int16_t>(std::lround((room - used) / 2.0)); }

void Label(int x, int y, const std::string& utf8, int colour = LabelColour) {
  SetViewPort(0, 0, Graph.width - 1, Graph.height - 1, true);
  SetColor(colour);
  OutTextXY(x, y, Cp(utf8));
}

// A frame at fault is drawn twice as thick, in red, so that it shows in a long sheet.
void Frame(int x, int y, int width, int height, bool faulty = false) {
  SetViewPort(0, 0, Graph.width - 1, Graph.height - 1, true);
  SetColor(faulty ? FaultColour : FrameColour);
  Rectangle(x, y, x + width, y + height);
  if (faulty) Rectangle(x - 1, y - 1, x + width + 1, y + height + 1);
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
  // The program's place frame starts its viewport ShiftY above the frame; a frame at the
  // top of the sheet has no room above it, so the viewport starts at the frame, the same
  // height less, which puts every point where it was.
  const int above = ShiftY - ExtentMinY;
  SetViewPort(x + ShiftX - ExtentMinX, y, x + PlaceWidth, y + PlaceHeight, true);
  SetColor(Ink);
  DrawDrawing(drawing, 6, static_cast<int16_t>(PlaceHeight - above));
}

// number 0 for a refused model, which is no object of the level; drawn false when it has
// no drawings at all (its mesh was refused).
void DrawRow(int number, int top, const SheetMark& mark, bool drawn) {
  if (mark.refused) Label(Gap, top, "Refusé", FaultColour);
  else Label(Gap, top, "Objet " + std::to_string(number));
  int x = Gap + 70;
  const int frameTop = top + LabelHeight;
  const int16_t perspectives[2] = {1, 8};
  const char* const perspectiveNames[2] = {"Perspective", "Tournée"};
  for (int p = 0; p < 2; ++p, x += PerspectiveWidth + Gap) {
    Label(x, top, perspectiveNames[p]);
    Frame(x, frameTop, PerspectiveWidth, PerspectiveHeight, mark.faultyDrawings >> perspectives[p] & 1u);
    if (drawn) DrawPerspectiveAt(perspectives[p], x, frameTop);
  }
  for (int v = 0; v < 6; ++v, x += PlaceWidth + Gap) {
    Label(x, top, ViewNames[v]);
    const int16_t drawing = drawn ? FindDrawing(ViewOrder[v]) : 0;
    Frame(x, frameTop, PlaceWidth, PlaceHeight, drawing > 0 && (mark.faultyDrawings >> drawing & 1u));
    if (drawing > 0) DrawViewAt(drawing, x, frameTop);
  }
}

}  // namespace

SheetMark MarkOfProblems(const std::vector<std::string>& problems) {
  SheetMark mark;
  mark.refused = !problems.empty();
  for (const std::string& p : problems)
    for (int d = 1; d <= 8; ++d) {
      const std::string title = DrawingTitle(d);
      if (p.compare(0, title.size() + 2, title + " :") == 0 || p.compare(0, title.size() + 3, title + " et") == 0)
        mark.faultyDrawings |= 1u << d;
    }
  return mark;
}

namespace {

}  // namespace

void ContactSheetSize(int objects, int& width, int& height) {
  // Must match the steps of x in DrawRow: 80 + 2 * 178 + 6 * 120 = 1156.
  width = Gap + 70 + 2 * (PerspectiveWidth + Gap) + 6 * (PlaceWidth + Gap);
  // An empty list still gets the height of one row; three objects take 28 + 3 * 194 = 610.
  height = HeaderHeight + std::max(objects, 1) * RowHeight;
}

void DrawContactSheetSurface(const std::vector<ObjectRecordType>& records, const std::string& title,
                             std::vector<int>& skipped, const std::vector<SheetMark>& marks) {
  int width = 0, height = 0;
  ContactSheetSize(static_cast<int>(records.size()), width, height);
  OpenSurface(width, height);
  std::fill(Graph.pixels.begin(), Graph.pixels.end(), static_cast<uint8_t>(Paper));
  SetTextStyle(DefaultFont, HorizDir, 1);
  Label(Gap, Gap, title);
  const ObjectRecordType kept = ObjectRecord;
  int refused = 0;
  for (size_t n = 0; n < records.size(); ++n) {
    const SheetMark mark = n < marks.size() ? marks[n] : SheetMark{};
    std::string problem;
    const bool readable = CheckObjectRecord(records[n], problem);
    if (!readable && !mark.refused) {
      skipped.push_back(static_cast<int>(n + 1));
      continue;
    }
    ObjectRecord = records[n];
    refused += mark.refused;
    DrawRow(static_cast<int>(n + 1) - refused, HeaderHeight + static_cast<int>(n) * RowHeight, mark, readable);
  }
  ObjectRecord = kept;
}
