// From a closed mesh to the object record: the scale, the eight drawings with their
// visible and hidden lines, the chains that draw them, and the refusals of a model the
// pupil could not work with.
#pragma once

#include <string>
#include <vector>

#include "objects/level_file.h"
#include "tools/tav_levels/mesh.h"
#include "tools/tav_levels/visibility.h"

struct ObjectDrawings {
  double scale = 0;
  ViewLines lines[8];                  // drawings 1..8 at 0..7
  std::vector<Vec2> visibleChain[8];
  std::vector<Vec2> hiddenChain[8];
};

// Lines and chains of the eight drawings. On a refusal, problem names the views and why.
bool BuildDrawings(const Mesh& mesh, ObjectDrawings& drawings, std::string& problem);

// The record as stored: perspectives first and last, then Face, Droite, Gauche, Dessus,
// Dessous, Arrière as drawings 2 to 7.
void FillRecord(const ObjectDrawings& drawings, ObjectRecordType& record);

bool BuildObjectRecord(const Mesh& mesh, ObjectRecordType& record, std::string& problem);

// "vue de Face", "perspective tournée"...
std::string DrawingTitle(int drawing);

// Two views the pupil cannot tell apart: the same lines, visible and hidden, wherever
// they stand. first and second are drawing numbers 2..7; false when all differ.
bool FindTwinViews(const ViewLines* views, int& first, int& second);
