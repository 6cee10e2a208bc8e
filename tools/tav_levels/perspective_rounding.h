// Whole drawing units for the points of a perspective. A perspective is not measured
// against the views, so its points need not be rounded to the nearest unit: on a curve,
// nearest-unit rounding moves each point across the curve by up to half a unit, and the
// perspective frame doubles that into visible kinks.
#pragma once

#include <vector>

#include "tools/tav_levels/geometry.h"

// The chain's points on whole units. A point where exactly two lines meet and the drawing
// turns gently (a point of a curve) goes to the whole point, among the four around it,
// that lies closest to those two lines: it slides along the curve, not across it. A point
// where a line ends on another goes to the one closest to that other line as it is drawn.
// Any other point, a corner, is rounded to the nearest unit.
std::vector<Vec2> RoundPerspectiveChain(const std::vector<Vec2>& chain, const std::vector<Segment2>& lines);
