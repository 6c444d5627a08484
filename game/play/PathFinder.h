// SPDX-FileCopyrightText: 2026 The Tessaloom and Cantovar authors
// SPDX-License-Identifier: Zlib
// The shortest way between two cells of a rectangle of a grid, walking to the eight neighbours of
// a cell; a diagonal step is taken only when both cells beside it are open, so that a figure never
// cuts the corner of an obstacle.
#pragma once
#include <cstdint>
#include <functional>
#include <vector>

struct Cell {
  int x = 0, z = 0;
  bool operator==(const Cell&) const = default;
};

// The cells from `low` to `high`, both included.
struct Area {
  Cell low, high;

  bool Contains(Cell c) const { return c.x >= low.x && c.x <= high.x && c.z >= low.z && c.z <= high.z; }
  int Width() const { return high.x - low.x + 1; }
  int Height() const { return high.z - low.z + 1; }
};

struct FoundPath {
  // The cells walked through after the start, the last one the end; empty when the start is the
  // end.
  std::vector<Cell> cells;
  // False when the target could not be reached: the path then ends at the reachable cell nearest
  // to it.
  bool reached = false;
};

// Whether a figure may stand on a cell; the finder asks only for cells inside its area.
using CellOpen = std::function<bool(Cell)>;

// Keeps its work tables between searches, so that a search touches only the cells it visits.
class PathFinder {
 public:
  // The shortest way from `from` to `to` over the open cells of `area`; both lie inside it (else
  // the path is empty and not reached). The start cell is left whatever its ground, so that a
  // figure standing on a closed cell can still walk out of it. A closed target is first moved to
  // the open cell nearest to it in straight-line distance (of equal ones, the nearest to the
  // start), so that the search heads for the place the figure can come closest to. When no way
  // leads to that cell, the path ends at the reachable cell nearest to `to` in straight-line
  // distance (of equal ones, the cheapest to reach).
  FoundPath Find(const CellOpen& open, Area area, Cell from, Cell to);

 private:
  // The cells of the area as indices, and back.
  int Index(Cell c) const { return (c.z - area_.low.z) * area_.Width() + (c.x - area_.low.x); }
  Cell CellAt(int i) const { return {area_.low.x + i % area_.Width(), area_.low.z + i / area_.Width()}; }
  // Whether a cell of the area is open, asking `open` once a search for each cell.
  bool Walkable(Cell c);
  Cell NearestOpen(Cell to, Cell from);

  // A cell to look from, by its cost so far plus the estimate to the target.
  struct Open {
    int total;
    int index;
    bool operator>(const Open& other) const { return total > other.total; }
  };
  void Push(Open entry);
  Open Pop();

  const CellOpen* open_ = nullptr;
  Area area_;
  uint32_t search_ = 0;
  std::vector<uint32_t> seen_;   // the search in which a cell was last reached
  std::vector<int> cost_;        // its cost from the start in that search
  std::vector<int> came_;        // the cell it was reached from
  std::vector<uint32_t> asked_;  // the search in which `open` was last asked about a cell
  std::vector<uint8_t> isOpen_;  // its answer then
  std::vector<Open> frontier_;   // a heap, the lowest total first
};

// The cells of a path where it turns, and its last cell: the points a figure walks straight
// between.
std::vector<Cell> Turns(const std::vector<Cell>& cells, Cell from);
