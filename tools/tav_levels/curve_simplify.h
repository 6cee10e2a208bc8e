// Curves exported finely come as hundreds of facets, more than a view of 100 points can
// hold and more than a pupil can see: a run of short segments that stays within half a
// drawing unit of the true curve is drawn as one segment.
#pragma once

#include <vector>

#include "tools/tav_levels/geometry.h"

// Half a unit from the true curve. A view's points were snapped to whole units, up to
// half a unit off the curve each way, so its runs are taken within a unit of their points.
constexpr double CurveTolerance = 0.5;
constexpr double SnappedCurveTolerance = CurveTolerance + 0.5;

// The segments with every run through points where exactly two of them meet replaced by
// fewer segments within tolerance of its points. Points where lines meet, end or branch
// stay, and so do a run's extreme points across and up, so that a view keeps its sizes.
std::vector<Segment2> SimplifyCurves(const std::vector<Segment2>& segments, double tolerance);
