/*
 * Gives the shared variables of the run their storage and puts them back to their starting values
 * in one call. At namespace scope they begin as zero or empty without initialisers. The reset
 * first releases the saved block and the files, then clears the values, then has other modules
 * clear their own state.
 */
#include "app/run_state.h"

#include "app/options.h"
#include "exercise/guided_placement.h"
#include "levels/progression.h"
#include "levels/text_input.h"
#include "levels/level_list.h"
#include "objects/level_file.h"
#include "platform/graphics.h"
#include "screen/desktop.h"
#include "screen/graphics_startup.h"

bool MouseMode;
bool GuideMode;
int16_t PointerX, PointerY;
int16_t PointerOldX, PointerOldY;
bool PointerSaved;
// Stays null when the block could not be allocated; the pointer code then puts nothing back.
uint8_t* PointerUnder;
uint32_t PointerUnderSize;
int16_t MaxX, MaxY;
int16_t MouseCellsX, MouseCellsY;
int16_t ThumbLeft[7], ThumbTop[7];
int16_t PlaceLeft[7], PlaceTop[7];
bool ScoreOpen;

bool RunOver;
bool QuitAtTitle;
bool LevelChanged;
bool KeepObject;
bool ResumePlace;
bool ReselectPending;

// While this is 0, a quit request writes no totals to the log.
int16_t Level;
std::string LevelCaption;
RecordFile LevelFile;
bool LevelFileOpen;
int16_t ObjectNumber;
int16_t Perspective;
int16_t SelectedView;
int16_t SelectedThumb;
int16_t PlaceCode;
int16_t PlaceX, PlaceY;
// PlacedCount is raised before a view is stored, so slot 0 stays unused and the sixth view lands
// in slot 6.
int16_t PlacedViews[7];
int16_t PlacedCount;

int16_t Points;
int16_t WrongStreak;
int16_t LevelRight, LevelWrong, TotalRight, TotalWrong;
int16_t LevelObjects, TotalObjects;
// Each finished object adds the square root of its level: 1 at level 1, 2 at level 4.
double ObjectWeightSum;
int16_t LevelStartPoints;
double LevelStartMinutes;
DateWords TodayDate;
TimeWords StartTime;
int64_t StartMonotonicMs;
int64_t AttemptStartMs;
double ElapsedMinutes, Score;

std::string PupilName;
bool LogEnabled;
TextFile LogFile;
std::string LevelLine;
std::string RunLogBlock;

namespace {

// Clears PlacedViews along with the frame positions, which leaves only PlacedCount for the caller
// to reset.
void ResetFrameTables() {
  for (int k = 0; k <= 6; ++k) {
    ThumbLeft[k] = ThumbTop[k] = PlaceLeft[k] = PlaceTop[k] = 0;
    PlacedViews[k] = 0;
  }
}

}  // namespace

void ResetRunState() {
  FreeImageBlock(PointerUnder);
  // Both files are closed before their records are overwritten with empty ones below, or the open
  // handles would be lost.
  RecordFileClose(LevelFile);
  TextFileClose(LogFile);
  MouseMode = false;
  GuideMode = false;
  PointerX = PointerY = PointerOldX = PointerOldY = 0;
  PointerSaved = false;
  PointerUnderSize = 0;
  MaxX = MaxY = MouseCellsX = MouseCellsY = 0;
  ResetFrameTables();
  ScoreOpen = false;
  RunOver = QuitAtTitle = LevelChanged = KeepObject = ResumePlace = ReselectPending = false;
  Level = 0;
  LevelCaption.clear();
  LevelFile = RecordFile{};
  LevelFileOpen = false;
  ObjectNumber = Perspective = SelectedView = SelectedThumb = PlaceCode = PlaceX = PlaceY = 0;
  PlacedCount = 0;
  Points = WrongStreak = LevelRight = LevelWrong = TotalRight = TotalWrong = 0;
  LevelObjects = TotalObjects = LevelStartPoints = 0;
  ObjectWeightSum = LevelStartMinutes = ElapsedMinutes = Score = 0.0;
  TodayDate = DateWords{};
  StartTime = TimeWords{};
  StartMonotonicMs = 0;
  AttemptStartMs = 0;
  PupilName.clear();
  LogEnabled = false;
  LogFile = TextFile{};
  LevelLine.clear();
  RunLogBlock.clear();
  // This forgets the command line too, so SetCommandLine has to be called again before another
  // run.
  ResetOptionsState();
  ResetGuidedPlacementState();
  ResetGraphicsStartupState();
  ResetDesktopState();
  ResetObjectState();
  ResetProgressionState();
  ResetTextInputState();
  FreeImageBlock(LevelListImage);
  LevelListImageSize = 0;
}
