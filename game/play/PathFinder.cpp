// SPDX-FileCopyrightText: 2026 The Tessaloom and Cantovar authors
// SPDX-License-Identifier: Zlib
#include "game/play/PathFinder.h"

#include <algorithm>
#include <cstdlib>
#include <functional>

namespace {

// Costs of a straight and a diagonal step, in integers so that equal paths compare equal.
constexpr int straightCost = 10;
constexpr int diagonalCost = 14;

// The cost of the shortest walk between two cells on an empty grid: a lower bound of any path.
int Estimate(Cell a, Cell b) {
  int dx = std::abs(a.x - b.x), dz = std::abs(a.z - b.z);
  return straightCost * std::max(dx, dz) + (diagonalCost - straightCost) * std::min(dx, dz);
}

int SquaredDistance(Cell a, Cell b) { return (a.x - b.x) * (a.x - b.x) + (a.z - b.z) * (a.z - b.z); }

}  // namespace

void PathFinder::Push(Open entry) {
  frontier_.push_back(entry);
  std::push_heap(frontier_.begin(), frontier_.end(), std::greater<>());
}

PathFinder::Open PathFinder::Pop() {
  std::pop_heap(frontier_.begin(), frontier_.end(), std::greater<>());
  Open top = frontier_.back();
  frontier_.pop_back();
  return top;
}

inline bool PathFinder::Walkable(Cell c) {
  if (!area_.Contains(c)) return false;
  int i = Index(c);
  if (asked_[i] != search_) {
    asked_[i] = search_;
    isOpen_[i] = (*open_)(c);
  }
  return isOpen_[i] != 0;
}

// Looks round `to` in growing squares until no cell farther out can be nearer than the nearest
// open one found; `from` when no cell of the area is open.
Cell PathFinder::NearestOpen(Cell to, Cell from) {
  Cell nearest = from;
  int nearestDistance = -1, nearestFromStart = 0;
  int farthest = std::max({to.x - area_.low.x, area_.high.x - to.x, to.z - area_.low.z, area_.high.z - to.z});
  for (int r = 1; r <= farthest && (nearestDistance < 0 || r * r <= nearestDistance); ++r) {
    for (int dz = -r; dz <= r; ++dz) {
      // The rows at the square's top and bottom whole, the others at their two ends.
      int step = dz == -r || dz == r ? 1 : 2 * r;
      for (int dx = -r; dx <= r; dx += step) {
        Cell c{to.x + dx, to.z + dz};
        if (!Walkable(c)) continue;
        int distance = dx * dx + dz * dz, fromStart = SquaredDistance(c, from);
        if (nearestDistance >= 0 && (distance > nearestDistance || (distance == nearestDistance && fromStart >= nearestFromStart))) continue;
        nearest = c;
        nearestDistance = distance;
        nearestFromStart = fromStart;
      }
    }
  }
  return nearest;
}

FoundPath PathFinder::Find(const CellOpen& open, Area area, Cell from, Cell to) {
  FoundPath result;
  if (!area.Contains(from) || !area.Contains(to)) return result;
  open_ = &open;
  area_ = area;
  size_t cells = static_cast<size_t>(area.Width()) * static_cast<size_t>(area.Height());
  if (cells > seen_.size() || search_ == UINT32_MAX) {
    search_ = 0;
    seen_.assign(cells, 0);
    cost_.assign(cells, 0);
    came_.assign(cells, -1);
    asked_.assign(cells, 0);
    isOpen_.assign(cells, 0);
  }
  ++search_;

  Cell goal = to == from || Walkable(to) ? to : NearestOpen(to, from);
  frontier_.clear();
  int start = Index(from);
  seen_[start] = search_;
  cost_[start] = 0;
  came_[start] = -1;
  Push({Estimate(from, goal), start});
  int best = start;  // the visited cell nearest `to`, the cheaper to reach on a tie
  int bestDistance = SquaredDistance(from, to);
  while (!frontier_.empty()) {
    Open top = Pop();
    Cell c = CellAt(top.index);
    if (top.total > cost_[top.index] + Estimate(c, goal)) continue;  // an outdated entry
    if (c == goal) {
      best = top.index;
      break;
    }
    int here = SquaredDistance(c, to);
    if (here < bestDistance || (here == bestDistance && cost_[top.index] < cost_[best])) {
      best = top.index;
      bestDistance = here;
    }
    for (int dz = -1; dz <= 1; ++dz) {
      for (int dx = -1; dx <= 1; ++dx) {
        if (dx == 0 && dz == 0) continue;
        Cell next{c.x + dx, c.z + dz};
        if (!Walkable(next)) continue;
        bool diagonal = dx != 0 && dz != 0;
        if (diagonal && (!Walkable({c.x + dx, c.z}) || !Walkable({c.x, c.z + dz}))) continue;
        int cost = cost_[top.index] + (diagonal ? diagonalCost : straightCost);
        int n = Index(next);
        if (seen_[n] == search_ && cost_[n] <= cost) continue;
        seen_[n] = search_;
        cost_[n] = cost;
        came_[n] = top.index;
        Push({cost + Estimate(next, goal), n});
      }
    }
  }
  result.reached = CellAt(best) == to;
  for (int i = best; i != start; i = came_[i]) result.cells.push_back(CellAt(i));
  std::reverse(result.cells.begin(), result.cells.end());
  return result;
}

std::vector<Cell> Turns(const std::vector<Cell>& cells, Cell from) {
  std::vector<Cell> turns;
  Cell previous = from;
  for (size_t i = 0; i < cells.size(); ++i) {
    bool last = i + 1 == cells.size();
    Cell step{cells[i].x - previous.x, cells[i].z - previous.z};
    if (last || Cell{cells[i + 1].x - cells[i].x, cells[i + 1].z - cells[i].z} != step) turns.push_back(cells[i]);
    previous = cells[i];
  }
  return turns;
}
