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
  bool drawn = false;  // the lines and chains were made, whatever was found against them
  ViewLines lines[8];                  // drawings 1..8 at 0..7
  std::vector<Vec2> visibleChain[8];
  std::vector<Vec2> hiddenChain[8];
};

// Lines and chains of the eight drawings. On a refusal, problems names every view at
// fault and why; warnings what makes a sound object a poor exercise.
bool BuildDrawings(const Mesh& mesh, ObjectDrawings& drawings, std::vector<std::string>& problems,
                   std::vector<std::string>& warnings);

// The record as stored: perspectives first and last, then Face, Droite, Gauche, Dessus,
// Dessous, Arrière as drawings 2 to 7.
void FillRecord(const ObjectDrawings& drawings, ObjectRecordType& record);

// The record of the drawings, whenever they could be made (drawn), even for a model with
// problems: the sheet shows what to change. True when there is no problem.
bool BuildObjectRecord(const Mesh& mesh, ObjectRecordType& record, std::vector<std::string>& problems,
                       std::vector<std::string>& warnings, bool& drawn);

// "vue de Face", "perspective tournée"...
std::string DrawingTitle(int drawing);

// Said of a model whose six views are one drawing (a cube, a sphere).
inline const char* const AllAlikeWarning = "les six vues sont pareilles : l'exercice n'apprend rien";

// The same lines, visible and hidden, wherever the two drawings stand.
bool SameDrawing(const ViewLines& one, const ViewLines& other);

// Within this of each other, two drawings look the same to the pupil: a curve drawn
// from other facets in each view, rounded to whole units, is within it of itself.
constexpr double AlikeTolerance = 1.5;

// Every line of each drawing within AlikeTolerance of a line of the other of its kind,
// visible or hidden, the two standing on their low corners: a sphere's views, each its
// own polygon of the circle.
bool NearlySameDrawing(const ViewLines& one, const ViewLines& other);

// The six views are one drawing to the eye, wherever each stands (a cube, a sphere).
bool AllViewsAlike(const ViewLines* views);

// Two views the eye cannot tell apart that are not the same drawing: placing either in
// the other's place is wrong, and the pupil cannot see why. The warning, or "" if none.
std::string NearlyAlikeWarning(const ViewLines* views);

// Two views the pupil cannot tell apart: the same lines, visible and hidden, wherever
// they stand. first and second are drawing numbers 2..7; false when all differ.
bool FindTwinViews(const ViewLines* views, int& first, int& second);
