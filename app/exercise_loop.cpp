#include "app/exercise_loop.h"

#include <cmath>

#include "app/design_space.h"
#include "app/run_state.h"
#include "dialogs/warnings.h"
#include "exercise/guided_placement.h"
#include "exercise/place_selection.h"
#include "exercise/view_selection.h"
#include "levels/level_list.h"
#include "levels/progression.h"
#include "levels/scoring.h"
#include "objects/object_frames.h"
#include "platform/clock.h"
#include "platform/cp437.h"
#include "platform/lms.h"
#include "platform/tone.h"
#include "screen/desktop.h"
#include "screen/exercise_screen.h"

namespace {

bool OnQuit() {
  return OnQuitButton(PointerX, PointerY);
}

bool Interrupted() {
  return LevelChanged || OnQuit();
}

void Tone(int hz, int ms) {
  Sound(hz);
  Delay(ms);
  NoSound();
}

// False when the record cannot be read any more (the file was cut short or removed
// after it was checked): the pupil is told, and the work ends with what was done.
bool SetUpObject() {
  for (int i = 0; i <= 6; ++i) PlacedViews[i] = 0;
  PlacedCount = 0;
  ForgetWrongTries();
  DrawExerciseScreen();
  DrawLevelButton();
  if (!ShowObject()) {
    ShowReadError(215, 155, LevelFile.name, Cp("objet illisible"));
    RunOver = true;
    return false;
  }
  Perspective = 1;
  if (Level < 4) DrawTurnButton(true);
  return true;
}

// Told as judged, before the tone: the latency is the pupil's, not the sound's.
void TellPlacement(bool right) {
  LmsPlacement placement;
  placement.level = Level;
  placement.object = ObjectNumber + 1;  // the record number counts from 0
  placement.place = PlaceCode;
  placement.chosenView = SelectedView;
  placement.right = right;
  placement.latencyMs = GetMonotonicMs() - AttemptStartMs;
  GetTime(placement.at);
  LmsTellPlacement(placement);
}

// The counts come before the points, whose warning box waits for the pupil: a run ended
// there (the window closed) logs counts that agree with its points.
void CountWrongPlacement() {
  TellPlacement(false);
  Tone(80, 400);
  ++LevelWrong;
  ++TotalWrong;
  CountPlacement(false);
  DrawPointsBox(Points, PixelX(500), ScoreCornerY(460));
  if (GuideMode) ExplainWrongPlacement();
}

void CountRightPlacement() {
  ForgetWrongTries();
  TellPlacement(true);
  DrawPlacedView(PlaceCode, PlaceX, PlaceY);
  MarkThumbnailUsed(PlaceCode);
  ++PlacedCount;
  PlacedViews[PlacedCount] = PlaceCode;
  Tone(900, 35);
  CountPlacement(true);
  ++LevelRight;
  ++TotalRight;
  DrawPointsBox(Points, PixelX(500), ScoreCornerY(460));
}

// Attempts until the place matches the view, or the pupil leaves by Quit or the level list.
void PlaceOneView() {
  do {
    ReselectPending = false;
    // A place chosen again after a dialog belongs to the attempt that chose its view.
    if (!ResumePlace) AttemptStartMs = GetMonotonicMs();
    if (!ResumePlace) SelectView();
    ClearMarkOfAnotherView();
    if (!Interrupted()) SelectPlace();
    if (!Interrupted()) AcceptEqualDrawing();
    ClearRightPlaceMark();
    if (SelectedView != PlaceCode && !Interrupted()) CountWrongPlacement();
  } while (SelectedView != PlaceCode && !Interrupted());
  if (!Interrupted()) CountRightPlacement();
}

void FinishObject() {
  ObjectWeightSum += std::sqrt(static_cast<double>(Level));
  ++TotalObjects;
  ++LevelObjects;
  // The score of the last points box was taken before this object counted; after the last
  // object of level 4 no box comes to take it again before the results show it.
  ComputeScore();
  NextObject();
}

}  // namespace

void RunExerciseLoop() {
  while (!RunOver) {
    if (!KeepObject && !SetUpObject()) break;
    do {
      PlaceOneView();
    } while (PlacedCount < 6 && !Interrupted());
    if (!Interrupted()) FinishObject();
    KeepObject = false;
    if (OnQuit()) QuitExercise();
  }
}
