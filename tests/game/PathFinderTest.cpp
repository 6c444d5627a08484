// SPDX-FileCopyrightText: 2026 The Tessaloom and Cantovar authors
// SPDX-License-Identifier: Zlib
#include "game/play/PathFinder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

namespace {

// A square grid drawn in text: '#' closed, 'S' the start, 'T' the target, 'X' a target on a
// closed cell, 'B' both start and target, 'E' where the path must end when that is not the
// target, anything else open.
struct Grid {
  std::vector<std::string> rows;

  int Size() const { return static_cast<int>(rows.size()); }
  char At(Cell c) const { return rows[c.z][c.x]; }
  bool Open(Cell c) const { return At(c) != '#' && At(c) != 'X'; }
  // The first cell holding one of the marks; (-1, -1) when none.
  Cell Find(std::string_view marks) const {
    for (int z = 0; z < Size(); ++z)
      for (int x = 0; x < Size(); ++x)
        if (marks.find(At({x, z})) != std::string_view::npos) return {x, z};
    return {-1, -1};
  }
};

// The cost of a path in straight steps of 10 and diagonal steps of 14; -1 when a step is not to
// an open neighbour or cuts the corner of a closed cell.
int WalkCost(const Grid& grid, Cell from, const std::vector<Cell>& cells) {
  int cost = 0;
  for (Cell c : cells) {
    int dx = c.x - from.x, dz = c.z - from.z;
    if (std::abs(dx) > 1 || std::abs(dz) > 1 || (dx == 0 && dz == 0) || !grid.Open(c)) return -1;
    bool diagonal = dx != 0 && dz != 0;
    if (diagonal && (!grid.Open({from.x + dx, from.z}) || !grid.Open({from.x, from.z + dz}))) return -1;
    cost += diagonal ? 14 : 10;
    from = c;
  }
  return cost;
}

TEST(PathFinderTest, FindsTheShortestWayRoundObstaclesOrTheNearestReachableCell) {
  struct Case {
    const char* name;
    Grid grid;
    bool reached;
    int cost;
  } cases[] = {
      {"open: one diagonal and straight on", {{"S....", ".....", "....T", ".....", "....."}}, true, 48},
      {"a wall between, passed at its end",
       {{"..#..", "..#..", "S.#.T", "..#..", "....."}}, true, 68},
      {"a one-cell gap in the wall",
       {{"..#..", "..#..", "S...T", "..#..", "..#.."}}, true, 40},
      {"a corner that must not be cut",
       {{"S#...", ".T...", ".....", ".....", "....."}}, true, 10 + 10},
      {"two blocks touching at a corner: no squeezing between them",
       {{"S#...", "#T...", ".....", ".....", "....."}}, false, 0},
      {"the target walled in: the nearest reachable cell",
       {{".....", "S..E#", "...#T", "....#", "....."}}, false, 30},
      {"the target on a closed cell", {{"S....", ".....", "...EX", ".....", "....."}}, false, 38},
      // Of the open cells round the closed disc, those four cells across and one along are the
      // nearest (17 in squared distance against 18 three across and three along), though the
      // latter cost less in steps (42 against 44).
      {"the target on a closed cell: the nearest open cell in distance, not in steps",
       {{"...........", "S....#.....", "...#####...", "..#######..", ".E#######..", ".####X####.", "..#######..",
         "..#######..", "...#####...", ".....#.....", "..........."}},
       false, 34},
      {"the target walled in: the nearest reachable cell in distance, not in steps",
       {{"...........", "S....#.....", "...#####...", "..#######..", ".E#######..", ".####T####.", "..#######..",
         "..#######..", "...#####...", ".....#.....", "..........."}},
       false, 34},
      {"start and target the same cell", {{".....", "..B..", ".....", ".....", "....."}}, true, 0},
  };
  PathFinder finder;
  for (const Case& c : cases) {
    const Grid& grid = c.grid;
    Cell from = grid.Find("SB");
    Cell to = grid.Find("TXB");
    Area whole{{0, 0}, {grid.Size() - 1, grid.Size() - 1}};
    FoundPath path = finder.Find([&](Cell cell) { return grid.Open(cell); }, whole, from, to);
    EXPECT_EQ(path.reached, c.reached) << c.name;
    if (!c.reached && grid.Find("E").x < 0) {
      EXPECT_TRUE(path.cells.empty()) << c.name;  // nowhere nearer than the start
      continue;
    }
    EXPECT_EQ(WalkCost(grid, from, path.cells), c.cost) << c.name;
    Cell end = path.cells.empty() ? from : path.cells.back();
    EXPECT_EQ(end, c.reached ? to : grid.Find("E")) << c.name;
  }
}

TEST(PathFinderTest, SearchesOnlyTheCellsOfItsArea) {
  // The wall's one gap is in the bottom row.
  Grid grid{{"..#..", "..#..", "S.#.T", "..#..", "....."}};
  Cell from = grid.Find("S"), to = grid.Find("T");
  struct Case {
    const char* name;
    Area area;
    bool reached;
  } cases[] = {
      {"the whole grid: round the wall's end", {{0, 0}, {4, 4}}, true},
      {"without the bottom row: the wall has no end", {{0, 0}, {4, 3}}, false},
      {"the target outside", {{0, 0}, {3, 4}}, false},
  };
  PathFinder finder;
  for (const Case& c : cases) {
    bool outside = false;
    FoundPath path = finder.Find([&](Cell cell) {
      outside = outside || !c.area.Contains(cell);
      return grid.Open(cell);
    }, c.area, from, to);
    EXPECT_EQ(path.reached, c.reached) << c.name;
    EXPECT_FALSE(outside) << c.name;
    for (Cell cell : path.cells) EXPECT_TRUE(c.area.Contains(cell)) << c.name;
  }
}

TEST(PathFinderTest, TurnsKeepTheCellsWhereThePathChangesDirectionAndItsEnd) {
  struct Case {
    const char* name;
    std::vector<Cell> cells, turns;
  } cases[] = {
      {"empty", {}, {}},
      {"straight", {{1, 0}, {2, 0}, {3, 0}}, {{3, 0}}},
      {"diagonal then straight", {{1, 1}, {2, 2}, {3, 2}, {4, 2}}, {{2, 2}, {4, 2}}},
      {"a turn on the first step", {{0, 1}, {1, 1}}, {{0, 1}, {1, 1}}},
  };
  for (const Case& c : cases) EXPECT_EQ(Turns(c.cells, {0, 0}), c.turns) << c.name;
}

}  // namespace
