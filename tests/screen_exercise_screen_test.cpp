/*
 * Checks the exercise screen by drawing it over the desktop and reading pixels back, as single
 * points or as a count of one colour in a rectangle. DrawWithArguments runs the steps in order:
 * start, command line, desktop, exercise screen. The command line has to be in place before the
 * drawing, because the word sans leaves out the labels of the places.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/options.h"
#include "app/run_state.h"
#include "platform/graphics.h"
#include "screen/desktop.h"
#include "screen/exercise_screen.h"
#include "screen/graphics_startup.h"
#include "support/headless.h"

namespace {

void DrawWithArguments(std::vector<const char*> args) {
  StartHeadless("");
  // The options follow the program name, as in a real argv; args is a copy, so the caller's list
  // is not changed.
  args.insert(args.begin(), "tav");
  SetCommandLine(static_cast<int>(args.size()), args.data());
  DrawDesktop();
  DrawExerciseScreen();
}

int CountColour(int x1, int y1, int x2, int y2, int colour) {
  int count = 0;
  for (int y = y1; y <= y2; ++y)
    for (int x = x1; x <= x2; ++x) count += Pix(x, y) == colour;
  return count;
}

}  // namespace

TEST(ExerciseScreen, FramesStandAtTheirPlaces) {
  DrawWithArguments({});
  SaveShot("review-exercise-empty");
  EXPECT_EQ(Pix(420, 70), ColorThumbFace) << "thumbnail 1";
  EXPECT_EQ(Pix(600, 150), ColorThumbFace) << "thumbnail 6";
  EXPECT_EQ(Pix(280, 160), ColorPlaceFace) << "place 5, above the front view";
  EXPECT_EQ(Pix(280, 400), ColorPlaceFace) << "place 6, below it";
  EXPECT_EQ(Pix(520, 280), ColorPlaceFace) << "place 4, far right";
  EXPECT_EQ(Pix(90, 120), ColorPerspectiveFace) << "the perspective frame";
  EXPECT_EQ(Pix(8, 35), ColorShadow) << "its sunken outline";
  EXPECT_EQ(Pix(2, 2), ColorHighlight) << "the Quit button";
  EXPECT_EQ(Pix(638, 26), ColorShadow) << "the Aide button's shadow corner";
}

TEST(ExerciseScreen, LabelsAndTheirAbsenceWithSans) {
  DrawWithArguments({});
  // Two label areas are added up, and more than 20 pixels in all are enough; with sans each area
  // has to come to 0 by itself.
  const int labelled = CountColour(186, 40, 260, 60, ColorPlaceLabel) + CountColour(119, 212, 200, 222, ColorPlaceLabel);
  EXPECT_GT(labelled, 20);
  DrawWithArguments({"sans"});
  SaveShot("review-exercise-sans");
  EXPECT_EQ(CountColour(186, 40, 260, 60, ColorPlaceLabel), 0);
  EXPECT_EQ(CountColour(119, 212, 200, 222, ColorPlaceLabel), 0);
  // The word also counts in capitals and after another argument.
  DrawWithArguments({"c", "SANS"});
  EXPECT_EQ(CountColour(186, 40, 260, 60, ColorPlaceLabel), 0);
}

TEST(ExerciseScreen, CentrePlaceLabelIsCoveredByTheFrameAbove) {
  // The label of the front view is written at row 212, inside place 5 (rows 109 to 214);
  // place 5 is drawn after the labels, so its face wins where they overlap.
  DrawWithArguments({});
  EXPECT_EQ(CountColour(228, 212, 336, 213, ColorPlaceLabel), 0);
}

TEST(ExerciseScreen, ScoreBoxIsDrawnWhenOpen) {
  StartHeadless("");
  DrawDesktop();
  // Read with the desktop alone; the point lies in the score area, columns 475 to 626 and rows 360
  // to 462.
  const int closed = Pix(550, 420);
  ScoreOpen = true;
  DrawExerciseScreen();
  EXPECT_NE(Pix(550, 420), closed);
}
