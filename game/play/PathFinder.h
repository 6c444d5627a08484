// SPDX-FileCopyrightText: 2026 The Tessaloom and Cantovar authors
// SPDX-License-Identifier: Zlib
// The shortest way between two cells of a square grid, walking to the eight neighbours of a cell;
// a diagonal step is taken only when both cells beside it are open, so that a figure never cuts
// the corner of an obstacle.
#pragma once
#include <cstdint>
#include <functional>
#include <vector>

struct Cell {
  int x = 0, z = 0;
  bool operator==(const Cell&) const = default;
};

struct FoundPath {
  // The cells walked through after the start, the last one the end; empty when the start is the
  // end.
  std::vector<Cell> cells;
  // False when the target could not be reached: the path then ends at the reachable cell nearest
  // to it.
  bool reached = false;
};

// Whether a figure may stand on a cell; the finder asks only for cells inside the grid.
using CellOpen = std::function<bool(Cell)>;

// Keeps its work tables between searches, so that a search touches only the cells it visits.
class PathFinder {
 public:
  // A grid of size x size cells. The start cell is left whatever its ground, so that a figure
  // standing on a closed cell can still walk out of it.
  FoundPath Find(const CellOpen& open, int size, Cell from, Cell to);

 private:
  int size_ = 0;
  uint32_t search_ = 0;
  std::vector<uint32_t> seen_;  // the search in which a cell was last reached
  std::vector<int> cost_;       // its cost from the start in that search
  std::vector<int> came_;       // the cell it was reached from
};

// The cells of a path where it turns, and its last cell: the points a figure walks straight
// between.
std::vector<Cell> Turns(const std::vector<Cell>& cells, Cell from);
