// The command line and the start-up choice between mouse and keyboard mode.
#pragma once

#include <string>

// Keeps the first two arguments besides the free options (`contraste`, `guide`), which
// may stand anywhere; the others are never looked at.
void SetCommandLine(int argc, const char* const* argv);
bool DetectMouseMode();
bool LabelsWanted();
bool ContrastWanted();  // colours whose texts, lines and frames stand out from what is under them
// The mode that explains wrong placements.
bool GuideWanted();
bool FileExists(const std::string& name);
void ResetOptionsState();
// A message the program's launcher hands over to be shown instead of a run (the class
// folder cannot be reached, say), in UTF-8; "" when there is none.
std::string LauncherMessage();
