// The lines of a drawing as a graph: segments cut wherever they meet, the meeting points
// as nodes. Some edges must be drawn; the others may only be travelled along.
#pragma once

#include <vector>

#include "tools/tav_levels/geometry.h"

struct GraphEdge {
  int from = 0;
  int to = 0;
  double length = 0;
  bool required = false;
};

struct LineGraph {
  std::vector<Vec2> nodes;
  std::vector<GraphEdge> edges;
  std::vector<std::vector<int>> touching;  // per node, the edges that end there
};

void BuildLineGraph(const std::vector<Segment2>& required, const std::vector<Segment2>& travel, LineGraph& graph);

// Shortest distances from one node over the edges the mask allows; previous[n] is the
// edge by which n is reached (-1 at the source or where unreachable).
void ShortestPaths(const LineGraph& graph, int source, const std::vector<bool>& allowed,
                   std::vector<double>& distance, std::vector<int>& previous);
