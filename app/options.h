// The command line and the start-up choice between mouse and keyboard mode.
#pragma once

#include <string>

// Keeps the first two arguments other than "guide" (the others are never looked at).
void SetCommandLine(int argc, const char* const* argv);
bool DetectMouseMode();
bool LabelsWanted();
// "guide" or "GUIDE" in any place: the mode that explains wrong placements.
bool GuideWanted();
bool FileExists(const std::string& name);
void ResetOptionsState();
// A message the program's launcher hands over to be shown instead of a run (the class
// folder cannot be reached, say), in UTF-8; "" when there is none.
std::string LauncherMessage();
