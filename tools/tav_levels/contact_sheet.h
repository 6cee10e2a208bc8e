// A contact sheet of a level: every object in a row, its two perspectives and its six
// views drawn by the program's own drawing code in frames of the program's sizes, so that
// a teacher sees the whole level at a glance.
#pragma once

#include <string>
#include <vector>

#include "objects/level_file.h"

// The sheet as PNG bytes. Records that the program would refuse are left out and named in
// skipped.
bool DrawContactSheet(const std::vector<ObjectRecordType>& records, const std::string& title, std::string& png,
                      std::vector<int>& skipped);

// Sheet size for a number of objects, in pixels.
void ContactSheetSize(int objects, int& width, int& height);
