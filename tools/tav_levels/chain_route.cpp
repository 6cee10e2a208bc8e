/*
 * Turns required and travel segments into one list of points by way of a graph whose edges are
 * walked. CoverWithChain splits the required edges into groups that can reach one another, then
 * takes each group's Walk through JoinPieces, PairOddNodes and EulerWalk in that order. Joining
 * comes before pairing because each added path changes which nodes have an odd degree, and the
 * final walk needs a connected set of edges. JoinedRuns then strings the routes together, with a
 * pen-up mark between runs.
 */
#include "tools/tav_levels/chain_route.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numeric>

#include "tools/tav_levels/line_graph.h"

namespace {

constexpr double Infinite = std::numeric_limits<double>::infinity();

// Each step also points the node at its grandparent, so later searches over the same forest get
// shorter.
int FindRoot(std::vector<int>& parent, int n) {
  while (parent[n] != n) n = parent[n] = parent[parent[n]];
  return n;
}

// The walk's own edges, repeats included: the required edges once each, then every
// edge of each added travel.
struct Walk {
  std::vector<int> edges;
  // Counted per graph node with repeats, so it must change whenever edges does; its parity decides
  // the pairing and the start of the walk.
  std::vector<int> degree;
};

// Follows the edge numbers in previous back from target until a negative one marks the source.
// Nodes passed on the way gain two and keep their parity; only the two ends change theirs.
void AddPath(const LineGraph& graph, const std::vector<int>& previous, int target, Walk& walk) {
  for (int node = target; previous[node] >= 0;) {
    const GraphEdge& e = graph.edges[previous[node]];
    walk.edges.push_back(previous[node]);
    ++walk.degree[e.from];
    ++walk.degree[e.to];
    node = e.from == node ? e.to : e.from;
  }
}

std::vector<int> WalkNodes(const LineGraph& graph, const Walk& walk) {
  std::vector<int> nodes;
  for (int i : walk.edges) {
    nodes.push_back(graph.edges[i].from);
    nodes.push_back(graph.edges[i].to);
  }
  std::sort(nodes.begin(), nodes.end());
  nodes.erase(std::unique(nodes.begin(), nodes.end()), nodes.end());
  return nodes;
}

// Joins the separate pieces of the walk, nearest pieces first, by shortest travel.
bool JoinPieces(const LineGraph& graph, const std::vector<bool>& allowed, Walk& walk) {
  // Each round rebuilds the pieces from the walk's edges and ties one more to the piece holding
  // the lowest-numbered node. The walk must have at least one edge, since nodes[0] is read.
  for (;;) {
    std::vector<int> parent(graph.nodes.size());
    std::iota(parent.begin(), parent.end(), 0);
    for (int i : walk.edges) parent[FindRoot(parent, graph.edges[i].from)] = FindRoot(parent, graph.edges[i].to);
    const std::vector<int> nodes = WalkNodes(graph, walk);
    const int first = FindRoot(parent, nodes[0]);
    double best = Infinite;
    int bestSource = -1, bestTarget = -1;
    std::vector<double> distance;
    std::vector<int> previous;
    for (int n : nodes) {
      if (FindRoot(parent, n) != first) continue;
      ShortestPaths(graph, n, allowed, distance, previous);
      for (int m : nodes)
        if (FindRoot(parent, m) != first && distance[m] < best) { best = distance[m]; bestSource = n; bestTarget = m; }
    }
    if (bestSource < 0) {
      for (int m : nodes)
        if (FindRoot(parent, m) != first) return false;
      return true;
    }
    // The search is run again because previous now holds the paths of the last source tried, not
    // of the best one.
    ShortestPaths(graph, bestSource, allowed, distance, previous);
    AddPath(graph, previous, bestTarget, walk);
  }
}

void PairOddNodes(const LineGraph& graph, const std::vector<bool>& allowed, Walk& walk) {
  std::vector<int> odd;
  for (size_t n = 0; n < walk.degree.size(); ++n)
    if (walk.degree[n] % 2 == 1) odd.push_back(static_cast<int>(n));
  // An open walk may have two odd nodes, its start and its end, so nothing needs retracing.
  if (odd.size() <= 2) return;
  std::vector<std::vector<double>> cost(odd.size(), std::vector<double>(odd.size(), 0));
  std::vector<std::vector<int>> previous(odd.size());
  std::vector<double> distance;
  for (size_t i = 0; i < odd.size(); ++i) {
    ShortestPaths(graph, odd[i], allowed, distance, previous[i]);
    for (size_t j = 0; j < odd.size(); ++j) cost[i][j] = distance[odd[j]];
  }
  std::vector<std::pair<int, int>> pairs;
  // Two nodes may stay unpaired and become the ends of the walk: with four odd nodes, just one
  // pair is retraced.
  PairAtLeastCost(cost, 2, pairs);
  for (auto [i, j] : pairs) AddPath(graph, previous[i], odd[j], walk);
}

// Hierholzer's walk; at each node it goes straight on where it can, so that the chain
// needs fewer points.
std::vector<int> EulerWalk(const LineGraph& graph, const Walk& walk) {
  std::vector<std::vector<int>> around(graph.nodes.size());
  for (size_t k = 0; k < walk.edges.size(); ++k) {
    // Lists positions in walk.edges rather than graph edge numbers, so that an edge travelled
    // twice is used up twice.
    around[graph.edges[walk.edges[k]].from].push_back(static_cast<int>(k));
    around[graph.edges[walk.edges[k]].to].push_back(static_cast<int>(k));
  }
  int start = graph.edges[walk.edges[0]].from;
  for (int n : WalkNodes(graph, walk))
    if (walk.degree[n] % 2 == 1) { start = n; break; }
  std::vector<bool> used(walk.edges.size(), false);
  std::vector<int> stack{start}, route;
  while (!stack.empty()) {
    const int node = stack.back();
    const Vec2 heading = stack.size() > 1 ? graph.nodes[node] - graph.nodes[stack[stack.size() - 2]] : Vec2{};
    int pick = -1;
    double straightest = -Infinite;
    for (int k : around[node]) {
      if (used[k]) continue;
      const GraphEdge& e = graph.edges[walk.edges[k]];
      const Vec2 out = graph.nodes[e.from == node ? e.to : e.from] - graph.nodes[node];
      // The cosine of the turn: about 1 straight on, 0 at a right angle, -1 turning back. The
      // small term avoids dividing by zero at the start, where there is no heading and the first
      // edge wins.
      const double score = Dot(heading, out) / (Length(out) * (Length(heading) + 1e-12));
      if (score > straightest) { straightest = score; pick = k; }
    }
    // A node joins the route only once its edges are spent, so side loops are spliced in on the
    // way back. The route comes out reversed, which does no harm as edges have no direction.
    if (pick < 0) { route.push_back(node); stack.pop_back(); continue; }
    used[pick] = true;
    const GraphEdge& e = graph.edges[walk.edges[pick]];
    stack.push_back(e.from == node ? e.to : e.from);
  }
  return route;
}

// Drops the points a chain runs straight through.
std::vector<Vec2> Simplify(const std::vector<Vec2>& points) {
  std::vector<Vec2> kept;
  for (const Vec2& p : points) {
    if (!kept.empty() && Length(p - kept.back()) < 1e-9) continue;
    if (kept.size() >= 2) {
      const Vec2 a = kept[kept.size() - 2], b = kept.back();
      const Vec2 u = b - a, v = p - b;
      // The cross product is compared relative to both lengths, so the test is on the angle. The
      // positive dot product keeps turn-backs: (0,0), (1,0), (2,0) loses its middle point, but
      // (0,0), (2,0), (1,0) keeps all three.
      if (std::fabs(Cross(u, v)) < 1e-7 * Length(u) * Length(v) && Dot(u, v) > 0) kept.back() = p;
      else kept.push_back(p);
    } else {
      kept.push_back(p);
    }
  }
  return kept;
}


// The required edges split by what can reach what over the allowed edges: each group is
// drawn as one run, and the pen lifts between runs that nothing joins.
std::vector<Walk> Groups(const LineGraph& graph, const std::vector<bool>& allowed) {
  std::vector<int> parent(graph.nodes.size());
  std::iota(parent.begin(), parent.end(), 0);
  for (size_t i = 0; i < graph.edges.size(); ++i)
    if (allowed[i] || graph.edges[i].required)
      parent[FindRoot(parent, graph.edges[i].from)] = FindRoot(parent, graph.edges[i].to);
  std::vector<Walk> groups;
  std::vector<int> groupOf(graph.nodes.size(), -1);
  for (size_t i = 0; i < graph.edges.size(); ++i) {
    if (!graph.edges[i].required) continue;
    // A reference, so that numbering a new group below also records it for its root.
    int& g = groupOf[FindRoot(parent, graph.edges[i].from)];
    if (g < 0) {
      g = static_cast<int>(groups.size());
      groups.push_back({{}, std::vector<int>(graph.nodes.size(), 0)});
    }
    groups[g].edges.push_back(static_cast<int>(i));
    ++groups[g].degree[graph.edges[i].from];
    ++groups[g].degree[graph.edges[i].to];
  }
  return groups;
}

// The next run starts at the group nearest to where the pen was lifted, so that the
// order is the drawing's own and does not depend on how the lines were listed.
size_t NearestGroup(const LineGraph& graph, const std::vector<std::vector<int>>& routes, const std::vector<bool>& done,
                    Vec2 from) {
  size_t best = 0;
  double closest = Infinite;
  for (size_t g = 0; g < routes.size(); ++g) {
    if (done[g]) continue;
    const double d = Length(graph.nodes[routes[g].front()] - from);
    if (d < closest) closest = d, best = g;
  }
  return best;
}

std::vector<Vec2> JoinedRuns(const LineGraph& graph, const std::vector<std::vector<int>>& routes) {
  std::vector<Vec2> chain;
  std::vector<bool> done(routes.size(), false);
  for (size_t k = 0; k < routes.size(); ++k) {
    // The last point is read before the pen-up mark is added, so distances are measured from a
    // real point.
    const size_t g = k == 0 ? 0 : NearestGroup(graph, routes, done, chain.back());
    done[g] = true;
    std::vector<Vec2> points;
    for (int n : routes[g]) points.push_back(graph.nodes[n]);
    if (!chain.empty()) chain.push_back(PenUpMark());
    for (Vec2 p : Simplify(points)) chain.push_back(p);
  }
  return chain;
}

}  // namespace

ChainResult CoverWithChain(const std::vector<Segment2>& required, const std::vector<Segment2>& travel,
                           std::vector<Vec2>& chain) {
  chain.clear();
  if (required.empty()) return ChainResult::Done;
  LineGraph graph;
  BuildLineGraph(required, travel, graph);
  const std::vector<bool> allowed(graph.edges.size(), true);
  std::vector<std::vector<int>> routes;
  for (Walk& walk : Groups(graph, allowed)) {
    JoinPieces(graph, allowed, walk);
    PairOddNodes(graph, allowed, walk);
    routes.push_back(EulerWalk(graph, walk));
  }
  chain = JoinedRuns(graph, routes);
  return routes.size() == 1 ? ChainResult::Done : ChainResult::Pieces;
}
