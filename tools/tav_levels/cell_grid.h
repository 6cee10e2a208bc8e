// A uniform grid over a drawing, each cell listing the items filed in it, so that each
// line is cut only by the lines near it and each point tested only against the faces
// over it: the work grows with the model, not with its square.
#pragma once

#include <algorithm>
#include <cstddef>
#include <vector>

#include "tools/tav_levels/geometry.h"

struct CellGrid {
  Vec2 low;
  double cell = 1;
  int columns = 1, rows = 1;
  std::vector<int> start;  // cell c holds items[start[c] .. start[c + 1])
  std::vector<int> items;

  int Column(double x) const { return std::clamp(static_cast<int>((x - low.x) / cell), 0, columns - 1); }
  int Row(double y) const { return std::clamp(static_cast<int>((y - low.y) / cell), 0, rows - 1); }
  size_t Cell(int r, int c) const { return static_cast<size_t>(r) * columns + c; }
  size_t CellAt(Vec2 p) const { return Cell(Row(p.y), Column(p.x)); }
  template <typename Visit>
  void Cells(Vec2 from, Vec2 to, Visit visit) const {
    for (int r = Row(std::min(from.y, to.y)); r <= Row(std::max(from.y, to.y)); ++r)
      for (int c = Column(std::min(from.x, to.x)); c <= Column(std::max(from.x, to.x)); ++c) visit(Cell(r, c));
  }
  template <typename Visit>
  void Near(Vec2 from, Vec2 to, Visit visit) const {
    Cells(from, to, [&](size_t at) {
      for (int k = start[at]; k < start[at + 1]; ++k) visit(items[k]);
    });
  }
};

// Fills the grid in two passes, counts then places, so that no cell grows by itself and
// each cell keeps its items in the order given. cellsOf(i, visit) visits item i's cells.
template <typename CellsOf>
void FileItems(CellGrid& grid, size_t count, CellsOf cellsOf) {
  grid.start.assign(static_cast<size_t>(grid.columns) * grid.rows + 1, 0);
  for (size_t i = 0; i < count; ++i) cellsOf(i, [&](size_t cell) { ++grid.start[cell + 1]; });
  for (size_t c = 1; c < grid.start.size(); ++c) grid.start[c] += grid.start[c - 1];
  grid.items.resize(static_cast<size_t>(grid.start.back()));
  std::vector<int> fill(grid.start.begin(), grid.start.end() - 1);
  for (size_t i = 0; i < count; ++i)
    cellsOf(i, [&](size_t cell) { grid.items[static_cast<size_t>(fill[cell]++)] = static_cast<int>(i); });
}
