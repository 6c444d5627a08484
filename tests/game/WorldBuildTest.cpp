// SPDX-FileCopyrightText: 2026 The Tessaloom and Cantovar authors
// SPDX-License-Identifier: Zlib
#include "game/world/World.h"
#include "game/world/WorldBuild.h"
#include "tests/game/GameFixture.h"

namespace {

class WorldBuildTest : public GameFixture {
 protected:
  // Appends a district whose last cell is (cornerX - 1, cornerZ - 1).
  int AddDistrict(int kind, float cornerX, float cornerZ, int sizeX = 3, int sizeZ = 3) {
    District& d = district[++districtCount];
    d.kind = kind;
    d.corner = Vector3(cornerX, 0, cornerZ);
    d.sizeX = sizeX;
    d.sizeZ = sizeZ;
    return districtCount;
  }
  int AddUnit(float x, float z) {
    Unit& u = unit[++unitCount];
    u.position = Vector3(x, 0, z);
    ReplaceSmoother(u.conversion);
    ReplaceSmoother(u.waitTimer);
    return unitCount;
  }
  int AddLeader(float x, float z) {
    Leader& l = leader[++leaderCount];
    l.position = Vector3(x, 0, z);
    ReplaceSmoother(l.conversion);
    ReplaceSmoother(l.waitTimer);
    return leaderCount;
  }
  int AddWaypoint(float x, float z) {
    waypoint[++waypointCount].position = Vector3(x, 0, z);
    return waypointCount;
  }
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
    ClearWorld();
    gameClock = TLSMOOTHER::Create();
    districtCount = 4;
    for (int k = 0; k < 4; ++k) {
      float along = 3 + 3 * k;
      Place(district[c.order[k]], c.alongX ? along : 3, c.alongX ? 3 : along, 3, 3);
    }
    BuildWorld();
    EXPECT_EQ(zoneCount, 1);
    for (int d = 1; d <= 4; ++d) EXPECT_EQ(district[d].zone, 1) << d;
    EXPECT_TRUE(playing);
  }
}

TEST_F(WorldBuildTest, APublicBuildingIsAZoneOfItsOwnAndSplitsItsNeighbours) {
  AddDistrict(0, 3, 3);
  AddDistrict(districtTownHall, 6, 3);
  AddDistrict(0, 9, 3);
  BuildWorld();
  EXPECT_EQ(zoneCount, 3);
  EXPECT_EQ(district[1].zone, 1);
  EXPECT_EQ(district[2].zone, 2);
  EXPECT_EQ(district[3].zone, 3);
  EXPECT_EQ(zone[2].kind, districtTownHall);
  EXPECT_EQ(zone[3].kind, districtOrdinary);
}

TEST_F(WorldBuildTest, DistrictsTouchingAtACornerAreNeighboursButAGapSeparates) {
  AddDistrict(0, 6, 6);   // cells 3..5 x 3..5
  AddDistrict(0, 3, 3);   // cells 0..2 x 0..2: shares the corner point (3, 3)
  AddDistrict(0, 3, 9);   // cells 0..2 x 6..8: shares the corner point (3, 6)
  AddDistrict(0, 10, 3);  // cells 7..9 x 0..2: one free column from the first
  BuildWorld();
  EXPECT_EQ(district[1].zone, 1);
  EXPECT_EQ(district[2].zone, 1);
  EXPECT_EQ(district[3].zone, 1);
  EXPECT_EQ(district[4].zone, 2);
  EXPECT_EQ(zoneCount, 2);
}

TEST_F(WorldBuildTest, TheHighestIndexDistrictGivesItsZoneKindAndCentre) {
  AddDistrict(0, 3, 3);
  AddDistrict(0, 6, 4, 3, 3);
  BuildWorld();
  ASSERT_EQ(zoneCount, 1);
  EXPECT_EQ(zone[1].centre, Vector3(5, 0, 3));  // corner minus half the size, in whole cells
  EXPECT_EQ(zone[1].lock->GetCurrent(), 0);
}

TEST_F(WorldBuildTest, PeopleAndBuildingsTakeTheZoneUnderThem) {
  AddDistrict(0, 3, 3);
  AddDistrict(districtCastle, 10, 3);
  int inside = AddUnit(1.5f, 1.5f);
  int alsoInside = AddUnit(2, 2);
  int inCastle = AddUnit(8, 1);
  int outside = AddUnit(50, 50);
  int leaderInCastle = AddLeader(9, 2);
  buildingCount = 2;
  Place(building[1], 3, 3, 1, 1);   // centre (2.5, 2.5)
  Place(building[2], 30, 30, 2, 2);  // outside every district
  BuildWorld();
  EXPECT_EQ(unit[inside].zone, 1);
  EXPECT_EQ(unit[alsoInside].zone, 1);
  EXPECT_EQ(unit[inCastle].zone, 2);
  EXPECT_EQ(unit[outside].zone, 0);
  EXPECT_EQ(zone[1].nbunit, 2);
  EXPECT_EQ(zone[2].nbunit, 1);
  EXPECT_EQ(zone[0].nbunit, 0);
  EXPECT_EQ(leader[leaderInCastle].zone, 2);
  EXPECT_EQ(building[1].zone, 1);
  EXPECT_EQ(building[2].zone, 0);
}

TEST_F(WorldBuildTest, TheGroundGridHoldsGroundsUnderBuildings) {
  groundCount = 1;
  Place(ground[1], 5, 5, 2, 2);  // cells 3..4
  ground[1].kind = 2;
  buildingCount = 1;
  Place(building[1], 6, 6, 2, 2);  // cells 4..5, over the ground cell (4, 4)
  BuildGroundGrid();
  EXPECT_EQ(groundGridOriginX, 2);
  EXPECT_EQ(groundGridOriginZ, 2);
  auto at = [](int x, int z) { return groundGrid[z - groundGridOriginZ][x - groundGridOriginX]; };
  EXPECT_EQ(at(3, 3), 2);
  EXPECT_EQ(at(4, 3), 2);
  EXPECT_EQ(at(4, 4), 101);
  EXPECT_EQ(at(5, 5), 101);
  EXPECT_EQ(at(6, 6), 0);
  EXPECT_EQ(groundGrid[0][0], 0);
}

TEST_F(WorldBuildTest, WithoutDistrictsTheZoneGridIsEmpty) {
  zoneGrid[5][5] = 3;
  BuildWorld();
  EXPECT_EQ(zoneCount, 0);
  EXPECT_EQ(zoneGridOriginX, 999);
  EXPECT_EQ(zoneGridOriginZ, 999);
  EXPECT_EQ(zoneGridMaxX, -1000);
  for (int z = 0; z < gridSize; ++z)
    for (int x = 0; x < gridSize; ++x) ASSERT_EQ(zoneGrid[z][x], 0);
}

TEST_F(WorldBuildTest, TheZoneGridMapsCellsToZones) {
  AddDistrict(0, 3, 3);
  AddDistrict(districtUnion, 6, 5, 3, 5);
  BuildWorld();
  EXPECT_EQ(zoneGridOriginX, -1);
  EXPECT_EQ(zoneGridOriginZ, -1);
  EXPECT_EQ(zoneGridMaxX, 6);
  EXPECT_EQ(zoneGridMaxZ, 5);
  EXPECT_EQ(zoneGrid[1][1], 1);   // cell (0, 0)
  EXPECT_EQ(zoneGrid[5][6], 2);   // cell (5, 4)
  EXPECT_EQ(zoneGrid[5][1], 0);   // cell (0, 4)
}

TEST_F(WorldBuildTest, RectanglesAreKeptOnlyWhereTheyFallInsideTheGrid) {
  groundCount = 4;
  Place(ground[1], 3, 3, 2, 2);        // origin 0
  Place(ground[2], 1100, 3, 200, 1);   // cells 900..1099: cut at x = 1000
  Place(ground[3], 2e9f, -2e9f, -5, 2000000000);
  Place(ground[4], 5, 5, 2000000000, 1);  // reaches far below: the origin stays within reach
  for (int g = 1; g <= 4; ++g) ground[g].kind = 1;
  ground[2].kind = 3;
  BuildGroundGrid();
  EXPECT_EQ(groundGridOriginX, -(1 << 30) - 1);

  groundCount = 2;
  BuildGroundGrid();
  EXPECT_EQ(groundGridOriginX, 0);
  EXPECT_EQ(groundGrid[2][1000], 3);
  EXPECT_EQ(groundGrid[2][899], 0);
}

TEST_F(WorldBuildTest, FiguresStartOnTheHighestIndexWaypointWithinReach) {
  for (int w = 1; w <= 6; ++w) AddWaypoint(50, 50);
  waypoint[2].position = Vector3(10.3f, 0, 10);  // squared distance 0.09
  int seven = AddWaypoint(10, 10.4f);            // squared distance 0.16
  AddWaypoint(10, 10.5f);                        // 0.25: too far
  int u = AddUnit(10, 10);
  int l = AddLeader(10, 10);
  int far = AddUnit(20, 20);
  int onRoute = AddUnit(10, 10);
  unit[onRoute].waypoint = 3;
  gameClock->Advance(1);
  Wait(5000);
  gameClock->Advance(1);

  BuildWorld();
  EXPECT_EQ(unit[u].waypoint, seven);
  EXPECT_EQ(unit[u].target, Vector3(10, 0, 10.4f));
  EXPECT_FLOAT_EQ(unit[u].step.z, 0.03f);
  EXPECT_FLOAT_EQ(unit[u].step.x, 0);
  EXPECT_FLOAT_EQ(unit[u].heading, 0);
  EXPECT_EQ(leader[l].waypoint, seven);
  EXPECT_EQ(leader[l].target, Vector3(10, 0, 10.4f));
  EXPECT_FLOAT_EQ(leader[l].direction.z, 1);
  EXPECT_FLOAT_EQ(leader[l].lastMoveTime, 5);
  EXPECT_EQ(unit[far].waypoint, 0);
  EXPECT_EQ(unit[onRoute].waypoint, 3);
}

TEST_F(WorldBuildTest, MoreZonesThanTheTableHoldsLeaveTheRestInNoZone) {
  ReportRecorder recorder;
  for (int i = 0; i < 25; ++i) AddDistrict(0, 3 + 5 * i, 3);  // apart from each other
  int last = AddUnit(5 * 24 + 1.5f, 1.5f);
  BuildWorld();
  EXPECT_EQ(zoneCount, zoneCapacity);
  EXPECT_EQ(district[20].zone, 20);
  EXPECT_EQ(district[21].zone, 0);
  EXPECT_EQ(district[25].zone, 0);
  EXPECT_EQ(unit[last].zone, 0);
  EXPECT_EQ(zone[0].nbunit, 0);
  EXPECT_EQ(zone[0].kind, 0);
  EXPECT_EQ(recorder.reports.size(), 1u);
}

TEST_F(WorldBuildTest, ADistrictListsTwentyNeighboursAtMost) {
  AddDistrict(0, 60, 1, 60, 1);  // cells x 0..59 along z = 0
  for (int i = 0; i < 30; ++i) AddDistrict(0, 2 * i + 1, 2, 1, 1);  // x = 2i on z = 1
  BuildWorld();
  // The first twenty join the long district's zone; each later one is reached by nothing.
  EXPECT_EQ(district[21].zone, 1);
  EXPECT_EQ(district[22].zone, 2);
  EXPECT_EQ(district[31].zone, 11);
  EXPECT_EQ(zoneCount, 11);
}

TEST_F(WorldBuildTest, ZonesGivenByASavedGameAreKept) {
  AddDistrict(0, 3, 3);
  AddDistrict(0, 6, 3);
  district[1].zone = 3;
  district[2].zone = 3;
  BuildWorld();
  EXPECT_EQ(zoneCount, 3);
  EXPECT_EQ(district[1].zone, 3);
  EXPECT_EQ(zone[3].kind, 0);
  EXPECT_NE(zone[1].lock, nullptr);
}

TEST_F(WorldBuildTest, StopGameHaltsPlayAndDropsTheTimeThatPassed) {
  AddDistrict(0, 3, 3);
  int u = AddUnit(1, 1);
  int l = AddLeader(1, 1);
  playerCount = 2;
  player[2].targetUnit = u;
  player[2].targetLeader = l;
  BuildWorld();
  unit[u].waypoint = 1;
  leader[l].waypoint = 1;
  unit[u].waitTimer->Init(10, 0);
  unit[u].waitTimer->Advance(1);
  Wait(3000);
  StopGame();
  EXPECT_FALSE(playing);
  EXPECT_EQ(unit[u].waypoint, 0);
  EXPECT_EQ(leader[l].waypoint, 0);
  EXPECT_EQ(player[2].targetUnit, 0);
  EXPECT_EQ(player[2].targetLeader, 0);
  Wait(1000);
  unit[u].waitTimer->Advance(1);
  EXPECT_FLOAT_EQ(unit[u].waitTimer->GetCurrent(), 9);  // the three stopped seconds are dropped
  EXPECT_EQ(district[1].zone, 1);  // derived fields stay
}

TEST_F(WorldBuildTest, ResetWorldClearsDerivedAndPlayFieldsAndKeepsPlacements) {
  AddDistrict(0, 3, 3);
  int u = AddUnit(1, 1);
  int l = AddLeader(1, 1);
  buildingCount = 1;
  Place(building[1], 3, 3, 1, 1);
  playerCount = 1;
  BuildWorld();
  status = statusVictory;
  unit[u].owner = unit[u].allegiance = 2;
  unit[u].conversion->SetCurrent(60);
  leader[l].owner = leader[l].allegiance = 3;
  leader[l].conversion->SetCurrent(70);
  leader[l].movingTime = 4;
  building[1].owner = 2;
  zone[1].owner = 2;
  zone[1].lock->SetCurrent(20);
  player[1].targetUnit = u;
  player[1].movingFrames = 8;

  ResetWorld();
  EXPECT_EQ(status, statusRunning);
  EXPECT_EQ(zoneCount, 0);
  EXPECT_EQ(district[1].zone, 0);
  EXPECT_EQ(building[1].zone, 0);
  EXPECT_EQ(building[1].owner, 0);
  EXPECT_EQ(unit[u].zone, 0);
  EXPECT_EQ(unit[u].owner, 0);
  EXPECT_EQ(unit[u].allegiance, 0);
  EXPECT_EQ(unit[u].conversion->GetCurrent(), 0);
  EXPECT_EQ(leader[l].allegiance, 0);
  EXPECT_EQ(leader[l].conversion->GetCurrent(), 0);
  EXPECT_EQ(leader[l].movingTime, 0);
  EXPECT_EQ(zone[1].owner, 0);
  EXPECT_EQ(zone[1].lock->GetCurrent(), 0);
  EXPECT_EQ(player[1].targetUnit, 0);
  EXPECT_EQ(player[1].movingFrames, 0);
  EXPECT_EQ(zoneGrid[1][1], 0);
  EXPECT_EQ(groundGrid[1][1], 0);
  EXPECT_EQ(zoneGridOriginX, 1000);
  EXPECT_EQ(groundGridOriginZ, 1000);
  EXPECT_EQ(zoneGridMaxZ, -1000);
  EXPECT_EQ(unit[u].position, Vector3(1, 0, 1));
  EXPECT_EQ(district[1].corner, Vector3(3, 0, 3));
  EXPECT_TRUE(playing);  // only StopGame halts play
}

}  // namespace
