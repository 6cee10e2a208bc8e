// The blossom pairing against the pairing by exhaustive subsets that it replaced, on
// random tables: the same least cost, on points of the plane, on tables with many equal
// costs, and on tables that no distance gives.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>

#include "tools/tav_levels/chain_route_pairing.h"

namespace {

using Table = std::vector<std::vector<double>>;
constexpr double Infinite = std::numeric_limits<double>::infinity();

// The least cost over every subset of the points still to pair (2^n states): exact,
// and slow past twenty points. i is always the lowest point not yet decided.
double PairBySubsets(const Table& cost, int unpaired) {
  const int n = static_cast<int>(cost.size());
  const size_t states = size_t{1} << n;
  const int levels = unpaired + 1;
  std::vector<double> best(states * static_cast<size_t>(levels), Infinite);
  auto at = [levels](size_t mask, int skips) { return mask * static_cast<size_t>(levels) + static_cast<size_t>(skips); };
  for (int skips = 0; skips < levels; ++skips) best[at(states - 1, skips)] = 0;
  for (size_t mask = states - 1; mask-- > 0;) {
    int i = 0;
    while (mask & (size_t{1} << i)) ++i;
    for (int skips = 0; skips < levels; ++skips) {
      double& b = best[at(mask, skips)];
      if (skips + 1 < levels) b = std::min(b, best[at(mask | (size_t{1} << i), skips + 1)]);
      for (int j = i + 1; j < n; ++j)
        if (!(mask & (size_t{1} << j))) b = std::min(b, cost[i][j] + best[at(mask | (size_t{1} << i) | (size_t{1} << j), skips)]);
    }
  }
  return best[at(0, 0)];
}

// Every point in one pair at most, at most `unpaired` left out, and the cost the pairs add up to.
::testing::AssertionResult IsPairing(const Table& cost, int unpaired, const std::vector<std::pair<int, int>>& pairs,
                                     double claimed) {
  std::vector<int> uses(cost.size(), 0);
  double sum = 0;
  for (auto [i, j] : pairs) {
    if (i < 0 || j <= i || j >= static_cast<int>(cost.size())) return ::testing::AssertionFailure() << "bad pair";
    ++uses[i];
    ++uses[j];
    sum += cost[i][j];
  }
  int alone = 0;
  for (int u : uses) {
    if (u > 1) return ::testing::AssertionFailure() << "a point in two pairs";
    alone += u == 0;
  }
  if (alone > unpaired) return ::testing::AssertionFailure() << alone << " points left out";
  if (std::fabs(sum - claimed) > 1e-9 * (1 + std::fabs(sum))) return ::testing::AssertionFailure() << "cost " << claimed << " is not the pairs' " << sum;
  return ::testing::AssertionSuccess();
}

Table PlanePoints(std::mt19937& rng, int n) {
  std::uniform_real_distribution<double> coordinate(0, 200);
  std::vector<std::pair<double, double>> p(static_cast<size_t>(n));
  for (auto& q : p) q = {coordinate(rng), coordinate(rng)};
  Table cost(p.size(), std::vector<double>(p.size(), 0));
  for (size_t i = 0; i < p.size(); ++i)
    for (size_t j = 0; j < p.size(); ++j) cost[i][j] = std::hypot(p[i].first - p[j].first, p[i].second - p[j].second);
  return cost;
}

// Whole costs from 0 to top: many ties, and no triangle inequality.
Table AnyCosts(std::mt19937& rng, int n, int top) {
  std::uniform_int_distribution<int> value(0, top);
  Table cost(static_cast<size_t>(n), std::vector<double>(static_cast<size_t>(n), 0));
  for (int i = 0; i < n; ++i)
    for (int j = i + 1; j < n; ++j) cost[i][j] = cost[j][i] = value(rng);
  return cost;
}

void ExpectLeastCost(const Table& cost, int unpaired, const std::string& what) {
  std::vector<std::pair<int, int>> pairs;
  const double got = PairAtLeastCost(cost, unpaired, pairs);
  const double want = PairBySubsets(cost, unpaired);
  if (want == Infinite) {
    ASSERT_EQ(got, Infinite) << what;
    return;
  }
  ASSERT_NEAR(got, want, 1e-9 * (1 + want)) << what;
  ASSERT_TRUE(IsPairing(cost, unpaired, pairs, got)) << what;
}

TEST(TavLevelsPairing, EqualsTheExhaustivePairingOnRandomTables) {
  std::mt19937 rng(20261222);
  for (int round = 0; round < 400; ++round) {
    const int n = 2 * static_cast<int>(rng() % 8);  // 0 to 14 points: an even number, as odd nodes come
    const std::string what = "round " + std::to_string(round) + ", " + std::to_string(n) + " points";
    ExpectLeastCost(PlanePoints(rng, n), 2, what + " of the plane, two ends");
    ExpectLeastCost(PlanePoints(rng, n), 0, what + " of the plane, closed");
    ExpectLeastCost(AnyCosts(rng, n, 3), 2, what + ", costs 0 to 3");
    ExpectLeastCost(AnyCosts(rng, n, 1000), static_cast<int>(rng() % 4), what + ", costs 0 to 1000");
  }
}

TEST(TavLevelsPairing, OddCountsAndNothingToPair) {
  std::mt19937 rng(7);
  for (int n = 0; n <= 9; ++n)
    for (int unpaired = 0; unpaired <= 3; ++unpaired)
      ExpectLeastCost(PlanePoints(rng, n), unpaired, std::to_string(n) + " points, " + std::to_string(unpaired) + " out");
}

TEST(TavLevelsPairing, PairsThatCannotBeMadeAreAvoidedOrReported) {
  // A square whose diagonals cannot be taken: only the sides pair.
  Table cost = {{0, 1, Infinite, 5}, {1, 0, 5, Infinite}, {Infinite, 5, 0, 1}, {5, Infinite, 1, 0}};
  std::vector<std::pair<int, int>> pairs;
  EXPECT_NEAR(PairAtLeastCost(cost, 0, pairs), 2.0, 1e-12);
  EXPECT_EQ(pairs, (std::vector<std::pair<int, int>>{{0, 1}, {2, 3}}));
  // Two points that cannot meet, and none may be left out.
  const Table apart = {{0, Infinite}, {Infinite, 0}};
  EXPECT_EQ(PairAtLeastCost(apart, 0, pairs), Infinite);
  EXPECT_EQ(PairAtLeastCost(apart, 2, pairs), 0.0);
}

// Views with more odd nodes than the subsets could take: the pairing stays a pairing,
// and no pair swap, the simplest improvement, makes it cheaper.
TEST(TavLevelsPairing, LargeTablesGetAPairingNoSwapImproves) {
  std::mt19937 rng(99);
  for (int n : {40, 80, 120}) {
    const Table cost = PlanePoints(rng, n);
    std::vector<std::pair<int, int>> pairs;
    const double total = PairAtLeastCost(cost, 2, pairs);
    ASSERT_TRUE(IsPairing(cost, 2, pairs, total));
    ASSERT_EQ(pairs.size(), static_cast<size_t>(n / 2 - 1));
    for (size_t a = 0; a < pairs.size(); ++a)
      for (size_t b = a + 1; b < pairs.size(); ++b) {
        const auto [i, j] = pairs[a];
        const auto [k, l] = pairs[b];
        const double now = cost[i][j] + cost[k][l];
        ASSERT_LE(now, cost[i][k] + cost[j][l] + 1e-9);
        ASSERT_LE(now, cost[i][l] + cost[j][k] + 1e-9);
      }
  }
}

}  // namespace
