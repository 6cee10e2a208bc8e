// A contact sheet of a level: every object in a row, its two perspectives and its six
// views drawn by the program's own drawing code in frames of the program's sizes, so that
// a teacher sees the whole level at a glance.
#pragma once

#include <string>
#include <vector>

#include "objects/level_file.h"

// The sheet drawn on a surface of its own (OpenSurface), left open for the caller to read
// and close. Records that the program would refuse are left out and named in skipped.
void DrawContactSheetSurface(const std::vector<ObjectRecordType>& records, const std::string& title,
                             std::vector<int>& skipped);

// The same sheet as PNG bytes (not in the browser, which has no PNG library and hands
// the pixels to a canvas).
bool DrawContactSheet(const std::vector<ObjectRecordType>& records, const std::string& title, std::string& png,
                      std::vector<int>& skipped);

// Sheet size for a number of objects, in pixels.
void ContactSheetSize(int objects, int& width, int& height);
