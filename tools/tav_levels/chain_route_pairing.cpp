#include "tools/tav_levels/chain_route_pairing.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

namespace {

// The method is run on whole numbers: its equalities (a tight edge, a blossom's dual at
// zero) must hold exactly, which sums of real distances do not. The costs are scaled so
// that the largest is about 2^40 / n: a pairing is then the least to within a
// thousand-billionth of the largest distance, and no sum of duals comes near 2^63.
using Weight = int64_t;
constexpr Weight ScaleBudget = Weight{1} << 40;

// Sides of a top-level blossom in the search forest: outer (even distance from a free
// root), inner (odd), or not reached in this stage.
constexpr int Outer = 0;
constexpr int Inner = 1;
constexpr int Unreached = -1;

struct Edge {
  int u = 0;
  int v = 0;
  Weight w = 0;  // 0: no edge
};

// Vertices are 1..n, blossoms n+1..2n; 0 stands for none. lab holds twice the dual of
// a vertex, and the dual of a blossom as it stands (the edge slack is then
// lab[u] + lab[v] - 2w, blossoms' duals counted in lab of the vertices' blossoms).
struct Matching {
  int n = 0;
  int used = 0;                            // vertices and blossoms numbered so far
  std::vector<std::vector<Edge>> g;        // between top-level blossoms: the best edge
  std::vector<Weight> lab;
  std::vector<int> match;                  // the vertex at the other end of the matched edge
  std::vector<int> slack;                  // the vertex of the least-slack edge to an outer blossom
  std::vector<int> top;                    // the top-level blossom holding each vertex or blossom
  std::vector<int> parent;                 // the vertex an inner blossom was reached from
  std::vector<int> side;
  std::vector<int> seen;
  int stamp = 0;
  std::vector<std::vector<int>> flower;    // a blossom's sub-blossoms, from its base round
  std::vector<std::vector<int>> holding;   // [b][x]: the sub-blossom of b that holds vertex x
  std::vector<int> queue;
  size_t head = 0;
};

Weight Slack(const Matching& m, const Edge& e) { return m.lab[e.u] + m.lab[e.v] - 2 * e.w; }

void UpdateSlack(Matching& m, int u, int x) {
  if (m.slack[x] == 0 || Slack(m, m.g[u][x]) < Slack(m, m.g[m.slack[x]][x])) m.slack[x] = u;
}

void SetSlack(Matching& m, int x) {
  m.slack[x] = 0;
  for (int u = 1; u <= m.n; ++u)
    if (m.g[u][x].w > 0 && m.top[u] != x && m.side[m.top[u]] == Outer) UpdateSlack(m, u, x);
}

void Push(Matching& m, int x) {
  if (x <= m.n) {
    m.queue.push_back(x);
    return;
  }
  for (int t : m.flower[x]) Push(m, t);
}

void SetTop(Matching& m, int x, int b) {
  m.top[x] = b;
  if (x > m.n)
    for (int t : m.flower[x]) SetTop(m, t, b);
}

// The position of sub-blossom xr round blossom b, counted the way that gives an even
// number of steps from the base (the flower is turned round when needed).
int EvenPosition(Matching& m, int b, int xr) {
  std::vector<int>& f = m.flower[b];
  const int at = static_cast<int>(std::find(f.begin(), f.end(), xr) - f.begin());
  if (at % 2 == 0) return at;
  std::reverse(f.begin() + 1, f.end());
  return static_cast<int>(f.size()) - at;
}

void SetMatch(Matching& m, int u, int v) {
  m.match[u] = m.g[u][v].v;
  if (u <= m.n) return;
  const Edge e = m.g[u][v];
  const int xr = m.holding[u][e.u];
  const int at = EvenPosition(m, u, xr);
  std::vector<int>& f = m.flower[u];
  for (int i = 0; i < at; ++i) SetMatch(m, f[i], f[i ^ 1]);
  SetMatch(m, xr, v);
  std::rotate(f.begin(), f.begin() + at, f.end());
}

// Flips the alternating path from u back to its free root, u now matched to v.
void Augment(Matching& m, int u, int v) {
  for (;;) {
    const int next = m.top[m.match[u]];
    SetMatch(m, u, v);
    if (next == 0) return;
    SetMatch(m, next, m.top[m.parent[next]]);
    u = m.top[m.parent[next]];
    v = next;
  }
}

// The base where the paths from u and v to their roots meet, or 0 on two trees.
int CommonBase(Matching& m, int u, int v) {
  for (++m.stamp; u != 0 || v != 0; std::swap(u, v)) {
    if (u == 0) continue;
    if (m.seen[u] == m.stamp) return u;
    m.seen[u] = m.stamp;
    u = m.top[m.match[u]];
    if (u != 0) u = m.top[m.parent[u]];
  }
  return 0;
}

int FreeBlossomNumber(Matching& m) {
  int b = m.n + 1;
  while (b <= m.used && m.top[b] != 0) ++b;
  if (b > m.used) ++m.used;
  return b;
}

void AddPathToFlower(Matching& m, int b, int from, int base) {
  for (int x = from; x != base;) {
    const int y = m.top[m.match[x]];
    m.flower[b].push_back(x);
    m.flower[b].push_back(y);
    Push(m, y);
    x = m.top[m.parent[y]];
  }
}

// The blossom's edges to the rest: the least-slack one of its sub-blossoms to each.
void GatherBlossomEdges(Matching& m, int b) {
  for (int x = 1; x <= m.used; ++x) m.g[b][x].w = m.g[x][b].w = 0;
  for (int x = 1; x <= m.n; ++x) m.holding[b][x] = 0;
  for (int xs : m.flower[b]) {
    for (int x = 1; x <= m.used; ++x)
      if (m.g[b][x].w == 0 || Slack(m, m.g[xs][x]) < Slack(m, m.g[b][x])) {
        m.g[b][x] = m.g[xs][x];
        m.g[x][b] = m.g[x][xs];
      }
    for (int x = 1; x <= m.n; ++x)
      if (m.holding[xs][x] != 0) m.holding[b][x] = xs;
  }
}

void AddBlossom(Matching& m, int u, int base, int v) {
  const int b = FreeBlossomNumber(m);
  m.lab[b] = 0;
  m.side[b] = Outer;
  m.match[b] = m.match[base];
  m.flower[b].assign(1, base);
  AddPathToFlower(m, b, u, base);
  std::reverse(m.flower[b].begin() + 1, m.flower[b].end());
  AddPathToFlower(m, b, v, base);
  SetTop(m, b, b);
  GatherBlossomEdges(m, b);
  SetSlack(m, b);
}

// An inner blossom whose dual reached zero comes apart: the even path from where it was
// reached to its base stays in the tree, the rest leaves it.
void ExpandBlossom(Matching& m, int b) {
  for (int t : m.flower[b]) SetTop(m, t, t);
  const int xr = m.holding[b][m.g[b][m.parent[b]].u];
  const int at = EvenPosition(m, b, xr);
  const std::vector<int>& f = m.flower[b];
  for (int i = 0; i < at; i += 2) {
    const int xs = f[i], xns = f[i + 1];
    m.parent[xs] = m.g[xns][xs].u;
    m.side[xs] = Inner;
    m.side[xns] = Outer;
    m.slack[xs] = 0;
    SetSlack(m, xns);
    Push(m, xns);
  }
  m.side[xr] = Inner;
  m.parent[xr] = m.parent[b];
  for (size_t i = static_cast<size_t>(at) + 1; i < f.size(); ++i) {
    m.side[f[i]] = Unreached;
    SetSlack(m, f[i]);
  }
  m.top[b] = 0;
}

// A tight edge from an outer blossom: it grows the tree, closes a blossom, or joins two
// trees into an augmenting path (true).
bool OnTightEdge(Matching& m, const Edge& e) {
  const int u = m.top[e.u], v = m.top[e.v];
  if (m.side[v] == Unreached) {
    m.parent[v] = e.u;
    m.side[v] = Inner;
    const int mate = m.top[m.match[v]];
    m.slack[v] = m.slack[mate] = 0;
    m.side[mate] = Outer;
    Push(m, mate);
  } else if (m.side[v] == Outer) {
    const int base = CommonBase(m, u, v);
    if (base == 0) {
      Augment(m, u, v);
      Augment(m, v, u);
      return true;
    }
    AddBlossom(m, u, base, v);
  }
  return false;
}

bool ScanQueue(Matching& m) {
  while (m.head < m.queue.size()) {
    const int u = m.queue[m.head++];
    if (m.side[m.top[u]] == Inner) continue;
    for (int v = 1; v <= m.n; ++v) {
      if (m.g[u][v].w <= 0 || m.top[u] == m.top[v]) continue;
      if (Slack(m, m.g[u][v]) == 0) {
        if (OnTightEdge(m, m.g[u][v])) return true;
      } else {
        UpdateSlack(m, u, m.top[v]);
      }
    }
  }
  return false;
}

// The largest change of the duals that keeps every edge's slack and blossom's dual at or
// above zero.
Weight DualStep(const Matching& m) {
  Weight d = std::numeric_limits<Weight>::max();
  for (int b = m.n + 1; b <= m.used; ++b)
    if (m.top[b] == b && m.side[b] == Inner) d = std::min(d, m.lab[b] / 2);
  for (int x = 1; x <= m.used; ++x) {
    if (m.top[x] != x || m.slack[x] == 0) continue;
    if (m.side[x] == Unreached) d = std::min(d, Slack(m, m.g[m.slack[x]][x]));
    if (m.side[x] == Outer) d = std::min(d, Slack(m, m.g[m.slack[x]][x]) / 2);
  }
  return d;
}

// False when an outer vertex's dual would reach zero: no augmenting path is left.
bool ChangeDuals(Matching& m, Weight d) {
  for (int u = 1; u <= m.n; ++u) {
    const int s = m.side[m.top[u]];
    if (s == Outer && m.lab[u] <= d) return false;
    if (s == Outer) m.lab[u] -= d;
    if (s == Inner) m.lab[u] += d;
  }
  for (int b = m.n + 1; b <= m.used; ++b) {
    if (m.top[b] != b) continue;
    if (m.side[b] == Outer) m.lab[b] += 2 * d;
    if (m.side[b] == Inner) m.lab[b] -= 2 * d;
  }
  return true;
}

bool StartStage(Matching& m) {
  std::fill(m.side.begin(), m.side.end(), Unreached);
  std::fill(m.slack.begin(), m.slack.end(), 0);
  m.queue.clear();
  m.head = 0;
  for (int x = 1; x <= m.used; ++x)
    if (m.top[x] == x && m.match[x] == 0) {
      m.parent[x] = 0;
      m.side[x] = Outer;
      Push(m, x);
    }
  return !m.queue.empty();
}

// One stage: the search forest grown from the free vertices, duals changed, until a path
// augments the matching by one edge (true) or none can.
bool AugmentOnce(Matching& m) {
  if (!StartStage(m)) return false;
  for (;;) {
    if (ScanQueue(m)) return true;
    if (!ChangeDuals(m, DualStep(m))) return false;
    m.queue.clear();
    m.head = 0;
    for (int x = 1; x <= m.used; ++x)
      if (m.top[x] == x && m.slack[x] != 0 && m.top[m.slack[x]] != x && Slack(m, m.g[m.slack[x]][x]) == 0 &&
          OnTightEdge(m, m.g[m.slack[x]][x]))
        return true;
    for (int b = m.n + 1; b <= m.used; ++b)
      if (m.top[b] == b && m.side[b] == Inner && m.lab[b] == 0) ExpandBlossom(m, b);
  }
}

Matching StartMatching(const std::vector<std::vector<Weight>>& weight) {
  Matching m;
  m.n = static_cast<int>(weight.size());
  m.used = m.n;
  const size_t size = 2 * weight.size() + 1;
  m.g.assign(size, std::vector<Edge>(size));
  m.lab.assign(size, 0);
  for (auto* list : {&m.match, &m.slack, &m.top, &m.parent, &m.side, &m.seen}) list->assign(size, 0);
  m.flower.assign(size, {});
  m.holding.assign(size, std::vector<int>(weight.size() + 1, 0));
  Weight largest = 0;
  for (int u = 1; u <= m.n; ++u) {
    m.top[u] = u;
    m.holding[u][u] = u;
    for (int v = 1; v <= m.n; ++v) {
      m.g[u][v] = {u, v, u == v ? 0 : weight[u - 1][v - 1]};
      largest = std::max(largest, m.g[u][v].w);
    }
  }
  for (int u = 1; u <= m.n; ++u) m.lab[u] = largest;
  return m;
}

// The matching of greatest total weight on the graph of the positive weights; mate[i] is
// i's partner, or -1.
std::vector<int> HeaviestMatching(const std::vector<std::vector<Weight>>& weight) {
  Matching m = StartMatching(weight);
  while (AugmentOnce(m)) {
  }
  std::vector<int> mate(weight.size(), -1);
  for (int u = 1; u <= m.n; ++u)
    if (m.match[u] != 0) mate[u - 1] = m.match[u] - 1;
  return mate;
}

double LargestFiniteCost(const std::vector<std::vector<double>>& cost) {
  double largest = 0;
  for (size_t i = 0; i < cost.size(); ++i)
    for (size_t j = i + 1; j < cost.size(); ++j)
      if (std::isfinite(cost[i][j])) largest = std::max(largest, cost[i][j]);
  return largest;
}

// Least cost as greatest weight: every pair weighs the same large amount less its cost,
// so that a pairing of more points always outweighs one of fewer. The points left out are
// paired with stand-ins at no cost; stand-ins may pair among themselves, so that fewer
// points, by twos, may be left out.
std::vector<std::vector<Weight>> PairingWeights(const std::vector<std::vector<double>>& cost, int standIns) {
  const size_t n = cost.size(), total = n + static_cast<size_t>(standIns);
  const Weight top = ScaleBudget / static_cast<Weight>(total);
  const double largest = LargestFiniteCost(cost);
  const double scale = largest > 0 ? static_cast<double>(top) / largest : 0.0;
  const Weight heavy = top * static_cast<Weight>(total / 2 + 1) + 1;
  std::vector<std::vector<Weight>> weight(total, std::vector<Weight>(total, heavy));
  for (size_t i = 0; i < n; ++i)
    for (size_t j = 0; j < n; ++j) {
      const double c = std::max(0.0, cost[i][j]);
      weight[i][j] = std::isfinite(c) ? heavy - std::min<Weight>(top, std::llround(c * scale)) : 0;
    }
  return weight;
}

}  // namespace

double PairAtLeastCost(const std::vector<std::vector<double>>& cost, int unpaired,
                       std::vector<std::pair<int, int>>& pairs) {
  pairs.clear();
  const int n = static_cast<int>(cost.size());
  // Stand-ins of the same parity as the points, so that every point can be matched.
  int standIns = std::clamp(unpaired, 0, n);
  if ((n + standIns) % 2 == 1) --standIns;
  if (standIns < 0) return std::numeric_limits<double>::infinity();
  if (n - standIns <= 0) return 0;
  const std::vector<int> mate = HeaviestMatching(PairingWeights(cost, standIns));
  double total = 0;
  int alone = 0;
  for (int i = 0; i < n; ++i) {
    if (mate[i] < 0) ++alone;
    if (mate[i] > i && mate[i] < n) {
      pairs.push_back({i, mate[i]});
      total += cost[i][mate[i]];
    }
  }
  return alone > 0 ? std::numeric_limits<double>::infinity() : total;
}
