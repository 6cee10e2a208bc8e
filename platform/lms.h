// The learning platform that may host the program: a school's LMS (Moodle, say) showing
// the web page as a SCORM activity. The program tells it what the pupil does, with the
// program's own numbers, and may take the pupil's name from it. Outside such a platform
// every call does nothing and the name is empty: on the desktop always; in the browser
// when the page found no LMS around it; the scripted backend writes every call as a line
// to the file named by TAV_LMS and takes the name from TAV_LMS_NAME, so that tests can
// see what a platform would be told.
#pragma once

#include <cstdint>
#include <string>

#include "platform/clock.h"

// One placement judged. Views and places by their view codes (2 Face .. 7 Arrière): the
// place's code is the view that belongs there.
struct LmsPlacement {
  int level = 0;
  int object = 0;      // the object's number in its level file, from 1
  int place = 0;       // the code of the place chosen
  int chosenView = 0;  // the code of the view the pupil put there
  bool right = false;
  int64_t latencyMs = 0;  // from the start of this attempt to its judgement
  TimeWords at{};         // the time of day of the judgement
};

void LmsTellPlacement(const LmsPlacement& placement);
// A level line was written: the level left and what was done there.
void LmsTellLevelEnd(int level, int points, int right, int wrong, int objects);
// The run's results were written: its score (as the log rounds it), its working
// time and its block of the results log (code page 437, CR LF lines, as the log has it).
void LmsTellRunResults(int score, int64_t workingMs, const std::string& logBlock);
// The run is over, with or without results: the platform may close its session.
void LmsTellRunOver();

// The pupil's name as the platform knows it (UTF-8, "Nom, Prénom"), or empty.
std::string LmsStudentName();
// The first name taken from it was put in the name box (code page 437).
void LmsTellNamePrefilled(const std::string& firstName);

// The view code's name as the platform's records show it: printable ASCII, one word.
std::string LmsViewName(int viewCode);
