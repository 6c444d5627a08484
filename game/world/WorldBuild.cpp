// SPDX-FileCopyrightText: 2026 The Tessaloom and Cantovar authors
// SPDX-License-Identifier: Zlib
#include "game/world/WorldBuild.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "engine/report/TLReport.h"
#include "game/world/World.h"

namespace {

// The cells a rectangle covers, both ends included. Wide integers keep any corner and size
// from overflowing.
struct Cells {
  int64_t x0, x1, z0, z1;
};

Cells CellsOf(Vector3 corner, int sizeX, int sizeZ) {
  int64_t x = TruncateToInt(corner.x), z = TruncateToInt(corner.z);
  return {x - sizeX, x - 1, z - sizeZ, z - 1};
}

template <class Record>
Cells CellsOf(const Record& r) {
  return CellsOf(r.corner, r.sizeX, r.sizeZ);
}

// A grid origin: one less than the lowest cell, which starts at 1000. Far-off origins are kept
// within 2^30 so that the cell arithmetic of every user stays inside int.
int GridOrigin(int64_t lowest) { return static_cast<int>(std::clamp<int64_t>(lowest, -(1 << 30), 1000) - 1); }

template <class Record>
void LowerToCells(const Record& r, int64_t& lowestX, int64_t& lowestZ) {
  Cells c = CellsOf(r);
  lowestX = std::min(lowestX, c.x0);
  lowestZ = std::min(lowestZ, c.z0);
}

// Writes the value into those cells of the rectangle that fall inside the grid.
void FillCells(Grid& grid, int originX, int originZ, const Cells& c, int value) {
  int64_t x0 = std::max<int64_t>(c.x0 - originX, 0), x1 = std::min<int64_t>(c.x1 - originX, gridSize - 1);
  int64_t z0 = std::max<int64_t>(c.z0 - originZ, 0), z1 = std::min<int64_t>(c.z1 - originZ, gridSize - 1);
  for (int64_t z = z0; z <= z1; ++z)
    for (int64_t x = x0; x <= x1; ++x) grid[z][x] = value;
}

// The waypoint a figure at p starts on: the highest-index one within squared distance 0.2.
int StartingWaypoint(Vector3 p) {
  for (int w = world.waypointCount; w >= 1; --w)
    if (distance2DSquared(p.x, p.z, world.waypoint[w].position.x, world.waypoint[w].position.z) <= 0.2) return w;
  return 0;
}

void AssignStartingWaypoints() {
  for (int i = 1; i <= world.unitCount; ++i) {
    Unit& u = world.unit[i];
    if (u.waypoint != 0) continue;
    int w = StartingWaypoint(u.position);
    if (w == 0) continue;
    u.waypoint = w;
    u.target = Vector3(world.waypoint[w].position.x, 0, world.waypoint[w].position.z);
    u.step = u.target - u.position;
    u.step.normalize();
    u.heading = heading(u.step.x, u.step.z);
    u.step = u.step * 0.03f;
  }
  for (int i = 1; i <= world.leaderCount; ++i) {
    Leader& l = world.leader[i];
    if (l.waypoint != 0) continue;
    int w = StartingWaypoint(l.position);
    if (w == 0) continue;
    l.waypoint = w;
    l.lastMoveTime = gameClock.GetCurrent();
    l.target = Vector3(world.waypoint[w].position.x, 0, world.waypoint[w].position.z);
    l.direction = l.target - l.position;
    l.direction.normalize();
    l.heading = heading(l.direction.x, l.direction.z);
  }
}

// The ordinary districts that share or touch cells with an ordinary district; the list of each
// holds the first 20 found.
constexpr int neighbourCapacity = 20;
struct Neighbours {
  int count;
  int index[neighbourCapacity];

  void Add(int e) {
    if (count == neighbourCapacity || std::find(index, index + count, e) != index + count) return;
    index[count++] = e;
  }
};

void FindNeighbours(Neighbours* neighbours) {
  for (int d = 1; d <= world.districtCount; ++d) {
    if (world.district[d].kind != districtOrdinary) continue;
    // The district's own cells and the ring around them, corners included.
    Cells c = CellsOf(world.district[d]);
    for (int64_t x = c.x0 - 1; x <= c.x1 + 1; ++x)
      for (int64_t z = c.z0 - 1; z <= c.z1 + 1; ++z) {
        int e = DistrictAt(x + 0.5f, z + 0.5f);
        if (e != 0 && e != d && world.district[e].kind == districtOrdinary) neighbours[d].Add(e);
      }
  }
}

// Gives zone ids 1, 2, ... to the districts still without one: each new zone starts at the
// lowest-index such district and spreads through the neighbour lists. Districts beyond the
// zone table's capacity stay in no zone.
void GroupIntoZones(const Neighbours* neighbours) {
  bool expanded[districtCapacity + 1] = {};
  for (int w = 1;; ++w) {
    int seed = 1;
    while (seed <= world.districtCount && world.district[seed].zone != 0) ++seed;
    if (seed > world.districtCount) return;
    if (w > zoneCapacity) {
      TL_REPORT(0, "zones > zoneCapacity",
                "[Cantovar] The districts form more zones than the zone table holds: the others "
                "belong to no zone");
      return;
    }
    world.district[seed].zone = w;
    for (bool changed = true; changed;) {
      changed = false;
      for (int t = 1; t <= world.districtCount; ++t) {
        if (world.district[t].zone == 0 || expanded[t]) continue;
        for (int k = 0; k < neighbours[t].count; ++k) {
          District& e = world.district[neighbours[t].index[k]];
          if (e.zone != 0) continue;
          e.zone = w;
          changed = true;
        }
        expanded[t] = true;
      }
    }
  }
}

void MakeZones() {
  Neighbours neighbours[districtCapacity + 1] = {};
  FindNeighbours(neighbours);
  GroupIntoZones(neighbours);
  world.zoneCount = 0;
  for (int d = 1; d <= world.districtCount; ++d) world.zoneCount = std::max(world.zoneCount, world.district[d].zone);
}

void DescribeZones() {
  for (int z = 1; z <= world.zoneCount; ++z) {
    ReplaceSmoother(world.zone[z].lock);
    world.zone[z].nbunit = 0;
  }
  // The highest-index district of a zone decides its kind and centre.
  for (int d = 1; d <= world.districtCount; ++d) {
    const District& from = world.district[d];
    if (from.zone == 0) continue;
    world.zone[from.zone].kind = from.kind;
    world.zone[from.zone].centre =
        Vector3(from.corner.x - from.sizeX / 2, 0, from.corner.z - from.sizeZ / 2);
  }
}

// Units, leaders and buildings take the zone of the district under them (under a building's
// centre); outside every district they keep the zone they had.
void PlaceInZones() {
  for (int i = 1; i <= world.unitCount; ++i) {
    Unit& u = world.unit[i];
    int d = DistrictAt(u.position.x, u.position.z);
    if (d == 0) continue;
    u.zone = world.district[d].zone;
    if (u.zone != 0) world.zone[u.zone].nbunit += 1;
  }
  for (int i = 1; i <= world.leaderCount; ++i) {
    Leader& l = world.leader[i];
    int d = DistrictAt(l.position.x, l.position.z);
    if (d != 0) l.zone = world.district[d].zone;
  }
  for (int i = 1; i <= world.buildingCount; ++i) {
    Building& b = world.building[i];
    int d = DistrictAt(b.corner.x - b.sizeX / 2.0f, b.corner.z - b.sizeZ / 2.0f);
    if (d != 0) b.zone = world.district[d].zone;
  }
}

void ClearGrids() {
  world.groundGrid.Clear();
  world.zoneGrid.Clear();
  world.groundGridOriginX = world.groundGridOriginZ = world.zoneGridOriginX = world.zoneGridOriginZ = 1000;
  world.zoneGridMaxX = world.zoneGridMaxZ = -1000;
}

}  // namespace

void BuildGroundGrid() {
  int64_t lowestX = 1000, lowestZ = 1000;
  for (int i = 1; i <= world.buildingCount; ++i) LowerToCells(world.building[i], lowestX, lowestZ);
  for (int i = 1; i <= world.groundCount; ++i) LowerToCells(world.ground[i], lowestX, lowestZ);
  world.groundGridOriginX = GridOrigin(lowestX);
  world.groundGridOriginZ = GridOrigin(lowestZ);
  world.groundGrid.Clear();
  // Buildings come last and win over the ground beneath them.
  for (int i = 1; i <= world.groundCount; ++i)
    FillCells(world.groundGrid, world.groundGridOriginX, world.groundGridOriginZ, CellsOf(world.ground[i]), world.ground[i].kind);
  for (int i = 1; i <= world.buildingCount; ++i)
    FillCells(world.groundGrid, world.groundGridOriginX, world.groundGridOriginZ, CellsOf(world.building[i]), 100 + i);
}

void BuildZoneGrid() {
  int64_t lowestX = 1000, lowestZ = 1000;
  world.zoneGridMaxX = world.zoneGridMaxZ = -1000;
  for (int i = 1; i <= world.districtCount; ++i) {
    LowerToCells(world.district[i], lowestX, lowestZ);
    world.zoneGridMaxX = std::max(world.zoneGridMaxX, TruncateToInt(world.district[i].corner.x));
    world.zoneGridMaxZ = std::max(world.zoneGridMaxZ, TruncateToInt(world.district[i].corner.z));
  }
  world.zoneGridOriginX = GridOrigin(lowestX);
  world.zoneGridOriginZ = GridOrigin(lowestZ);
  world.zoneGrid.Clear();
  for (int i = 1; i <= world.districtCount; ++i)
    FillCells(world.zoneGrid, world.zoneGridOriginX, world.zoneGridOriginZ, CellsOf(world.district[i]), world.district[i].zone);
}

void BuildWorld() {
  ++world.builds;
  world.playing = true;
  world.status = statusRunning;
  world.paused = false;
  HoldWorldTimers();

  BuildGroundGrid();
  AssignStartingWaypoints();
  MakeZones();
  BuildZoneGrid();
  DescribeZones();
  PlaceInZones();
}

void StopGame() {
  world.playing = false;
  for (int i = 1; i <= world.unitCount; ++i) {
    world.unit[i].waypoint = 0;
    world.unit[i].conversion.Advance(0);
    world.unit[i].waitTimer.Advance(0);
  }
  for (int i = 1; i <= world.leaderCount; ++i) {
    world.leader[i].waypoint = 0;
    world.leader[i].conversion.Advance(0);
    world.leader[i].waitTimer.Advance(0);
  }
  for (int z = 1; z <= world.zoneCount; ++z) world.zone[z].lock.Advance(0);
  for (int p = 1; p <= playerCapacity; ++p) world.player[p].targetUnit = world.player[p].targetLeader = 0;
  gameClock.Advance(0);
}

void ResetWorld() {
  ++world.builds;
  world.status = statusRunning;
  world.paused = false;
  ClearGrids();
  for (int i = 1; i <= world.districtCount; ++i) world.district[i].zone = 0;
  for (int i = 1; i <= world.buildingCount; ++i) world.building[i].zone = world.building[i].owner = 0;
  for (int i = 1; i <= world.unitCount; ++i) {
    Unit& u = world.unit[i];
    u.zone = u.owner = u.allegiance = 0;
    u.conversion.Init(0, 0);
  }
  for (int i = 1; i <= world.leaderCount; ++i) {
    Leader& l = world.leader[i];
    l.zone = l.owner = l.allegiance = 0;
    l.conversion.Init(0, 0);
    l.movingTime = l.movingFrames = 0;
  }
  for (int p = 1; p <= world.playerCount; ++p) {
    Player& q = world.player[p];
    q.targetUnit = q.targetLeader = 0;
    q.movingTime = q.movingFrames = 0;
  }
  for (int z = 1; z <= world.zoneCount; ++z) {
    world.zone[z].owner = 0;
    world.zone[z].lock.Init(0, 0);
  }
  world.zoneCount = 0;
}
