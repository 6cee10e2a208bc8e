// A contact sheet of a level: every object in a row, its two perspectives and its six
// views drawn by the program's own drawing code in frames of the program's sizes, so that
// a teacher sees the whole level at a glance.
#pragma once

#include <string>
#include <vector>

#include "objects/level_file.h"

// A model that `build` refused still has its row, so that the teacher sees what to
// change: marked in red, and so are the frames of the drawings at fault. Its drawings are
// what could be made, a chain longer than the format's room cut there.
struct SheetMark {
  bool refused = false;
  unsigned faultyDrawings = 0;  // bit d for drawing d (1..8)
};

// The mark of a refused model from its problems, each of which begins with the title of
// the drawing at fault when it has one ("vue de Face : ...").
SheetMark MarkOfProblems(const std::vector<std::string>& problems);

// The sheet drawn on a surface of its own (OpenSurface), left open for the caller to read
// and close. Records that the program would refuse are left out and named in skipped,
// but for refused ones (marks, one per record or none), whose rows are drawn as they can.
void DrawContactSheetSurface(const std::vector<ObjectRecordType>& records, const std::string& title,
                             std::vector<int>& skipped, const std::vector<SheetMark>& marks = {});

// The same sheet as PNG bytes (not in the browser, which has no PNG library and hands
// the pixels to a canvas).
bool DrawContactSheet(const std::vector<ObjectRecordType>& records, const std::string& title, std::string& png,
                      std::vector<int>& skipped, const std::vector<SheetMark>& marks = {});

// Sheet size for a number of objects, in pixels.
void ContactSheetSize(int objects, int& width, int& height);
