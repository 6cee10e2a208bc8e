// The covering walks: shortest retrace, separate pieces, travel along other lines.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "tools/tav_levels/chain_route.h"

namespace {

// The length drawn: nothing into or out of a pen-up.
double ChainLength(const std::vector<Vec2>& chain) {
  double total = 0;
  for (size_t k = 1; k < chain.size(); ++k)
    if (!IsPenUpMark(chain[k]) && !IsPenUpMark(chain[k - 1])) total += Length(chain[k] - chain[k - 1]);
  return total;
}

TEST(TavLevelsRoute, PairingFindsTheLeastRetraceNotTheNearestFirst) {
  // Points on a line at 0, 1, 2.1, 3.2: nearest first pairs (0,1) then (2.1,3.2) = 2.1;
  // with two ends left open the best is to pair only the closest pair.
  const double at[4] = {0, 1, 2.1, 3.2};
  std::vector<std::vector<double>> cost(4, std::vector<double>(4));
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 4; ++j) cost[i][j] = std::fabs(at[i] - at[j]);
  std::vector<std::pair<int, int>> pairs;
  EXPECT_NEAR(PairAtLeastCost(cost, 2, pairs), 1.0, 1e-12);
  ASSERT_EQ(pairs.size(), 1u);
  EXPECT_EQ(pairs[0], (std::pair<int, int>{0, 1}));
  // Six points on a ring where taking the nearest pair first costs more.
  const double ring[6] = {0, 1, 1.9, 3.0, 3.8, 5.0};
  std::vector<std::vector<double>> c6(6, std::vector<double>(6));
  for (int i = 0; i < 6; ++i)
    for (int j = 0; j < 6; ++j) c6[i][j] = std::fabs(ring[i] - ring[j]);
  EXPECT_NEAR(PairAtLeastCost(c6, 0, pairs), 1.0 + 1.1 + 1.2, 1e-12);
}

TEST(TavLevelsRoute, AnHShapeIsDrawnWithTheTwoShortestRetraces) {
  // Two uprights and a bar a quarter of the way up: six odd corners, two left as the
  // ends of the walk, the two short lower halves drawn twice.
  const std::vector<Segment2> lines = {{{0, 0}, {0, 4}}, {{4, 0}, {4, 4}}, {{0, 1}, {4, 1}}};
  std::vector<Vec2> chain;
  ASSERT_EQ(CoverWithChain(lines, {}, chain), ChainResult::Done);
  EXPECT_NEAR(ChainLength(chain), 12 + 2, 1e-9);
  // A walk that goes straight through a corner keeps no point there.
  EXPECT_LE(chain.size(), 8u);
}

TEST(TavLevelsRoute, ARectangleWithACrossIsOneWalkWithoutRetrace) {
  const std::vector<Segment2> lines = {{{0, 0}, {6, 0}}, {{6, 0}, {6, 4}}, {{6, 4}, {0, 4}},
                                       {{0, 4}, {0, 0}}, {{3, 0}, {3, 4}}};
  std::vector<Vec2> chain;
  ASSERT_EQ(CoverWithChain(lines, {}, chain), ChainResult::Done);
  EXPECT_NEAR(ChainLength(chain), 24, 1e-9);
  const Vec2 first = chain.front(), last = chain.back();
  EXPECT_NEAR(std::fabs(first.x - 3) + std::fabs(last.x - 3), 0, 1e-9) << "odd corners are the ends";
}

TEST(TavLevelsRoute, SeparatePiecesAreRunsWithThePenLiftedBetween) {
  const std::vector<Segment2> square = {{{0, 0}, {10, 0}}, {{10, 0}, {10, 10}}, {{10, 10}, {0, 10}}, {{0, 10}, {0, 0}}};
  std::vector<Segment2> withIsland = square;
  withIsland.push_back({{4, 4}, {6, 4}});
  std::vector<Vec2> chain;
  ASSERT_EQ(CoverWithChain(withIsland, {}, chain), ChainResult::Pieces);
  // The square closed (5 points), the pen lifted, the island's two ends.
  ASSERT_EQ(chain.size(), 5u + 1 + 2);
  EXPECT_TRUE(IsPenUpMark(chain[5]));
  EXPECT_EQ(std::count_if(chain.begin(), chain.end(), IsPenUpMark), 1);
  EXPECT_NEAR(ChainLength(chain), 40 + 2, 1e-9);
  // Hidden lines touching the outline at both ends: reached along the outline.
  const std::vector<Segment2> hidden = {{{0, 3}, {10, 3}}, {{0, 7}, {10, 7}}};
  ASSERT_EQ(CoverWithChain(hidden, square, chain), ChainResult::Done);
  EXPECT_NEAR(ChainLength(chain), 20 + 4, 1e-9);
  // A hidden line that touches nothing is reached with the pen lifted, never by a stray
  // line.
  const std::vector<Segment2> floating = {{{0, 3}, {10, 3}}, {{4, 5}, {6, 5}}};
  ASSERT_EQ(CoverWithChain(floating, square, chain), ChainResult::Pieces);
  EXPECT_EQ(std::count_if(chain.begin(), chain.end(), IsPenUpMark), 1);
  EXPECT_NEAR(ChainLength(chain), 10 + 2, 1e-9);
}

}  // namespace
