// One unbroken chain of points that draws every required line: a shortest covering walk
// (route inspection). Odd nodes are paired by the least total retrace, separate pieces
// are joined by the shortest travel, and the walk is an Euler path of the result.
#pragma once

#include <string>
#include <vector>

#include "tools/tav_levels/chain_route_pairing.h"
#include "tools/tav_levels/geometry.h"

// Done: one unbroken run; Pieces: runs that nothing joins, with a pen-up (PenUpMark)
// between each and the next (a hole seen end-on, inside its outline).
enum class ChainResult { Done, Pieces };

// required must be drawn; travel may be run along to reach them (the hidden path runs
// along visible lines, where it does not show). Lines that neither joins are drawn as
// runs of their own, the pen lifted between them.
ChainResult CoverWithChain(const std::vector<Segment2>& required, const std::vector<Segment2>& travel,
                           std::vector<Vec2>& chain);
