// One model made into one object record, as `tav-levels build` makes it and as the
// teacher page makes it in the browser: read, turned, meshed, drawn, then checked as
// `check` would check it once stored, so that a record the program would refuse is never
// kept.
#pragma once

#include <string>
#include <vector>

#include "objects/level_file.h"

// Where the model's front is seen from and which way is its top, as the teacher's CAD
// program had them: each one of "+x", "-x", "+y", "-y", "+z", "-z".
struct ModelOrientation {
  std::string face = "-y";
  std::string top = "+z";
};

// True when the orientation names two directions at right angles; otherwise problem says
// what is wrong, in French.
bool OrientationValid(const ModelOrientation& orientation, std::string& problem);

struct ModelBuild {
  bool accepted = false;  // record is fit for a level
  bool drawn = false;     // record holds the drawings, accepted or not (for the sheet)
  ObjectRecordType record{};
  std::vector<std::string> problems;  // every one found, a line each, in French
  std::vector<std::string> warnings;
};

// Everything known against the model is gathered, not only the first problem.
void BuildModel(const std::string& path, const ModelOrientation& orientation, ModelBuild& build);

// The record's RecordBytes bytes appended to level when the model is sound; otherwise
// problems holds why, in French, a line each.
bool BuildModelRecord(const std::string& path, std::string& level, std::vector<std::string>& problems);
