// SPDX-FileCopyrightText: 2026 The Tessaloom and Cantovar authors
// SPDX-License-Identifier: Zlib
#include "game/play/PathFinder.h"

#include <algorithm>
#include <cstdlib>
#include <queue>

namespace {

// Costs of a straight and a diagonal step, in integers so that equal paths compare equal.
constexpr int straightCost = 10;
constexpr int diagonalCost = 14;

// The cost of the shortest walk between two cells on an empty grid: a lower bound of any path.
int Estimate(Cell a, Cell b) {
  int dx = std::abs(a.x - b.x), dz = std::abs(a.z - b.z);
  return straightCost * std::max(dx, dz) + (diagonalCost - straightCost) * std::min(dx, dz);
}

struct Open {
  int total;  // cost so far plus the estimate to the target
  int index;
  bool operator>(const Open& other) const { return total > other.total; }
};

}  // namespace

FoundPath PathFinder::Find(const CellOpen& open, int size, Cell from, Cell to) {
  auto inside = [size](Cell c) { return c.x >= 0 && c.x < size && c.z >= 0 && c.z < size; };
  auto walkable = [&](Cell c) { return inside(c) && open(c); };
  if (size != size_ || search_ == UINT32_MAX) {
    size_ = size;
    search_ = 0;
    seen_.assign(static_cast<size_t>(size) * size, 0);
    cost_.assign(seen_.size(), 0);
    came_.assign(seen_.size(), -1);
  }
  ++search_;
  auto index = [size](Cell c) { return c.z * size + c.x; };
  auto cell = [size](int i) { return Cell{i % size, i / size}; };

  FoundPath result;
  if (!inside(from)) return result;
  std::priority_queue<Open, std::vector<Open>, std::greater<>> frontier;
  int start = index(from);
  seen_[start] = search_;
  cost_[start] = 0;
  came_[start] = -1;
  frontier.push({Estimate(from, to), start});
  int best = start;  // the visited cell nearest the target, the nearer to the start on a tie
  while (!frontier.empty()) {
    Open top = frontier.top();
    frontier.pop();
    Cell c = cell(top.index);
    if (top.total > cost_[top.index] + Estimate(c, to)) continue;  // an outdated entry
    int here = Estimate(c, to), bestSoFar = Estimate(cell(best), to);
    if (here < bestSoFar || (here == bestSoFar && cost_[top.index] < cost_[best])) best = top.index;
    if (c == to) break;
    for (int dz = -1; dz <= 1; ++dz) {
      for (int dx = -1; dx <= 1; ++dx) {
        if (dx == 0 && dz == 0) continue;
        Cell next{c.x + dx, c.z + dz};
        if (!walkable(next)) continue;
        bool diagonal = dx != 0 && dz != 0;
        if (diagonal && (!walkable({c.x + dx, c.z}) || !walkable({c.x, c.z + dz}))) continue;
        int cost = cost_[top.index] + (diagonal ? diagonalCost : straightCost);
        int n = index(next);
        if (seen_[n] == search_ && cost_[n] <= cost) continue;
        seen_[n] = search_;
        cost_[n] = cost;
        came_[n] = top.index;
        frontier.push({cost + Estimate(next, to), n});
      }
    }
  }
  result.reached = cell(best) == to;
  for (int i = best; i != start; i = came_[i]) result.cells.push_back(cell(i));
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
