/*
 * Puts up the program's message boxes and holds the pupil on each one until a button answers it.
 * Each box is a local MessageBox that is opened, filled, waited on and closed within one call, so
 * it does not outlive the function that shows it. Positions are design units counted from the
 * corner the caller gives, and WriteLine turns them into pixels. Longer texts go through Limited
 * and WrapText, which measures in the font in force, so the message font has to be set first.
 * QuitExercise passes the pupil's answer on through KeepObject and RunOver.
 */
#include "dialogs/warnings.h"

#include <vector>

#include "app/design_space.h"
#include "app/run_state.h"
#include "dialogs/message_box.h"
#include "platform/cp437.h"
#include "platform/graphics.h"
#include "platform/tone.h"
#include "screen/boxes.h"
#include "screen/graphics_startup.h"

namespace {

constexpr size_t MaxTextLength = 255;
// Message lines start 10 units in from the panel's left edge and must stop short of its
// right bevel.
constexpr int MessageWidth = 200;
// At 12 units a line from y + 57, the second line starts at y + 69; a third at y + 81 would come
// within 4 units of the OK button at y + 85.
constexpr int ProblemLines = 2;
// At 14 units a line from y + 35, the fourth line starts at y + 77; a fifth at y + 91 would crowd
// the button at y + 100.
constexpr int NoticeLines = 4;

void UseMessageFont() {
  SetTextStyle(SmallFont, HorizDir, PixelX(4));
  SetColor(ColorText);
}

void UseTitleFont() { SetTextStyle(DefaultFont, HorizDir, PixelX(1)); }

void WriteLine(int x, int y, const std::string& text) { OutTextXY(PixelX(x), PixelY(y), text); }

void WaitForOk(int x, int y, int h) {
  WaitForButton(static_cast<int16_t>(x), static_cast<int16_t>(y), 50, static_cast<int16_t>(h),
                ColorPanel, ColorShadow, ColorFace, ColorHighlight, Cp(" OK"));
}

// Code page 437 has one byte per character, so the cut at 255 bytes cannot split a letter.
std::string Limited(std::string text) {
  if (text.size() > MaxTextLength) text.resize(MaxTextLength);
  return text;
}

bool Fits(const std::string& text, size_t from, size_t to) {
  return TextWidth(text.substr(from, to - from)) <= MessageWidth;
}

// Where the line starting at `from` ends: at the text's end if it fits, else at the last
// blank that keeps it within the width, else (one long word) at the last character that
// fits, and never before one character.
size_t LineEnd(const std::string& text, size_t from) {
  if (Fits(text, from, text.size())) return text.size();
  size_t best = std::string::npos;
  // The search starts one character on, so a line is never empty, and it stops at the first blank
  // that does not fit. With from at 0, blanks at 5, 12 and 20, and a text that fits up to 12 but
  // not up to 20, the line ends at 12.
  for (size_t pos = text.find(' ', from + 1); pos != std::string::npos && Fits(text, from, pos);
       pos = text.find(' ', pos + 1)) {
    best = pos;
  }
  if (best != std::string::npos) return best;
  size_t end = text.size();
  while (end > from + 1 && !Fits(text, from, end)) --end;
  return end;
}

}  // namespace

std::vector<std::string> WrapText(const std::string& text, int maxLines) {
  std::vector<std::string> lines;
  size_t start = 0;
  while (start < text.size() && static_cast<int>(lines.size()) < maxLines) {
    const size_t end = LineEnd(text, start);
    lines.push_back(text.substr(start, end - start));
    // The blanks at the break are dropped, so the next line does not start indented and trailing
    // blanks do not count as cut text.
    start = end;
    while (start < text.size() && text[start] == ' ') ++start;
  }
  // Text left over means that maxLines was reached. With maxLines 0 there is no line to mark, and
  // back() on an empty vector would be undefined.
  if (start < text.size() && !lines.empty()) {
    std::string& last = lines.back();
    while (!last.empty() && TextWidth(last + "...") > MessageWidth) last.pop_back();
    last += "...";
  }
  return lines;
}

namespace {

void WriteReadErrorMessage(int x, int y, const std::string& fileName, const std::string& problem) {
  // Comes before WrapText, which would otherwise measure the problem in whatever font the title
  // left.
  UseMessageFont();
  if (problem.empty()) {
    WriteLine(x + 10, y + 45, Limited(Cp("Le fichier ") + fileName + Cp(" est inexistant!")));
    return;
  }
  WriteLine(x + 10, y + 45, Limited(Cp("Le fichier ") + fileName + Cp(" est abîmé :")));
  const std::vector<std::string> lines = WrapText(Limited(problem), ProblemLines);
  for (size_t i = 0; i < lines.size(); ++i) WriteLine(x + 10, y + 57 + 12 * static_cast<int>(i), lines[i]);
}

// Leaves the default font in force, so it has to come after the message lines.
void DrawWarningDisc(int x, int y) {
  SetFillStyle(SolidFill, ColorMarker);
  FillEllipse(PixelX(x + 15), PixelY(y + 15), 10, 10);
  SetColor(ColorText);
  SetTextStyle(DefaultFont, HorizDir, 2);
  OutTextXY(PixelX(x + 10), PixelY(y + 10), "!");
}

}  // namespace

bool ConfirmQuit(int16_t x, int16_t y) {
  MessageBox box;
  OpenMessageBox(box, x, y, 100);
  UseMessageFont();
  WriteLine(x + 10, y + 40, Cp("         Quitter TAV ?"));
  UseTitleFont();
  DrawMessageTitle(box, Cp("Quitter Tav"));
  // The answer is negated: callers get true when the pupil did not choose OK.
  const bool cancelled = !ChooseOkCancel(static_cast<int16_t>(x + 25), static_cast<int16_t>(y + 70),
                                         static_cast<int16_t>(x + 120), static_cast<int16_t>(y + 70));
  CloseMessageBox(box);
  return cancelled;
}

void QuitExercise() {
  // A cancelled quit lets the run go on and sets KeepObject; a confirmed one ends the run and
  // leaves KeepObject as it was.
  if (ConfirmQuit(215, 155)) {
    KeepObject = true;
    RunOver = false;
  } else {
    RunOver = true;
  }
  DrawRaisedBox(PixelX(5), PixelY(460), static_cast<int16_t>(MaxX - PixelX(160)),
                static_cast<int16_t>(MaxY - PixelY(2)), 1, 1, ColorShadow, ColorHighlight,
                ColorFace, ColorText, "");
}

void ShowReadError(int16_t x, int16_t y, const std::string& fileName, const std::string& problem) {
  // The pupil hears the fault before the box appears.
  Sound(80);
  Delay(400);
  NoSound();
  MessageBox box;
  OpenMessageBox(box, x, y, 120);
  DrawMessageTitle(box, Cp("ERREUR DE LECTURE"));
  WriteReadErrorMessage(x, y, fileName, problem);
  DrawWarningDisc(x, y);
  WaitForOk(x + 80, y + 85, 25);
  CloseMessageBox(box);
}

void ShowEndOfWork(int16_t x, int16_t y) {
  MessageBox box;
  OpenMessageBox(box, x, y, 100);
  UseMessageFont();
  WriteLine(x + 20, y + 40, Cp("Le travail est terminé ! Bravo ..."));
  UseTitleFont();
  DrawMessageTitle(box, Cp("   FIN"));
  WaitForOk(x + 80, y + 60, 25);
  CloseMessageBox(box);
}

void ShowWrongWarning(int16_t x, int16_t y, bool first) {
  static const char* const FirstLines[3] = {"  Plus de deux tentatives fausses.",
                                            "         Réfléchis bien ... ",
                                            "   La prochaine doit être bonne."};
  static const char* const LaterLines[3] = {"   Trop de mauvaises réponses !",
                                            "      Un effort, voyons ... ",
                                            "        Tu dois trouver."};
  // Both sets have three lines, written 15 units apart from y + 30 to y + 60, above the button at
  // y + 78.
  const char* const* lines = first ? FirstLines : LaterLines;
  MessageBox box;
  OpenMessageBox(box, x, y, 105);
  UseMessageFont();
  for (int i = 0; i < 3; ++i) WriteLine(x + 10, y + 30 + 15 * i, Cp(lines[i]));
  UseTitleFont();
  DrawMessageTitle(box, Cp(" ATTENTION !"));
  WaitForOk(x + 80, y + 78, 23);
  CloseMessageBox(box);
}

void ShowNotice(int16_t x, int16_t y, const std::string& title, const std::string& text) {
  Sound(80);
  Delay(400);
  NoSound();
  MessageBox box;
  OpenMessageBox(box, x, y, 135);
  DrawMessageTitle(box, title);
  UseMessageFont();
  const std::vector<std::string> lines = WrapText(Limited(text), NoticeLines);
  for (size_t i = 0; i < lines.size(); ++i) WriteLine(x + 10, y + 35 + 14 * static_cast<int>(i), lines[i]);
  DrawWarningDisc(x, y);
  WaitForOk(x + 80, y + 100, 25);
  CloseMessageBox(box);
}

void ShowUnloggedWarning(int16_t x, int16_t y) {
  ShowNotice(x, y, Cp(" ATTENTION !"),
             Cp("Tes résultats ne pourront pas être notés dans TAV.BIL. Appelle ton professeur."));
}
