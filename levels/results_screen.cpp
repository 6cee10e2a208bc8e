#include "levels/results_screen.h"

#include "app/design_space.h"
#include "app/run_state.h"
#include "levels/scoring.h"
#include "platform/cp437.h"
#include "platform/graphics.h"
#include "pupil/results_log.h"
#include "screen/boxes.h"
#include "screen/graphics_startup.h"

namespace {

void Write(double x, double y, const std::string& text) { OutTextXY(PixelX(x), PixelY(y), text); }

void DrawResultsPanel() {
  DrawRaisedBox(PixelX(200), PixelY(100), PixelX(460), PixelY(400), 1, 1, ColorShadow, ColorShadow,
                ColorHighlight, ColorText, "");
  DrawRaisedBox(PixelX(201), PixelY(101), PixelX(220), PixelY(399), 1, 1, ColorTitleBar,
                ColorTitleBar, ColorTitleBar, ColorText, "");
}

// Under the title, clear of the note of a log that could not be written.
void DrawGuidedNote() {
  SetTextStyle(SmallFont, HorizDir, PixelX(4));
  Write(300, 137, Cp("mode guidé"));
  SetTextStyle(SmallFont, HorizDir, PixelX(5));
}

void DrawMainValues(int16_t points) {
  SetTextStyle(SmallFont, HorizDir, PixelX(5));
  SetColor(ColorEmphasis);
  SetTextJustify(RightText, TopText);
  Write(440, 179, IntToText(points, 3));
  Write(440, 239, RealToText(Score, 3));
  Write(440, 259, IntToText(TotalObjects, 3));
  SetTextJustify(LeftText, TopText);
  Write(290, 119, "RESULTAT");
  if (GuideMode) DrawGuidedNote();
}

void DrawCounts() {
  SetTextStyle(SmallFont, HorizDir, PixelX(4));
  Write(229, 179, "POINTS                      :");
  SetColor(ColorFace);
  Write(229, 199, Cp("Nombre de bonnes sélections :"));
  Write(229, 219, Cp(" ''  de mauvaises sélections :"));
  SetTextJustify(RightText, TopText);
  Write(438, 199, IntToText(TotalRight, 3));
  Write(438, 219, IntToText(TotalWrong, 3));
  SetTextJustify(LeftText, TopText);
  SetColor(ColorEmphasis);
  Write(229, 239, "SCORE (%)                   :");
  Write(229, 259, "Nombre d'objets             :");
}

void DrawExplanation() {
  Line(PixelX(250), PixelY(280), PixelX(460) - PixelX(50), PixelY(280));
  SetColor(ColorFace);
  // The first line is indented like the start of a paragraph.
  Write(239, 287, Cp("Le SCORE est une évaluation ; il"));
  Write(229, 302, Cp("se calcule sur le nombre d'objets"));
  Write(229, 317, Cp("réalisés par rapport au temps, et"));
  Write(229, 332, Cp("tient compte du niveau  ainsi que"));
  Write(229, 347, Cp("du nombre de mauvaises sélections."));
}

// The results are all the teacher will have of a run the log could not take: the pupil
// is told while they are still on the screen.
void DrawUnloggedNote() {
  SetTextStyle(SmallFont, HorizDir, PixelX(4));
  SetColor(ColorEmphasis);
  Write(229, 150, Cp("Résultats non notés dans TAV.BIL !"));
}

}  // namespace

void ShowResults(int16_t points) {
  // The score shown is the last one computed: by the last points or score box the pupil
  // saw, or on the last object finished.
  ElapsedMinutes = ComputeElapsedMinutes();
  DrawResultsPanel();
  DrawMainValues(points);
  DrawCounts();
  DrawExplanation();
  WriteLogTotals(points);
  if (!LogEnabled) DrawUnloggedNote();
}
