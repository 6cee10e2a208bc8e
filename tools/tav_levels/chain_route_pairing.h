// The pairing of a walk's odd nodes at least total retrace: a minimum-cost perfect
// matching on the complete graph of their distances, by Edmonds' blossom method with
// dual variables (Galil's O(n^3) form), so that a view of any size keeps its shortest
// route. Plain standard C++, for the native tool and the web build alike.
#pragma once

#include <utility>
#include <vector>

// Least total cost of pairing the points of a symmetric cost table, leaving up to
// `unpaired` of them out (the ends of an open walk). pairs receives the chosen pairs, each
// (i, j) with i < j. An infinite cost is a pair that cannot be made; when the points
// cannot all be paired without one, the result is infinite and pairs holds what could.
double PairAtLeastCost(const std::vector<std::vector<double>>& cost, int unpaired,
                       std::vector<std::pair<int, int>>& pairs);
