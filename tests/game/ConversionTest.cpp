// SPDX-FileCopyrightText: 2026 The Tessaloom and Cantovar authors
// SPDX-License-Identifier: Zlib
#include <cmath>
#include <vector>

#include "engine/debugmenu/TLDebugMenu.h"
#include "game/play/ComputerPlayers.h"
#include "game/play/Conversion.h"
#include "game/world/SaveLoad.h"
#include "game/world/Settings.h"
#include "game/world/WorldBuild.h"
#include "tests/game/PlayFixture.h"

namespace {

using ConversionTest = PlayFixture;

TEST_F(ConversionTest, RatesFollowAffinityShareBonusAndScale) {
  // A worker converting a chairman outside every zone, without bonus: 0.5 x 0.25 x 1 x 1 x 50.
  AddPlayer(5, 5);
  int chairman = AddUnit(classChairman, 6, 5);
  BuildWorld();
  Frame(1000);
  EXPECT_FLOAT_EQ(conversion.unitConversionRate, 6.25f);
  EXPECT_FLOAT_EQ(world.unit[chairman].conversion.GetCurrent(), 6.25f);
  EXPECT_EQ(world.unit[chairman].owner, 1);
  EXPECT_EQ(world.unit[chairman].allegiance, 0);

  // A worker converting a worker in a zone half committed to it, owning one union zone:
  // (0.5 + 0.5) x 2.0 x 1.0 x 1.5 x 50.
  ClearPlay();
  AddPlayer(9, 8.5f);
  AddDistrict(districtOrdinary, 10, 10);
  int unionDistrict = AddDistrict(districtUnion, 20, 20);
  int won = AddUnit(classWorker, 8, 8);
  int worker = AddUnit(classWorker, 8.5f, 8.5f);
  BuildWorld();
  Commit(world.unit[won], 1);
  Own(world.district[unionDistrict].zone, 1);
  Frame(200);
  EXPECT_FLOAT_EQ(world.player[1].bonus[classWorker], 1.5f);
  EXPECT_FLOAT_EQ(conversion.unitConversionRate, 150);
  EXPECT_NEAR(world.unit[worker].conversion.GetCurrent(), 30, 1e-4);
}

// Hard makes the computer players win people over twice as fast as the rules give them.
TEST_F(ConversionTest, AtHardAComputerPlayerConvertsTwiceAsFast) {
  struct Case {
    const char* difficulty;
    float strength;
  } cases[] = {{"classic", 1}, {"hard", 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.difficulty);
    ClearPlay();
    SetSetting("Difficulty", c.difficulty);
    AddPlayer(5, 5, true);  // a worker; a chairman outside every zone: 0.5 x 0.25 x 1 x 1 x 50
    int chairman = AddUnit(classChairman, 6, 5);
    BuildWorld();
    ASSERT_TRUE(PlayUntil([&] { return world.unit[chairman].conversion.GetCurrent() > 0; }));
    EXPECT_FLOAT_EQ(conversion.unitConversionRate, 6.25f * c.strength);
  }
}

TEST_F(ConversionTest, ALeaderRateKeepsTheAffinitysShareBelowAHundred) {
  // A worker converting an employee leader: 85 / 100 x 0.5 x 1 x 50, where whole numbers would
  // give 85 / 100 = 0 and a leader no player could ever win.
  AddPlayer(5, 5);
  int employee = AddLeader(classEmployee, 5.5f, 5);
  BuildWorld();
  Frame(1000);
  EXPECT_FLOAT_EQ(conversion.leaderConversionRate, 21.25f);
  EXPECT_FLOAT_EQ(world.leader[employee].conversion.GetCurrent(), 21.25f);
  EXPECT_EQ(world.leader[employee].owner, 1);
}

TEST_F(ConversionTest, EachConverterReachesExactlyItsRange) {
  enum Converter { playerOnUnit, leaderOnUnit, playerOnLeader };
  struct Case {
    Converter converter;
    float dx, dz;
    bool converts;
  } cases[] = {
      {playerOnUnit, 1, 1, true},         {playerOnUnit, 1, 1.005f, false},
      {leaderOnUnit, 1, 0, true},         {leaderOnUnit, 1, 0.1f, false},
      {playerOnLeader, 0.5f, 0.5f, true}, {playerOnLeader, 0.5f, 0.6f, false},
  };
  for (const Case& c : cases) {
    ClearPlay();
    const float x = 20, z = 20;
    AddPlayer(c.converter == leaderOnUnit ? 90 : x + c.dx, c.converter == leaderOnUnit ? 90 : z + c.dz);
    AddPlayer(70, 70);
    Smoother* gauge;
    if (c.converter == playerOnLeader) {
      gauge = &world.leader[AddLeader(classWorker, x, z)].conversion;
    } else {
      gauge = &world.unit[AddUnit(classWorker, x, z)].conversion;
      if (c.converter == leaderOnUnit) Commit(world.leader[AddLeader(classWorker, x + c.dx, z + c.dz)], 2);
    }
    BuildWorld();
    Frame(1000);
    EXPECT_EQ(gauge->GetCurrent() > 0, c.converts) << c.converter << " at " << c.dx << ", " << c.dz;
  }
}

TEST_F(ConversionTest, AmongEquallyNearPlayersTheHigherIndexConverts) {
  AddPlayer(90, 90);
  AddPlayer(19, 20);
  AddPlayer(21, 20);
  int u = AddUnit(classEmployee, 20, 20);
  AddPlayer(19.5f, 40);
  AddPlayer(20.5f, 40);
  int l = AddLeader(classEmployee, 20, 40);
  BuildWorld();
  Frame(100);
  EXPECT_EQ(world.unit[u].owner, 3);
  EXPECT_EQ(world.leader[l].owner, 5);
}

TEST_F(ConversionTest, AUnitTurnedFromOnePlayerToAnotherLosesThenWinsItsZone) {
  AddPlayer(90, 90);
  AddPlayer(80, 80);
  AddPlayer(7.5f, 8.5f);
  AddDistrict(districtOrdinary, 10, 10);  // cells 7..9
  int first = AddUnit(classEmployee, 7.5f, 7.5f);
  int second = AddUnit(classEmployee, 9.5f, 9.5f);
  Building& b = world.building[++world.buildingCount];
  b.corner = Vector3(10, 0, 10);
  b.sizeX = b.sizeZ = 1;
  BuildWorld();
  Commit(world.unit[first], 2);
  Commit(world.unit[second], 2);
  Own(1, 2);
  ASSERT_EQ(b.owner, 2);

  // The gauge falls from 100 to 0: the unit leans to player 3, uncommitted, and the zone is lost.
  Frame(1000);
  EXPECT_FLOAT_EQ(world.unit[first].conversion.GetCurrent(), 65);  // 0.5 x 1.4 x 1 x 1 x 50 = 35 a second
  EXPECT_EQ(world.unit[first].owner, 2);
  EXPECT_EQ(world.unit[first].allegiance, 2);
  ASSERT_TRUE(PlayUntil([&] { return world.unit[first].owner == 3; }));
  EXPECT_EQ(world.unit[first].allegiance, 0);
  EXPECT_EQ(world.zone[1].owner, 0);
  EXPECT_EQ(b.owner, 0);

  // The gauge rises again; at 100 the unit commits, but its zone still holds a unit of player 2.
  ASSERT_TRUE(PlayUntil([&] { return world.unit[first].allegiance == 3; }));
  EXPECT_EQ(world.unit[first].conversion.GetCurrent(), 100);
  EXPECT_EQ(world.zone[1].owner, 0);

  // Player 3 wins the other unit too: the zone is its own, locked for 30 seconds.
  world.player[3].position = world.player[3].target = Vector3(9.5f, 0, 8.5f);
  ASSERT_TRUE(PlayUntil([&] { return world.unit[second].allegiance == 3; }));
  EXPECT_EQ(world.zone[1].owner, 3);
  EXPECT_EQ(b.owner, 3);
  EXPECT_EQ(world.zone[1].lock.GetCurrent(), captureLock);

  // Player 3 leaves; player 2 stands by the unit but cannot touch it while the lock lasts.
  world.player[3].position = world.player[3].target = Vector3(50, 0, 50);
  world.player[2].position = world.player[2].target = Vector3(9.5f, 0, 8.5f);
  Frames(29, 1000);
  EXPECT_EQ(world.unit[second].conversion.GetCurrent(), 100);
  EXPECT_GT(world.zone[1].lock.GetCurrent(), 0);
  Frames(3, 1000);
  EXPECT_EQ(world.zone[1].lock.GetCurrent(), 0);
  EXPECT_LT(world.unit[second].conversion.GetCurrent(), 100);
}

TEST_F(ConversionTest, TheLockRisesWhileTheOwnerStandsHoldsForALeaderAndDecaysOtherwise) {
  AddPlayer(8.5f, 8.5f);
  AddPlayer(90, 90);
  AddDistrict(districtOrdinary, 10, 10);
  int guard = AddLeader(classWorker, 50, 50);
  BuildWorld();
  Commit(world.leader[guard], 1);
  Own(1, 1);
  world.zone[1].lock.SetCurrent(30);
  Frame(1000);  // the lock's clock starts
  Frame(1000);
  EXPECT_FLOAT_EQ(world.zone[1].lock.GetCurrent(), 30 + lockRaiseSpeed);
  Frames(20, 1000);
  EXPECT_EQ(world.zone[1].lock.GetCurrent(), lockMax);

  // Only a leader of the owner in the zone: the lock keeps its value.
  world.player[1].position = world.player[1].target = Vector3(50, 0, 50);
  world.leader[guard].position = world.leader[guard].target = Vector3(8.5f, 0, 8.5f);
  Frames(5, 1000);
  EXPECT_EQ(world.zone[1].lock.GetCurrent(), lockMax);

  // Nobody: it decays by a second a second.
  world.leader[guard].position = world.leader[guard].target = Vector3(50, 0, 50);
  Frames(5, 1000);
  EXPECT_FLOAT_EQ(world.zone[1].lock.GetCurrent(), lockMax - 5 * lockDecaySpeed);
}

TEST_F(ConversionTest, OwnedClassBuildingsAndNearbyOwnedZonesRaiseTheBonus) {
  AddPlayer(90, 90);
  int firstUnion = AddDistrict(districtUnion, 10, 10);
  int secondUnion = AddDistrict(districtUnion, 20, 10);
  int castle = AddDistrict(districtCastle, 30, 10);
  BuildWorld();
  Own(world.district[firstUnion].zone, 1);
  Frame();
  EXPECT_FLOAT_EQ(world.player[1].bonus[classWorker], 1.5f);
  EXPECT_FLOAT_EQ(world.player[1].bonus[classTeacher], 1);
  Own(world.district[secondUnion].zone, 1);
  Own(world.district[castle].zone, 1);
  Frame();
  EXPECT_FLOAT_EQ(world.player[1].bonus[classWorker], 2);
  EXPECT_FLOAT_EQ(world.player[1].bonus[classNoble], 1.5f);
}

TEST_F(ConversionTest, AStandingPlayerDrawsInfluenceFromItsPlainZonesIntoANeutralOne) {
  AddPlayer(8.5f, 8.5f);
  AddDistrict(districtOrdinary, 10, 10);  // centre (8.5, 8.5), the neutral zone
  AddDistrict(districtOrdinary, 20, 10);  // centre (18.5, 8.5): squared distance 100
  for (int i = 0; i < 7; ++i) AddUnit(classWorker, 17.1f + 0.2f * i, 9.5f);
  BuildWorld();
  ASSERT_EQ(world.zone[2].nbunit, 7);
  for (int u = 1; u <= 7; ++u) Commit(world.unit[u], 1);
  Own(2, 1);
  Frames(2);  // the player stands from the first frame on
  // 10 / 100, plus 2 units above the crowd threshold / 100.
  for (int c = classWorker; c <= classChairman; ++c) EXPECT_FLOAT_EQ(world.player[1].bonus[c], 1.12f) << c;

  // Walking, the player draws nothing (from the frame after it set off: a frame's bonuses use the
  // standing of the frame before).
  Order(world.player[1], Vector3(8.5f, 0, 20));
  Frames(2);
  EXPECT_FLOAT_EQ(world.player[1].bonus[classWorker], 1);
}

TEST_F(ConversionTest, ZonesSharingACentreGiveAnInfiniteBonusThatStillConvertsCleanly) {
  AddPlayer(7.2f, 8.5f);
  AddDistrict(districtOrdinary, 10, 10);
  AddDistrict(districtTownHall, 10, 10);  // the same rectangle: a zone of its own on top
  int owned = AddUnit(classWorker, 9, 9);
  int target = AddUnit(classWorker, 6.5f, 8.5f);  // outside both districts, in no zone
  BuildWorld();
  Commit(world.unit[owned], 1);
  Own(1, 1);
  Frame(0);  // the player stands from now on
  ASSERT_EQ(ZoneAt(7.2f, 8.5f), 2);
  Frame(0);  // no time has passed: an infinite rate still moves the gauge by nothing
  EXPECT_TRUE(std::isinf(world.player[1].bonus[classWorker]));
  EXPECT_EQ(world.unit[target].conversion.GetCurrent(), 0);
  Frame(20);
  EXPECT_EQ(world.unit[target].conversion.GetCurrent(), 100);
  EXPECT_EQ(world.unit[target].allegiance, 1);
}

TEST_F(ConversionTest, AWonLeaderLeavesItsRouteAndALeaderPlayedThroughIsNeverConverted) {
  AddPlayer(10.5f, 10);
  AddPlayer(30.5f, 10);
  AddWaypoint(1, 0, 10, 10);
  AddWaypoint(1, 0, 10, 30);
  int walker = AddLeader(classWorker, 10, 10);
  int avatar = AddLeader(classTeacher, 30, 10);
  BuildWorld();
  ASSERT_EQ(world.leader[walker].waypoint, 1);
  world.playerLeader[2] = avatar;
  // 2.0 x 0.5 x 1 x 50 = 50 a second: two seconds to win it.
  Frame(1000);
  EXPECT_FLOAT_EQ(conversion.leaderConversionRate, 50);
  EXPECT_EQ(world.leader[walker].owner, 1);
  Frame(1000);
  EXPECT_EQ(world.leader[walker].allegiance, 1);
  EXPECT_EQ(world.leader[walker].waypoint, 0);
  EXPECT_EQ(world.leader[avatar].owner, 0);
  EXPECT_EQ(world.leader[avatar].conversion.GetCurrent(), 0);
}

TEST_F(ConversionTest, ALeaderConvertsUnitsForItsSide) {
  AddPlayer(90, 90);
  AddPlayer(80, 80);
  int l = AddLeader(classWorker, 20, 20);
  int u = AddUnit(classWorker, 20.5f, 20);
  BuildWorld();
  Commit(world.leader[l], 2);
  // 0.5 x 2.0 x 0.75 x 1 x 50.
  Frame(1000);
  EXPECT_FLOAT_EQ(conversion.unitConversionRate, 37.5f);
  EXPECT_EQ(world.unit[u].owner, 2);
  ASSERT_TRUE(PlayUntil([&] { return world.unit[u].allegiance == 2; }));
}

TEST_F(ConversionTest, ALeaderWithoutAllegianceHoldsAUnitWithoutMovingItsGauge) {
  AddPlayer(90, 90);
  AddWaypoint(1, 0, 30, 30);
  AddWaypoint(1, 0, 31, 30);
  int l = AddLeader(classWorker, 20, 20);
  int u = AddUnit(classWorker, 20.5f, 20, 1);
  world.leader[l].owner = 1;
  world.leader[l].standing = true;  // left from a time it was committed
  world.unit[u].waypoint = 1;       // a unit that would walk away
  world.unit[u].target = Vector3(30, 0, 30);
  world.unit[u].step = Vector3(0.005f, 0, 0);
  BuildWorld();
  Frames(10, 100);
  EXPECT_EQ(conversion.unitConversionRate, 0);
  EXPECT_EQ(world.unit[u].conversion.GetCurrent(), 0);
  EXPECT_EQ(world.unit[u].position, Vector3(20.5f, 0, 20));
}

TEST_F(ConversionTest, ALeaderWonInOneLevelLeavesTheNextLevelsLeaderInItsSlotFree) {
  AddPlayer(10.5f, 10);
  int won = AddLeader(classWorker, 10, 10);
  BuildWorld();
  ASSERT_TRUE(PlayUntil([&] { return world.leader[won].allegiance == 1 && world.leader[won].standing; }));

  // A neutral leader in the same slot, a unit beside it on a route away from it.
  WriteData("second.txt",
            "leader;1;1;1;100;0;120;"
            "unit;1;2;1;105;0;120;"
            "waypoint;2;1;0;105;0;120;1;0;205;0;120;"
            "player;1;1;0;500;0;500;");
  LoadLevel("second.txt");
  ASSERT_EQ(world.leaderCount, 1);
  EXPECT_FALSE(world.leader[1].standing);
  EXPECT_FALSE(world.leader[1].waiting);
  Frames(50);
  EXPECT_GT(world.unit[1].position.x, 10.5f) << "the unit walks";
  EXPECT_EQ(world.unit[1].conversion.GetCurrent(), 0);
}

TEST_F(ConversionTest, ZoneShareCountsTheCommittedUnitsOfTheZone) {
  AddDistrict(districtOrdinary, 10, 10);
  int units[4];
  for (int i = 0; i < 4; ++i) units[i] = AddUnit(classWorker, 7.5f + 0.5f * i, 8);
  int outside = AddUnit(classWorker, 50, 50);
  BuildWorld();
  world.unit[units[0]].allegiance = 2;
  EXPECT_FLOAT_EQ(ZoneShare(units[1], 2), 0.25f);
  EXPECT_EQ(ZoneShare(units[1], 3), 0);
  world.unit[outside].allegiance = 2;
  EXPECT_EQ(ZoneShare(outside, 2), 0);
}

TEST_F(ConversionTest, PeopleOutsideEveryZoneWinNoZoneAndLockNothing) {
  AddPlayer(50.5f, 50);
  AddDistrict(districtOrdinary, 10, 10);
  int outside = AddUnit(classWorker, 50, 50);
  BuildWorld();
  ASSERT_TRUE(PlayUntil([&] { return world.unit[outside].allegiance == 1; }));
  EXPECT_EQ(ZoneLock(0), 0);
  EXPECT_EQ(world.zone[0].owner, 0);
  EXPECT_EQ(world.zone[1].owner, 0);
}

TEST_F(ConversionTest, TheRulesShowTheirFiguresInTheDebugMenu) {
  AddPlayer(20.5f, 20);
  AddPlayer(90, 90, true);
  AddPlayer(80, 80, true);
  int l = AddLeader(classWorker, 20, 20.5f);
  AddUnit(classWorker, 19.5f, 20);
  int won = AddLeader(classWorker, 40, 40);
  AddUnit(classWorker, 40.5f, 40);
  BuildWorld();
  Commit(world.leader[won], 2);
  Frame();
  ASSERT_GT(world.leader[l].conversion.GetCurrent(), 0);
  struct Node {
    const char* path;
    std::vector<void*> watched;
  } nodes[] = {
      {"Convexion", {&world.zone[1].nbunit, &world.player[1].bonus[1]}},
      {"Converting a leader", {&conversion.leaderConversionRate}},
      {"Converting unit", {&conversion.unitConversionRate}},
      {"Converting by a leader", {&conversion.unitConversionRate}},
      {"IA", {&world.player[2].targetUnit, &world.player[2].targetLeader, &world.player[3].targetUnit, &world.player[3].targetLeader}},
  };
  for (const Node& node : nodes) {
    TLDEBUGTREENODE* tree = TLDEBUGMENU::GetOrCreateTreeNode(node.path);
    // Watching an address again answers 1; a new one answers the number of watches it makes.
    for (void* address : node.watched) EXPECT_EQ(tree->Register("again", address), 1) << node.path;
    int probe = 0;
    EXPECT_EQ(tree->Register("probe", &probe), static_cast<int>(node.watched.size()) + 1) << node.path;
    tree->Unregister(&probe);
  }
}

}  // namespace
