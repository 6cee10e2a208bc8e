// Whether two drawings look the same to the pupil. A symmetric piece has views that are
// one drawing (left and right, top and bottom): the pupil cannot tell them apart, so the
// exercise must take either for the other.
#pragma once

#include "objects/level_file.h"

// The same lines, visible and hidden, once each drawing is placed by the bounding box of
// its visible chain as the frames place it: the order of the chains, their direction,
// pen-ups and how a straight line is cut into segments make no difference.
bool SameAsDrawn(const Drawing& a, const Drawing& b);
