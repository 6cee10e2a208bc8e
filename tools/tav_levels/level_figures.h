// How hard an object is to read, counted on its six views as stored: the lines the pupil
// must match, the hidden ones among them, and the slanted or curved ones.
#pragma once

#include <string>
#include <vector>

#include "objects/level_file.h"

// A curve, drawn as a run of short facets, counts as one line.
struct ObjectFigures {
  int visible = 0;
  int hidden = 0;
  int slanted = 0;  // neither level nor upright, visible or hidden
};

// Nothing for a record the program would refuse.
ObjectFigures MeasureRecord(const ObjectRecordType& record);

// A line per object and the means of the objects measured, for `name`; a record the
// program would refuse is named and left out.
std::string DescribeFigures(const std::string& name, const std::vector<ObjectRecordType>& records);
