/*
 * Shows two wrapped sentences and an OK button in a modal box whose height follows the text. The
 * sentences are wrapped first to count their lines, which fixes the layout before the box opens,
 * and again as they are drawn. ShowExplanation returns once the button wait is over and the box is
 * closed.
 */
#include "dialogs/explanation_box.h"

#include <vector>

#include "app/design_space.h"
#include "dialogs/message_box.h"
#include "dialogs/warnings.h"
#include "platform/cp437.h"
#include "platform/graphics.h"
#include "screen/graphics_startup.h"

namespace {

// Each sentence is at most five lines of the panel: the longest of them takes four.
constexpr int SentenceLines = 5;
constexpr int LineStep = 11;

int WriteSentence(int x, int y, const std::string& utf8) {
  const std::vector<std::string> lines = WrapText(Cp(utf8), SentenceLines);
  for (size_t i = 0; i < lines.size(); ++i)
    OutTextXY(PixelX(x), PixelY(y + LineStep * static_cast<int>(i)), lines[i]);
  return static_cast<int>(lines.size());
}

// In the font of the box's text, whatever the screen below left in force.
int LinesOf(const std::string& utf8) {
  SetTextStyle(SmallFont, HorizDir, PixelX(4));
  return static_cast<int>(WrapText(Cp(utf8), SentenceLines).size());
}

}  // namespace

// With y = 100, a held sentence of two lines and a chosen one of one line give 100 + 36 + 22 + 6 +
// 11 + 6 = 181. The call leaves the small font in force.
int16_t ExplanationButtonTop(int16_t y, const std::string& held, const std::string& chosen) {
  return static_cast<int16_t>(y + 36 + LineStep * LinesOf(held) + 6 + LineStep * LinesOf(chosen) + 6);
}

void ShowExplanation(int16_t x, int16_t y, const std::string& held, const std::string& chosen) {
  // These offsets must match the sum in ExplanationButtonTop, or the text runs into the button.
  const int textTop = y + 36, chosenTop = textTop + LineStep * LinesOf(held) + 6;
  const int buttonTop = ExplanationButtonTop(y, held, chosen);
  MessageBox box;
  OpenMessageBox(box, x, y, static_cast<int16_t>(buttonTop + 30 - y));
  SetTextStyle(SmallFont, HorizDir, PixelX(4));
  SetColor(ColorText);
  WriteSentence(x + 10, textTop, held);
  SetColor(ColorShadow);
  WriteSentence(x + 10, chosenTop, chosen);
  SetTextStyle(DefaultFont, HorizDir, PixelX(1));
  DrawMessageTitle(box, Cp("  MODE GUIDE"));
  WaitForButton(static_cast<int16_t>(x + 85), static_cast<int16_t>(buttonTop), 50, 22, ColorPanel, ColorShadow,
                ColorFace, ColorHighlight, Cp(" OK"));
  CloseMessageBox(box);
}
