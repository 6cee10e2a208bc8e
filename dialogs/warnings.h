// The quit confirmation, the read error, the end of the work and the wrong-answer warning.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

bool ConfirmQuit(int16_t x, int16_t y);  // true: cancelled
void QuitExercise();
// fileName and problem in code page 437. With an empty problem the message is the
// missing-file one; otherwise it names the file and, on the lines below, what is wrong with
// it, wrapped to the panel (two lines at most, the rest cut and marked "...").
void ShowReadError(int16_t x, int16_t y, const std::string& fileName, const std::string& problem = "");
void ShowEndOfWork(int16_t x, int16_t y);
void ShowWrongWarning(int16_t x, int16_t y, bool first);
// Breaks code page 437 text into lines no wider than a message box's text (in the font
// in force); whatever does not fit in the last line is cut and marked "...".
std::vector<std::string> WrapText(const std::string& text, int maxLines);
// A message of the program's own, in code page 437, on up to four lines wrapped to the
// panel, under title, with the warning disc and an OK button.
void ShowNotice(int16_t x, int16_t y, const std::string& title, const std::string& text);
// Said before the work starts when the run's results cannot reach the results log: the
// pupil can still call the teacher.
void ShowUnloggedWarning(int16_t x, int16_t y);
