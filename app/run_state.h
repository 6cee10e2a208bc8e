// The run state: every variable the screens share, alive for the whole run. Each is
// written only by the module named beside it; everything starts at 0, false or empty.
// Coordinates are pixels unless marked "design" (units of the 640 x 480 design space).
#pragma once

#include <cstdint>
#include <string>

#include "platform/clock.h"
#include "platform/files.h"

// Input and screen.
extern bool MouseMode;                   // app/options (once, at start)
extern bool GuideMode;                   // app/main_sequence (once, at start, from app/options)
extern int16_t PointerX, PointerY;       // app/pointer_input, app/keyboard_pointer
extern int16_t PointerOldX, PointerOldY; // app/keyboard_pointer and its callers
extern bool PointerSaved;
extern uint8_t* PointerUnder;
extern uint32_t PointerUnderSize;
extern int16_t MaxX, MaxY;               // screen/graphics_startup
extern int16_t MouseCellsX, MouseCellsY; // screen/graphics_startup
extern int16_t ThumbLeft[7], ThumbTop[7];  // [1..6]; left in pixels, top design; screen/graphics_startup
extern int16_t PlaceLeft[7], PlaceTop[7];  // [1..6], design; screen/graphics_startup
extern bool ScoreOpen;                   // exercise/view_selection; cleared at graphics start-up

// Run control.
extern bool RunOver;          // app/main_sequence, levels/progression, dialogs/warnings, dialogs/title_screen
extern bool QuitAtTitle;      // app/main_sequence, dialogs/title_screen
extern bool LevelChanged;     // app/main_sequence, exercise/
extern bool KeepObject;       // app/main_sequence, dialogs/warnings
extern bool ResumePlace;      // exercise/place_selection
extern bool ReselectPending;  // app/main_sequence, exercise/place_selection

// Current object and level.
extern int16_t Level;             // 1..4, 0 before the first choice; levels/
extern std::string LevelCaption;  // "Niveau " and the digit; levels/
extern RecordFile LevelFile;      // levels/
extern bool LevelFileOpen;
extern int16_t ObjectNumber;      // levels/progression
extern int16_t Perspective;       // 1 or 8; app/main_sequence, exercise/
extern int16_t SelectedView;      // 2..7; exercise/view_selection
extern int16_t SelectedThumb;     // 1..6; exercise/view_selection
extern int16_t PlaceCode;         // 2..7; exercise/place_selection
extern int16_t PlaceX, PlaceY;    // design; exercise/place_selection
extern int16_t PlacedViews[7];    // [1..6]; app/main_sequence
extern int16_t PlacedCount;       // 0..6; app/main_sequence

// Counters, points and times (rules in levels/scoring).
extern int16_t Points;
extern int16_t WrongStreak;
extern int16_t LevelRight, LevelWrong, TotalRight, TotalWrong;
extern int16_t LevelObjects, TotalObjects;
extern double ObjectWeightSum;
extern int16_t LevelStartPoints;
extern double LevelStartMinutes;
extern DateWords TodayDate;   // read when the title screen is left
extern TimeWords StartTime;   // read when the title screen is left, again when the exercises begin
extern int64_t StartMonotonicMs;  // the monotonic clock when the exercises began
extern int64_t AttemptStartMs;    // the monotonic clock when the placement being made began; app/exercise_loop
extern double ElapsedMinutes, Score;

// Pupil record (pupil/results_log).
extern std::string PupilName;  // code page 437
extern bool LogEnabled;
extern TextFile LogFile;
extern std::string LevelLine;
extern std::string RunLogBlock;  // every line of this run's record, as the log has them

// Puts every variable of the run, of every module, back to its starting value, and frees
// any saved screen block still held. For tests; the program itself starts from zero.
void ResetRunState();
