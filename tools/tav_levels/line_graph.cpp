/*
 * Turns loose segments into a graph and finds shortest routes over it. BuildLineGraph cuts each
 * segment wherever another crosses or touches it, so that lines that meet share a node.
 * ShortestPaths then runs Dijkstra's algorithm over the edges that the caller allows. Edges have
 * no direction and are known by their index, which touching lists for both end nodes.
 */
#include "tools/tav_levels/line_graph.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <queue>

namespace {

constexpr double NodeTolerance = 1e-5;

// The first node within the tolerance is reused, which joins ends that rounding has set apart.
// nodes and touching grow together, so one index serves both.
int NodeAt(LineGraph& graph, Vec2 p) {
  for (size_t i = 0; i < graph.nodes.size(); ++i)
    if (Length(graph.nodes[i] - p) < NodeTolerance) return static_cast<int>(i);
  graph.nodes.push_back(p);
  graph.touching.emplace_back();
  return static_cast<int>(graph.nodes.size() - 1);
}

void AddCuts(Segment2 e, Segment2 o, std::vector<double>& cuts) {
  const Vec2 r = e.b - e.a;
  const Vec2 s = o.b - o.a;
  const double denom = Cross(r, s);
  if (std::fabs(denom) > 1e-9 * Length(r) * Length(s)) {
    // t is the place along e and u the place along o. For e (0,0)-(10,0) and o (4,-2)-(4,2), denom
    // is 40, t is 0.4 and u 0.5, so e is cut at (4,0). Only e is cut here; o gets its turn when
    // the caller swaps them.
    const double t = Cross(o.a - e.a, s) / denom;
    const double u = Cross(o.a - e.a, r) / denom;
    if (t > 0 && t < 1 && u > -1e-9 && u < 1 + 1e-9) cuts.push_back(t);
    return;
  }
  // Parallel segments cut each other only when they lie on one line, and then at the ends of o
  // that fall inside e.
  if (std::fabs(Cross(o.a - e.a, r)) > 1e-7 * Length(r)) return;
  for (Vec2 p : {o.a, o.b}) {
    const double t = Dot(p - e.a, r) / Dot(r, r);
    if (t > 0 && t < 1) cuts.push_back(t);
  }
}

void AddEdge(LineGraph& graph, int from, int to, bool required) {
  // Two cuts closer than the node tolerance yield the same node, and an edge from it to itself
  // would lead nowhere.
  if (from == to) return;
  for (int i : graph.touching[from]) {
    GraphEdge& e = graph.edges[i];
    if ((e.from == from && e.to == to) || (e.from == to && e.to == from)) {
      // Where segments overlap, one edge is kept, and it is required if at least one of them was.
      e.required = e.required || required;
      return;
    }
  }
  const int index = static_cast<int>(graph.edges.size());
  graph.edges.push_back({from, to, Length(graph.nodes[to] - graph.nodes[from]), required});
  graph.touching[from].push_back(index);
  graph.touching[to].push_back(index);
}

}  // namespace

void BuildLineGraph(const std::vector<Segment2>& required, const std::vector<Segment2>& travel, LineGraph& graph) {
  graph = LineGraph{};
  // The required segments come first, so an index below required.size() tells them from the travel
  // ones.
  std::vector<Segment2> all = required;
  all.insert(all.end(), travel.begin(), travel.end());
  for (size_t i = 0; i < all.size(); ++i) {
    std::vector<double> cuts{0.0, 1.0};
    for (size_t j = 0; j < all.size(); ++j)
      if (j != i) AddCuts(all[i], all[j], cuts);
    std::sort(cuts.begin(), cuts.end());
    int previous = NodeAt(graph, all[i].a);
    for (size_t k = 1; k < cuts.size(); ++k) {
      const int next = NodeAt(graph, Lerp(all[i].a, all[i].b, cuts[k]));
      AddEdge(graph, previous, next, i < required.size());
      previous = next;
    }
  }
}

void ShortestPaths(const LineGraph& graph, int source, const std::vector<bool>& allowed,
                   std::vector<double>& distance, std::vector<int>& previous) {
  distance.assign(graph.nodes.size(), std::numeric_limits<double>::infinity());
  // Holds the edge by which a node was reached, not the node before it; it stays -1 for the source
  // and for nodes out of reach.
  previous.assign(graph.nodes.size(), -1);
  using Item = std::pair<double, int>;
  std::priority_queue<Item, std::vector<Item>, std::greater<Item>> queue;
  distance[source] = 0;
  queue.push({0, source});
  while (!queue.empty()) {
    const auto [d, node] = queue.top();
    queue.pop();
    // A node is queued again whenever a shorter way is found; its older, longer entries are
    // skipped here.
    if (d > distance[node]) continue;
    for (int i : graph.touching[node]) {
      if (!allowed[i]) continue;
      const GraphEdge& e = graph.edges[i];
      const int other = e.from == node ? e.to : e.from;
      if (d + e.length < distance[other]) {
        distance[other] = d + e.length;
        previous[other] = i;
        queue.push({distance[other], other});
      }
    }
  }
}
