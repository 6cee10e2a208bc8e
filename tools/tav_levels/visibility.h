// Hidden-line removal for one drawing: the lines of the view are cut wherever their
// projections meet, each piece is hidden when the solid lies between its middle and the
// observer, and pieces on one line are joined again. Where a visible and a hidden piece
// overlap, the line is visible.
#pragma once

#include <vector>

#include "tools/tav_levels/feature_edges.h"
#include "tools/tav_levels/projection.h"

struct ViewLines {
  std::vector<Segment2> visible;
  std::vector<Segment2> hidden;
};

// More pieces of lines than a drawing of 100 points could ever show, by far: a model of
// thousands of ribs or knurls. Past it the drawing is given up at once.
constexpr size_t PieceBudget = 200000;

// placed: the mesh in drawing units, used to test what hides what; snapped: its vertices
// with integer coordinates, from which the lines are projected. False, and no lines, for
// a drawing of more than PieceBudget pieces.
bool ComputeViewLines(const Mesh& placed, const std::vector<Vec3>& snapped, const FeatureSet& features,
                      const ViewSpec& view, ViewLines& lines);

// Joins overlapping pieces on each line into maximal segments; hidden parts that a
// visible segment covers are dropped.
void MergeLines(const std::vector<Segment2>& visible, const std::vector<Segment2>& hidden, ViewLines& lines);
