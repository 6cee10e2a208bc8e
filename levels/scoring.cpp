#include "levels/scoring.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "app/design_space.h"
#include "app/run_state.h"
#include "dialogs/warnings.h"
#include "levels/evaluation.h"
#include "platform/cp437.h"
#include "platform/graphics.h"
#include "pupil/results_log.h"
#include "screen/boxes.h"
#include "screen/graphics_startup.h"

namespace {

int64_t HundredthsOfDay(const TimeWords& t) {
  return ((3600LL * t.hour + 60LL * t.minute + t.second) * 100) + t.hundredths;
}

// A time of day in seconds, as the working time counts it: 6000 an hour, 100 a minute and
// 1 a second, so that seconds are hundredths of a minute.
int64_t ClockUnits(int64_t seconds) {
  return seconds / 3600 * 6000 + seconds / 60 % 60 * 100 + seconds % 60;
}

// A design-space offset from a pixel origin: the offset alone is rounded.
int16_t OffX(int origin, double offset) { return static_cast<int16_t>(origin + PixelX(offset)); }
int16_t OffY(int origin, double offset) { return static_cast<int16_t>(origin + PixelY(offset)); }
// An offset counted in plain pixels.
int16_t Plus(int origin, int pixels) { return static_cast<int16_t>(origin + pixels); }

// The points stop at the counter's bounds: an hour of wrong answers at level 4 runs past
// them, and must not come out as a high score in the box and the teacher's log.
int16_t PointsPlus(int delta) {
  return static_cast<int16_t>(std::clamp(Points + delta, int{INT16_MIN}, int{INT16_MAX}));
}

void DrawScoreExplanation(int x, int y) {
  SetColor(ColorShadow);
  OutTextXY(OffX(x, 5), OffY(y, 50), Cp("Le SCORE (sur 100) dépend"));
  OutTextXY(OffX(x, 5), OffY(y, 60), Cp("du nombre d'objets, du"));
  OutTextXY(OffX(x, 5), OffY(y, 70), Cp("temps, et des mauvaises"));
  OutTextXY(OffX(x, 5), OffY(y, 80), Cp("sélections."));
  if (GuideMode) {
    SetColor(ColorText);
    OutTextXY(OffX(x, 80), OffY(y, 80), Cp("mode guidé"));
  }
}

}  // namespace

void CountPlacement(bool right) {
  const int step = 5 * Level;
  if (right) {
    WrongStreak = 0;
    Points = PointsPlus(step);
  } else {
    WrongStreak = static_cast<int16_t>(WrongStreak + 1);
    Points = PointsPlus(-step);
  }
  if (WrongStreak >= 3) ShowWrongWarning(215, 155, WrongStreak == 3);
}

void StartWorkingTime() {
  // The monotonic clock first: the time passed is counted from before the time of day was
  // read, so a reading at the start's very second never comes out a second short.
  StartMonotonicMs = GetMonotonicMs();
  GetTime(StartTime);
}

double WorkingMinutes(const TimeWords& start, int64_t elapsedMs) {
  const int64_t begun = HundredthsOfDay(start);
  const int64_t now = begun + std::max<int64_t>(elapsedMs, 0) / 10;
  // Counted in whole hundredths: in binary, 5.53 - 0.03 falls short of 5.50 and would
  // round down to 5 minutes in the log.
  return static_cast<double>(ClockUnits(now / 100) - ClockUnits(begun / 100)) / 100.0;
}

// The time passed is the monotonic clock's: the time of day can be set back or on during
// a run, by a time synchronisation, summer time or a teacher, and is not to be trusted.
double ComputeElapsedMinutes() {
  return WorkingMinutes(StartTime, GetMonotonicMs() - StartMonotonicMs);
}

double ScoreForMinutes(double minutes) {
  if (minutes == 0.0) return 0.0;
  const double rate = ObjectWeightSum / minutes;
  double score = (rate - 1.0) * 40.0 + 60.0;
  if (score > 100.0) score = 100.0;
  if (TotalRight > 0) {
    score = score - (TotalWrong * score / TotalRight) * 1.5;
  } else {
    score = 0.0;
  }
  if (score < 0.0) score = 0.0;
  return score;
}

void ComputeScore() {
  ElapsedMinutes = ComputeElapsedMinutes();
  Score = ScoreForMinutes(ElapsedMinutes);
}

std::string EvaluationText() { return EvaluationFor(Score); }

void DrawPointsBox(int16_t points, int16_t x, int16_t y) {
  ComputeScore();
  SetColor(ColorPointsText);
  SetTextStyle(SmallFont, HorizDir, PixelX(5));
  DrawRaisedBox(x, y, OffX(x, 130), OffY(y, 18), 1, 1, ColorShadow, ColorHighlight, ColorFace,
                ColorText, " ");
  DrawRaisedBox(Plus(x, 1), Plus(y, 1), OffX(x, 9), OffY(y, 17), 1, 1, ColorHighlight, ColorShadow,
                ColorFace, ColorShadow, "");
  SetColor(ColorShadow);
  SetTextStyle(DefaultFont, HorizDir, 1);
  OutTextXY(OffX(x, 2), OffY(y, 5), "?");
  SetTextStyle(SmallFont, HorizDir, PixelY(5));
  SetColor(ColorPointsText);
  OutTextXY(OffX(x, 21), OffY(y, 2), "POINTS :");
  OutTextXY(OffX(x, 81), OffY(y, 2), IntToText(points, 4));
}

void DrawScoreBox(int16_t x, int16_t y) {
  SetColor(ColorShadow);
  Rectangle(x, y, OffX(x, 151), OffY(y, 101));
  DrawRaisedBox(Plus(x, 1), Plus(y, 1), OffX(x, 150), OffY(y, 100), 1, 1, ColorHighlight,
                ColorShadow, ColorPanel, ColorText, "");
  SetTextStyle(SmallFont, HorizDir, PixelX(4));
  SetColor(ColorShadow);
  OutTextXY(OffX(x, 11), OffY(y, 6), "Temps(mn) |   SCORE(%)");
  DrawRaisedBox(OffX(x, 6), OffY(y, 21), OffX(x, 145), OffY(y, 45), 1, 1, ColorShadow,
                ColorHighlight, ColorFace, ColorText, "");
  SetColor(ColorShadow);
  Line(OffX(x, 71), OffY(y, 22), OffX(x, 71), OffY(y, 44));
  SetColor(ColorHighlight);
  Line(OffX(x, 70), OffY(y, 22), OffX(x, 70), OffY(y, 44));
  ComputeScore();
  OutTextXY(OffX(x, 31), OffY(y, 26), RealToText(ElapsedMinutes, 2));
  OutTextXY(OffX(x, 101), OffY(y, 26), RealToText(Score, 3));
  SetColor(ColorText);
  DrawRaisedBox(OffX(x, 4), OffY(y, 4), OffX(x, 16), OffY(y, 6), 1, 1, ColorShadow, ColorShadow,
                ColorPanel, ColorText, "");
  DrawScoreExplanation(x, y);
}
