// One unbroken chain of points that draws every required line: a shortest covering walk
// (route inspection). Odd nodes are paired by the least total retrace, separate pieces
// are joined by the shortest travel, and the walk is an Euler path of the result.
#pragma once

#include <string>
#include <vector>

#include "tools/tav_levels/chain_route_pairing.h"
#include "tools/tav_levels/geometry.h"

enum class ChainResult { Done, SeparatePieces, NoTravelBetweenPieces };

// required must be drawn; travel may be run along to reach them (the hidden path runs
// along visible lines, where it does not show). Without travel lines the required ones
// must hang together.
ChainResult CoverWithChain(const std::vector<Segment2>& required, const std::vector<Segment2>& travel,
                           std::vector<Vec2>& chain);
