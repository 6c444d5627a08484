// SPDX-FileCopyrightText: 2026 The Tessaloom and Cantovar authors
// SPDX-License-Identifier: Zlib
#include "game/world/World.h"
#include "game/world/WorldBuild.h"
#include "tests/game/GameFixture.h"

namespace {

// Each Add helper pre-increments the table's count and writes that slot, so the tables fill from
// index 1, slot 0 is never touched here, and the returned index equals the new count. A test can
// keep that index to read back what BuildWorld set on the record.
class WorldBuildTest : public GameFixture {
 protected:
  // Appends a district whose last cell is (cornerX - 1, cornerZ - 1).
  int AddDistrict(int kind, float cornerX, float cornerZ, int sizeX = 3, int sizeZ = 3) {
    District& d = world.district[++world.districtCount];
    d.kind = kind;
    d.corner = Vector3(cornerX, 0, cornerZ);
    d.sizeX = sizeX;
    d.sizeZ = sizeZ;
    return world.districtCount;
  }
  int AddUnit(float x, float z) {
    Unit& u = world.unit[++world.unitCount];
    u.position = Vector3(x, 0, z);
    ReplaceSmoother(u.conversion);
    ReplaceSmoother(u.waitTimer);
    return world.unitCount;
  }
  int AddLeader(float x, float z) {
    Leader& l = world.leader[++world.leaderCount];
    l.position = Vector3(x, 0, z);
    ReplaceSmoother(l.conversion);
    ReplaceSmoother(l.waitTimer);
    return world.leaderCount;
  }
  int AddWaypoint(float x, float z) {
    world.waypoint[++world.waypointCount].position = Vector3(x, 0, z);
    return world.waypointCount;
  }
  // Place sets the corner and sizes on any record that has them: districts, grounds and buildings.
  // Like AddDistrict, the corner lies one past the last cell, so corner (3, 3) with size 3 covers
  // cells 0..2 on each axis.
  template <class Record>
  static void Place(Record& r, float cornerX, float cornerZ, int sizeX, int sizeZ) {
    r.corner = Vector3(cornerX, 0, cornerZ);
    r.sizeX = sizeX;
    r.sizeZ = sizeZ;
  }
};

TEST_F(WorldBuildTest, OrdinaryDistrictsInARowFormOneZoneWhateverTheirIndices) {
  // Four districts in a row, each touching only its neighbours in the row; the row runs along x
  // or along z and its indices come in the given order.
  struct Case {
    bool alongX;
    int order[4];
  } cases[] = {{true, {1, 3, 2, 4}}, {true, {4, 2, 3, 1}}, {false, {1, 3, 2, 4}}, {false, {4, 2, 3, 1}}};
  for (const Case& c : cases) {
    // The world is global and BuildWorld ran on it in the previous case, so each case starts from
    // a cleared world and clock before it sets the count and places the four districts again.
    ClearWorld();
    gameClock = {};
    world.districtCount = 4;
    for (int k = 0; k < 4; ++k) {
      // Corners 3, 6, 9 and 12 give cells 0..2, 3..5, 6..8 and 9..11, so each district touches
      // only the ones beside it. The indices follow c.order, so index order and order in the row
      // differ.
      float along = 3 + 3 * k;
      Place(world.district[c.order[k]], c.alongX ? along : 3, c.alongX ? 3 : along, 3, 3);
    }
    BuildWorld();
    EXPECT_EQ(world.zoneCount, 1);
    for (int d = 1; d <= 4; ++d) EXPECT_EQ(world.district[d].zone, 1) << d;
    EXPECT_TRUE(world.playing);
  }
}

// The town hall lies between two ordinary districts that would otherwise touch only through it, so
// the result is three zones rather than one.
TEST_F(WorldBuildTest, APublicBuildingIsAZoneOfItsOwnAndSplitsItsNeighbours) {
  AddDistrict(0, 3, 3);
  AddDistrict(districtTownHall, 6, 3);
  AddDistrict(0, 9, 3);
  BuildWorld();
  EXPECT_EQ(world.zoneCount, 3);
  EXPECT_EQ(world.district[1].zone, 1);
  EXPECT_EQ(world.district[2].zone, 2);
  EXPECT_EQ(world.district[3].zone, 3);
  EXPECT_EQ(world.zone[2].kind, districtTownHall);
  EXPECT_EQ(world.zone[3].kind, districtOrdinary);
}

TEST_F(WorldBuildTest, DistrictsTouchingAtACornerAreNeighboursButAGapSeparates) {
  AddDistrict(0, 6, 6);   // cells 3..5 x 3..5
  AddDistrict(0, 3, 3);   // cells 0..2 x 0..2: shares the corner point (3, 3)
  AddDistrict(0, 3, 9);   // cells 0..2 x 6..8: shares the corner point (3, 6)
  AddDistrict(0, 10, 3);  // cells 7..9 x 0..2: one free column from the first
  BuildWorld();
  EXPECT_EQ(world.district[1].zone, 1);
  EXPECT_EQ(world.district[2].zone, 1);
  EXPECT_EQ(world.district[3].zone, 1);
  EXPECT_EQ(world.district[4].zone, 2);
  EXPECT_EQ(world.zoneCount, 2);
}

// The centre comes from district 2, the higher index. Its corner (6, 4) less 3 / 2 = 1 in whole
// cells gives (5, 3); district 1 would have given (2, 2).
TEST_F(WorldBuildTest, TheHighestIndexDistrictGivesItsZoneKindAndCentre) {
  AddDistrict(0, 3, 3);
  AddDistrict(0, 6, 4, 3, 3);
  BuildWorld();
  ASSERT_EQ(world.zoneCount, 1);
  EXPECT_EQ(world.zone[1].centre, Vector3(5, 0, 3));  // corner minus half the size, in whole cells
  EXPECT_EQ(world.zone[1].lock.GetCurrent(), 0);
}

// Units at (1.5, 1.5) and (2, 2) fall in district 1's cells 0..2 and the unit at (8, 1) in the
// castle's cells 7..9. The unit at (50, 50) falls in no district, gets zone 0, and is not counted
// in zone 0's nbunit.
TEST_F(WorldBuildTest, PeopleAndBuildingsTakeTheZoneUnderThem) {
  AddDistrict(0, 3, 3);
  AddDistrict(districtCastle, 10, 3);
  int inside = AddUnit(1.5f, 1.5f);
  int alsoInside = AddUnit(2, 2);
  int inCastle = AddUnit(8, 1);
  int outside = AddUnit(50, 50);
  int leaderInCastle = AddLeader(9, 2);
  world.buildingCount = 2;
  Place(world.building[1], 3, 3, 1, 1);   // centre (2.5, 2.5)
  Place(world.building[2], 30, 30, 2, 2);  // outside every district
  BuildWorld();
  EXPECT_EQ(world.unit[inside].zone, 1);
  EXPECT_EQ(world.unit[alsoInside].zone, 1);
  EXPECT_EQ(world.unit[inCastle].zone, 2);
  EXPECT_EQ(world.unit[outside].zone, 0);
  EXPECT_EQ(world.zone[1].nbunit, 2);
  EXPECT_EQ(world.zone[2].nbunit, 1);
  EXPECT_EQ(world.zone[0].nbunit, 0);
  EXPECT_EQ(world.leader[leaderInCastle].zone, 2);
  EXPECT_EQ(world.building[1].zone, 1);
  EXPECT_EQ(world.building[2].zone, 0);
}

// The ground covers cells 3..4 and the building covers cells 4..5, so (4, 4) is under both and
// reads 101 like the rest of the building. The origin is 2, one cell below the lowest cell, so
// groundGrid[0][0] is the cell (2, 2), which nothing covers.
TEST_F(WorldBuildTest, TheGroundGridHoldsGroundsUnderBuildings) {
  world.groundCount = 1;
  Place(world.ground[1], 5, 5, 2, 2);  // cells 3..4
  world.ground[1].kind = 2;
  world.buildingCount = 1;
  Place(world.building[1], 6, 6, 2, 2);  // cells 4..5, over the ground cell (4, 4)
  BuildGroundGrid();
  EXPECT_EQ(world.groundGridOriginX, 2);
  EXPECT_EQ(world.groundGridOriginZ, 2);
  auto at = [](int x, int z) { return world.groundGrid[z - world.groundGridOriginZ][x - world.groundGridOriginX]; };
  EXPECT_EQ(at(3, 3), 2);
  EXPECT_EQ(at(4, 3), 2);
  EXPECT_EQ(at(4, 4), 101);
  EXPECT_EQ(at(5, 5), 101);
  EXPECT_EQ(at(6, 6), 0);
  EXPECT_EQ(world.groundGrid[0][0], 0);
}

// A stale value in the grid is cleared, so BuildWorld rewrites every cell even when there are no
// districts, and the bounds keep the values shown.
TEST_F(WorldBuildTest, WithoutDistrictsTheZoneGridIsEmpty) {
  world.zoneGrid[5][5] = 3;
  BuildWorld();
  EXPECT_EQ(world.zoneCount, 0);
  EXPECT_EQ(world.zoneGridOriginX, 999);
  EXPECT_EQ(world.zoneGridOriginZ, 999);
  EXPECT_EQ(world.zoneGridMaxX, -1000);
  for (int z = 0; z < gridSize; ++z)
    for (int x = 0; x < gridSize; ++x) ASSERT_EQ(world.zoneGrid[z][x], 0);
}

// The union district covers cells 3..5 by 0..4 and district 1 covers 0..2 by 0..2. The origin -1
// and the maxima 6 and 5 leave one spare cell beyond each side. Reading a cell means indexing [z -
// origin][x - origin], so cell (5, 4) is zoneGrid[5][6].
TEST_F(WorldBuildTest, TheZoneGridMapsCellsToZones) {
  AddDistrict(0, 3, 3);
  AddDistrict(districtUnion, 6, 5, 3, 5);
  BuildWorld();
  EXPECT_EQ(world.zoneGridOriginX, -1);
  EXPECT_EQ(world.zoneGridOriginZ, -1);
  EXPECT_EQ(world.zoneGridMaxX, 6);
  EXPECT_EQ(world.zoneGridMaxZ, 5);
  EXPECT_EQ(world.zoneGrid[1][1], 1);   // cell (0, 0)
  EXPECT_EQ(world.zoneGrid[5][6], 2);   // cell (5, 4)
  EXPECT_EQ(world.zoneGrid[5][1], 0);   // cell (0, 4)
}

// Grounds 3 and 4 have huge or negative sizes. With them, the X origin lands on the value the
// first expectation gives. The second call uses only the first two grounds, which shows the grid
// is rebuilt from the counts on every call: the origin returns to 0, one below ground 1's lowest
// cell.
TEST_F(WorldBuildTest, RectanglesAreKeptOnlyWhereTheyFallInsideTheGrid) {
  world.groundCount = 4;
  Place(world.ground[1], 3, 3, 2, 2);        // origin 0
  Place(world.ground[2], 1100, 3, 200, 1);   // cells 900..1099: cut at x = 1000
  Place(world.ground[3], 2e9f, -2e9f, -5, 2000000000);
  Place(world.ground[4], 5, 5, 2000000000, 1);  // reaches far below: the origin stays within reach
  for (int g = 1; g <= 4; ++g) world.ground[g].kind = 1;
  world.ground[2].kind = 3;
  BuildGroundGrid();
  EXPECT_EQ(world.groundGridOriginX, -(1 << 30) - 1);

  world.groundCount = 2;
  BuildGroundGrid();
  EXPECT_EQ(world.groundGridOriginX, 0);
  // With origin 0, the grid index equals the cell, so ground 2 reads 3 at index 1000 and nothing
  // at 899, below its first cell.
  EXPECT_EQ(world.groundGrid[2][1000], 3);
  EXPECT_EQ(world.groundGrid[2][899], 0);
}

// Waypoint 2 is nearer than waypoint 7, yet the unit and the leader take 7. This shows the highest
// index within reach wins, and waypoint 8 at a squared distance of 0.25 is already out of reach.
// The 5000 ms passed between the clock advances shows up as the leader's lastMoveTime of 5.
TEST_F(WorldBuildTest, FiguresStartOnTheHighestIndexWaypointWithinReach) {
  for (int w = 1; w <= 6; ++w) AddWaypoint(50, 50);
  world.waypoint[2].position = Vector3(10.3f, 0, 10);  // squared distance 0.09
  int seven = AddWaypoint(10, 10.4f);            // squared distance 0.16
  AddWaypoint(10, 10.5f);                        // 0.25: too far
  int u = AddUnit(10, 10);
  int l = AddLeader(10, 10);
  int far = AddUnit(20, 20);
  // A figure whose waypoint is already set keeps it, and a figure with no waypoint in reach stays
  // at 0.
  int onRoute = AddUnit(10, 10);
  world.unit[onRoute].waypoint = 3;
  gameClock.Advance(1);
  PassGameTime(5000);
  gameClock.Advance(1);

  BuildWorld();
  EXPECT_EQ(world.unit[u].waypoint, seven);
  EXPECT_EQ(world.unit[u].target, Vector3(10, 0, 10.4f));
  EXPECT_FLOAT_EQ(world.unit[u].step.z, 0.03f);
  EXPECT_FLOAT_EQ(world.unit[u].step.x, 0);
  EXPECT_FLOAT_EQ(world.unit[u].heading, 0);
  EXPECT_EQ(world.leader[l].waypoint, seven);
  EXPECT_EQ(world.leader[l].target, Vector3(10, 0, 10.4f));
  EXPECT_FLOAT_EQ(world.leader[l].direction.z, 1);
  EXPECT_FLOAT_EQ(world.leader[l].lastMoveTime, 5);
  EXPECT_EQ(world.unit[far].waypoint, 0);
  EXPECT_EQ(world.unit[onRoute].waypoint, 3);
}

// The districts lie five apart, so none touch and each would form its own zone. Zone 20 is the
// last one given out, and districts 21..25 get zone 0. The unit in district 25 then lands in no
// zone, zone 0 stays empty and of no kind, and exactly one report is recorded.
TEST_F(WorldBuildTest, MoreZonesThanTheTableHoldsLeaveTheRestInNoZone) {
  ReportRecorder recorder;
  for (int i = 0; i < 25; ++i) AddDistrict(0, 3 + 5 * i, 3);  // apart from each other
  int last = AddUnit(5 * 24 + 1.5f, 1.5f);
  BuildWorld();
  EXPECT_EQ(world.zoneCount, zoneCapacity);
  EXPECT_EQ(world.district[20].zone, 20);
  EXPECT_EQ(world.district[21].zone, 0);
  EXPECT_EQ(world.district[25].zone, 0);
  EXPECT_EQ(world.unit[last].zone, 0);
  EXPECT_EQ(world.zone[0].nbunit, 0);
  EXPECT_EQ(world.zone[0].kind, 0);
  EXPECT_EQ(recorder.reports.size(), 1u);
}

// Each small district touches the long one but not the next small one, which is a free cell away.
// Only indices 2..21 join zone 1; indices 22..31 each start a zone, 2 through 11.
TEST_F(WorldBuildTest, ADistrictListsTwentyNeighboursAtMost) {
  AddDistrict(0, 60, 1, 60, 1);  // cells x 0..59 along z = 0
  for (int i = 0; i < 30; ++i) AddDistrict(0, 2 * i + 1, 2, 1, 1);  // x = 2i on z = 1
  BuildWorld();
  // The first twenty join the long district's zone; each later one is reached by nothing.
  EXPECT_EQ(world.district[21].zone, 1);
  EXPECT_EQ(world.district[22].zone, 2);
  EXPECT_EQ(world.district[31].zone, 11);
  EXPECT_EQ(world.zoneCount, 11);
}

// Preset zone numbers survive BuildWorld, and zoneCount rises to the highest of them, 3.
TEST_F(WorldBuildTest, ZonesGivenByASavedGameAreKept) {
  AddDistrict(0, 3, 3);
  AddDistrict(0, 6, 3);
  world.district[1].zone = 3;
  world.district[2].zone = 3;
  BuildWorld();
  EXPECT_EQ(world.zoneCount, 3);
  EXPECT_EQ(world.district[1].zone, 3);
  EXPECT_EQ(world.zone[3].kind, 0);
}

TEST_F(WorldBuildTest, StopGameHaltsPlayAndDropsTheTimeThatPassed) {
  AddDistrict(0, 3, 3);
  int u = AddUnit(1, 1);
  int l = AddLeader(1, 1);
  world.playerCount = 2;
  world.player[2].targetUnit = u;
  world.player[2].targetLeader = l;
  BuildWorld();
  world.unit[u].waypoint = 1;
  world.leader[l].waypoint = 1;
  world.unit[u].waitTimer.Init(10, 0);
  world.unit[u].waitTimer.Advance(1);
  PassGameTime(3000);
  // Before the stop, the unit and the leader are sent to a waypoint and player 2 targets both of
  // them. StopGame clears all four links, while the zones BuildWorld derived stay.
  StopGame();
  EXPECT_FALSE(world.playing);
  EXPECT_EQ(world.unit[u].waypoint, 0);
  EXPECT_EQ(world.leader[l].waypoint, 0);
  EXPECT_EQ(world.player[2].targetUnit, 0);
  EXPECT_EQ(world.player[2].targetLeader, 0);
  PassGameTime(1000);
  world.unit[u].waitTimer.Advance(1);
  EXPECT_FLOAT_EQ(world.unit[u].waitTimer.GetCurrent(), 9);  // the three stopped seconds are dropped
  EXPECT_EQ(world.district[1].zone, 1);  // derived fields stay
}

// After the reset, ownership, conversion, zones, targets and both grids are back to their empty
// state. The zone and ground grid bounds return to 1000 and -1000, while positions and corners are
// kept.
TEST_F(WorldBuildTest, ResetWorldClearsDerivedAndPlayFieldsAndKeepsPlacements) {
  AddDistrict(0, 3, 3);
  int u = AddUnit(1, 1);
  int l = AddLeader(1, 1);
  world.buildingCount = 1;
  Place(world.building[1], 3, 3, 1, 1);
  world.playerCount = 1;
  BuildWorld();
  world.status = statusVictory;
  world.unit[u].owner = world.unit[u].allegiance = 2;
  world.unit[u].conversion.SetCurrent(60);
  world.leader[l].owner = world.leader[l].allegiance = 3;
  world.leader[l].conversion.SetCurrent(70);
  world.leader[l].movingTime = 4;
  world.building[1].owner = 2;
  world.zone[1].owner = 2;
  world.zone[1].lock.SetCurrent(20);
  world.player[1].targetUnit = u;
  world.player[1].movingFrames = 8;

  ResetWorld();
  EXPECT_EQ(world.status, statusRunning);
  EXPECT_EQ(world.zoneCount, 0);
  EXPECT_EQ(world.district[1].zone, 0);
  EXPECT_EQ(world.building[1].zone, 0);
  EXPECT_EQ(world.building[1].owner, 0);
  EXPECT_EQ(world.unit[u].zone, 0);
  EXPECT_EQ(world.unit[u].owner, 0);
  EXPECT_EQ(world.unit[u].allegiance, 0);
  EXPECT_EQ(world.unit[u].conversion.GetCurrent(), 0);
  EXPECT_EQ(world.leader[l].allegiance, 0);
  EXPECT_EQ(world.leader[l].conversion.GetCurrent(), 0);
  EXPECT_EQ(world.leader[l].movingTime, 0);
  EXPECT_EQ(world.zone[1].owner, 0);
  EXPECT_EQ(world.zone[1].lock.GetCurrent(), 0);
  EXPECT_EQ(world.player[1].targetUnit, 0);
  EXPECT_EQ(world.player[1].movingFrames, 0);
  EXPECT_EQ(world.zoneGrid[1][1], 0);
  EXPECT_EQ(world.groundGrid[1][1], 0);
  EXPECT_EQ(world.zoneGridOriginX, 1000);
  EXPECT_EQ(world.groundGridOriginZ, 1000);
  EXPECT_EQ(world.zoneGridMaxZ, -1000);
  EXPECT_EQ(world.unit[u].position, Vector3(1, 0, 1));
  EXPECT_EQ(world.district[1].corner, Vector3(3, 0, 3));
  EXPECT_TRUE(world.playing);  // only StopGame halts play
}

}  // namespace
