// SPDX-FileCopyrightText: 2026 The Tessaloom and Cantovar authors
// SPDX-License-Identifier: Zlib
#include <cmath>
#include <filesystem>

#include "game/controls/View.h"
#include "game/play/Elections.h"
#include "game/world/Level.h"
#include "game/play/Movement.h"
#include "game/world/HudText.h"
#include "game/world/WorldBuild.h"
#include "tests/game/PlayFixture.h"

namespace {

using MovementTest = PlayFixture;

TEST_F(MovementTest, TheGroundAheadBlocksHumanAvatarsOnlyAndKindOneSpeedsEveryoneUp) {
  constexpr int buildingCell = 100;
  struct Case {
    int ground;  // kind of the cell ahead, or buildingCell for a building there
    bool computer, playing;
    bool blocked;
    float factor;
  } cases[] = {
      {2, false, true, true, 1},   {3, false, true, false, 1},  {1, false, true, false, 2},
      {buildingCell, false, true, true, 1}, {2, true, true, false, 1}, {2, false, false, false, 1},
      {1, true, true, false, 2},   {0, false, true, false, 1},
  };
  for (const Case& c : cases) {
    ClearPlay();
    speedFactor = 1;
    int p = AddPlayer(10.5f, 10.5f, c.computer);
    // The cell one unit ahead of the avatar is (11, 10).
    if (c.ground == buildingCell) {
      Building& b = building[++buildingCount];
      b.corner = Vector3(12, 0, 11);
      b.sizeX = b.sizeZ = 1;
    } else if (c.ground != 0) {
      AddGround(c.ground, 12, 11);
    }
    AddGround(3, 50, 50);  // keeps the grid's origin put when the case has no ground ahead
    BuildWorld();
    playing = c.playing;
    Order(player[p], Vector3(20.5f, 0, 10.5f));
    Frame();
    const char* what = c.ground == buildingCell ? "building" : "ground";
    if (c.blocked) {
      EXPECT_EQ(player[p].target, Vector3(10.5f, 0, 10.5f)) << what << " " << c.ground;
      EXPECT_EQ(player[p].position, player[p].target);
    } else {
      EXPECT_FLOAT_EQ(player[p].position.x, 10.5f + 0.02f * avatarSpeed * c.factor) << what << " " << c.ground;
    }
    EXPECT_EQ(speedFactor, c.factor) << what << " " << c.ground;
  }
}

TEST_F(MovementTest, TheSpeedStaysDoubledForTheRestOfTheRun) {
  AddPlayer(10.5f, 10.5f);
  AddGround(1, 12, 11);
  BuildWorld();
  Order(player[1], Vector3(10.5f, 0, 50));  // away from the fast ground
  Frames(2);
  EXPECT_EQ(speedFactor, 1);
  Order(player[1], Vector3(50, 0, 10.5f));
  Frame();
  EXPECT_EQ(speedFactor, 2);
  Order(player[1], Vector3(10.5f, 0, 50));
  Vector3 from = player[1].position;
  Frames(2);
  EXPECT_NEAR(player[1].position.z - from.z, 2 * 0.02f * avatarSpeed * speedFactor, 1e-5);
}

TEST_F(MovementTest, AnAvatarWalksAtItsMeanStepAndStandsFromTheFrameItArrives) {
  AddPlayer(10, 10);
  BuildWorld();
  Order(player[1], Vector3(10.5f, 0, 10));
  struct Step {
    unsigned milliseconds;
    float x;
    bool standing;
  } steps[] = {
      {20, 10.12f, false},  // 6 units a second over 20 ms
      {40, 10.30f, false},  // over the mean of 20 and 40 ms
      {20, 10.46f, false},  // near enough to snap, but not yet on the target
      {20, 10.5f, true},    // snapped
  };
  for (const Step& step : steps) {
    Frame(step.milliseconds);
    EXPECT_NEAR(player[1].position.x, step.x, 1e-5);
    EXPECT_EQ(player[1].standing, step.standing) << step.x;
  }

  // One long frame lands on the target instead of walking past it for good: over the mean of
  // 20, 40, 20, 20 and 1000 ms the step is 1.32 units.
  Order(player[1], Vector3(11, 0, 10));
  Frame(1000);
  EXPECT_EQ(player[1].position, Vector3(11, 0, 10));
  EXPECT_TRUE(player[1].standing);

  // In the editor nobody stands.
  playing = false;
  Frame();
  EXPECT_FALSE(player[1].standing);
}

TEST_F(MovementTest, OnlyTheCurrentPlayersWalkMarksItsTarget) {
  AddPlayer(10, 10);
  AddPlayer(20, 20);
  BuildWorld();
  Order(player[2], Vector3(25, 0, 20));
  Frame();
  EXPECT_FALSE(targetCross.has_value());
  Order(player[1], Vector3(14, 0, 13));
  Frame();
  ASSERT_TRUE(targetCross.has_value());
  EXPECT_EQ(*targetCross, Vector3(14, 0, 13));
  EXPECT_TRUE(display.lines.empty());  // the rules draw nothing
  PlayUntil([] { return player[1].position == player[1].target; });
  Frame();
  EXPECT_FALSE(targetCross.has_value());
}

TEST_F(MovementTest, InLeaderModeTheLeaderIsBlockedAndInTheEditorTheAvatarStepMovesIt) {
  AddPlayer(30, 30);
  int l = AddLeader(classWorker, 10.5f, 10.5f);
  AddGround(2, 12, 11);
  BuildWorld();
  Commit(leader[l], 1);
  playerLeaderFlag[1] = 1;
  playerLeader[1] = l;
  Order(leader[l], Vector3(20.5f, 0, 10.5f));
  Frame();
  EXPECT_EQ(leader[l].target, Vector3(10.5f, 0, 10.5f));
  EXPECT_EQ(player[1].target, player[1].position);

  Order(leader[l], Vector3(10.5f, 0, 20.5f));
  playing = false;
  Frame();
  EXPECT_FLOAT_EQ(leader[l].position.z, 10.5f + 0.02f * avatarSpeed);
}

TEST_F(MovementTest, AUnitLoopsItsRouteAndWaitsTheWholeTimeOfEachWaypoint) {
  AddWaypoint(1, 0, 50, 50);
  AddWaypoint(1, 0, 51, 50);
  int third = AddWaypoint(2, 2, 10, 10);
  AddWaypoint(2, 0, 10, 11);
  int fifth = AddWaypoint(2, 0, 11, 10);
  int u = AddUnit(classWorker, 11, 10);
  BuildWorld();
  ASSERT_EQ(unit[u].waypoint, fifth);

  // At the end of route 2 the unit turns back to its first waypoint, at the units' pace.
  Frame();
  EXPECT_EQ(unit[u].waypoint, third);
  EXPECT_EQ(unit[u].target, Vector3(10, 0, 10));
  EXPECT_NEAR(std::hypot(unit[u].step.x, unit[u].step.z), unitStep, 1e-7);

  // The walk there takes 200 frames of half a second, more than the wait; the wait is whole.
  ASSERT_TRUE(PlayUntil([&] { return unit[u].waiting; }, 1000, 500));
  EXPECT_EQ(unit[u].position, Vector3(10, 0, 10));
  Frames(59, 1000);
  EXPECT_TRUE(unit[u].waiting);
  Frames(2, 1000);
  EXPECT_FALSE(unit[u].waiting);
  EXPECT_EQ(unit[u].waypoint, third + 1);
}

TEST_F(MovementTest, AnIdleUnitWalksBetweenItsHomeAndNearbyPointsWaitingAtEachEnd) {
  int u = AddUnit(classWorker, 30, 30, 1);
  BuildWorld();
  for (int trip = 0; trip < 6; ++trip) {
    // The wait runs from the frame the unit stands on its target to the frame it takes another.
    Vector3 from = unit[u].target;
    ASSERT_TRUE(PlayUntil([&] { return unit[u].position == from; }, 100000, 50));
    float arrived = gameClock->GetCurrent();
    ASSERT_TRUE(PlayUntil([&] { return unit[u].target != from; }, 100000, 50));
    float waited = gameClock->GetCurrent() - arrived;
    EXPECT_GT(waited, 0) << "trip " << trip;
    EXPECT_LE(waited, 9.9f + 0.06f) << "trip " << trip;
    Vector3 to = unit[u].target;
    if (from == Vector3(30, 0, 30)) {
      EXPECT_GE(to.x, 30 - wanderRadius);
      EXPECT_LE(to.x, 30 + 0.99f * wanderRadius);
      EXPECT_GE(to.z, 30 - wanderRadius);
      EXPECT_LE(to.z, 30 + 0.99f * wanderRadius);
    } else {
      EXPECT_EQ(to, Vector3(30, 0, 30));
    }
  }
}

TEST_F(MovementTest, AUnitWithNowhereToGoTurnsToHeadingZeroWhenItsWaitEnds) {
  int still = AddUnit(classWorker, 30, 30, 2);
  unit[still].heading = 2.5f;  // as a level's random heading leaves it
  BuildWorld();
  Frame();
  EXPECT_FALSE(unit[still].waiting);
  EXPECT_EQ(unit[still].heading, 0);
  EXPECT_EQ(unit[still].step, Vector3(0, 0, 0));
  EXPECT_EQ(unit[still].position, Vector3(30, 0, 30));
}

TEST_F(MovementTest, ARouteLeaderArrivesAtWaypointsThatAreNoWholeDistanceApart) {
  int first = AddWaypoint(1, 1, 10, 10);
  int second = AddWaypoint(1, 0, 12.3f, 11.7f);
  int l = AddLeader(classTeacher, 10, 10);
  BuildWorld();
  ASSERT_EQ(leader[l].waypoint, first);
  ASSERT_TRUE(PlayUntil([&] { return leader[l].waypoint == second; }, 1000, 1000));
  EXPECT_TRUE(leader[l].waiting == false);
  // It leaves after its 10 seconds at the first waypoint, at leaderRouteStep a pace frame: a
  // frame of 20 ms walks 1.2 of them.
  Vector3 start = leader[l].position;
  Frame(20);
  EXPECT_NEAR(std::hypot(leader[l].position.x - start.x, leader[l].position.z - start.z),
              leaderRouteStep * 0.020f / paceFrame, 1e-6);
  ASSERT_TRUE(PlayUntil([&] { return leader[l].waypoint == first; }, 2000));
  EXPECT_EQ(leader[l].position, Vector3(12.3f, 0, 11.7f));
  ASSERT_TRUE(PlayUntil([&] { return leader[l].waiting; }, 2000));
  EXPECT_EQ(leader[l].position, Vector3(10, 0, 10));
}

TEST_F(MovementTest, ACommittedLeaderFollowsItsOrdersAtAvatarSpeed) {
  AddPlayer(90, 90);
  int l = AddLeader(classNoble, 10, 10);
  BuildWorld();
  Commit(leader[l], 1);
  Order(leader[l], Vector3(10, 0, 12));
  Frames(5);
  EXPECT_FLOAT_EQ(leader[l].position.z, 10 + 5 * 0.02f * avatarSpeed);
  EXPECT_FALSE(leader[l].standing);
  ASSERT_TRUE(PlayUntil([&] { return leader[l].standing; }, 20));
  EXPECT_EQ(leader[l].position, Vector3(10, 0, 12));
}

class TriggerTest : public PlayFixture {
 protected:
  TriggerTest() { WriteData("next.txt", "unit;2;1;1;0;0;0;1;1;10;0;10;player;1;3;0;500;0;500;"); }

  // A level of one player, one leader it can play through and one unit, with a text trigger
  // over x 7..10, a level trigger over 17..20 and a locked level trigger over 27..30 (z 7..10).
  void BuildLevel(const std::string& levelName = "next.txt") {
    ClearPlay();
    AddPlayer(1, 1);
    l = AddLeader(classWorker, 1, 1);
    AddUnit(classWorker, 40, 40);
    AddTrigger(triggerMessage, "Welcome", 10, 10);
    AddTrigger(triggerLevelChange, levelName, 20, 10);
    AddTrigger(triggerLevelAfterVictory, levelName, 30, 10);
    BuildWorld();
    Commit(leader[l], 1);
    playerLeader[1] = l;
  }
  // Puts the current figure (the player, or in leader mode its leader) at (x, 8.5).
  void StandAt(float x, bool leaderMode = false) {
    playerLeaderFlag[1] = leaderMode ? 1 : 0;
    Vector3 at(x, 0, 8.5f), away(60, 0, 60);
    player[1].position = player[1].target = leaderMode ? away : at;
    leader[l].position = leader[l].target = leaderMode ? at : away;
  }
  bool NextLevelLoaded() { return unitCount == 2 && player[1].position == Vector3(50, 0, 50); }

  int l = 0;
};

TEST_F(TriggerTest, EachKindActsOnlyWhereItShould) {
  struct Case {
    float x;  // 8.5 text, 18.5 level, 28.5 locked level, 40 none
    bool playing, leaderMode;
    int status;
    bool loads;
    const char* text;  // the trigger text after the frame; it was "before"
  } cases[] = {
      {8.5f, true, false, statusRunning, false, "Welcome"},
      {8.5f, false, false, statusRunning, false, "Welcome"},
      {18.5f, true, false, statusRunning, true, "before"},
      {18.5f, true, true, statusRunning, false, "next.txt"},
      {18.5f, false, false, statusRunning, false, "next.txt"},
      {28.5f, true, false, statusRunning, false, "before"},
      {28.5f, true, false, statusElection, false, "before"},
      {28.5f, true, false, statusVictory, true, "before"},
      {28.5f, true, true, statusVictory, false, "before"},
      {28.5f, false, false, statusRunning, false, "next.txt"},
      {40, true, false, statusRunning, false, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "at " << c.x << (c.playing ? " playing" : " editing")
                                    << (c.leaderMode ? " in leader mode" : "") << " status " << c.status);
    BuildLevel();
    StandAt(c.x, c.leaderMode);
    playing = c.playing;
    status = c.status;
    triggerText = "before";
    Frame();
    EXPECT_EQ(NextLevelLoaded(), c.loads);
    EXPECT_EQ(triggerText, c.text);
    if (c.loads) {
      EXPECT_TRUE(playing);
      EXPECT_EQ(status, statusRunning);
    }
  }
}

TEST_F(TriggerTest, ALevelTriggerLoadsOnlyInsideTheDataFolderAndAMissingLevelIsEmpty) {
  WriteData("../outside.txt", "unit;2;1;1;0;0;0;1;1;10;0;10;player;1;3;0;500;0;500;");
  std::filesystem::create_directory("data/more");
  WriteData("more/next.txt", ReadData("next.txt"));
  struct Case {
    const char* name;
    bool loads, empty, told;  // told: the HUD's bottom line says why nothing was loaded
  } cases[] = {
      {"more/next.txt", true, false, false},
      {"../outside.txt", false, false, true},
      {"more/../../outside.txt", false, false, true},
      {"missing.txt", false, true, true},
      {"", false, true, true},
      {"more", false, true, true},  // a folder
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ReportRecorder recorder;
    selectionText.clear();
    BuildLevel(c.name);
    StandAt(18.5f);
    Frames(3);
    EXPECT_EQ(NextLevelLoaded(), c.loads);
    EXPECT_EQ(unitCount == 0 && playerCount == 0, c.empty);
    EXPECT_EQ(!selectionText.empty(), c.told) << selectionText;
    EXPECT_TRUE(recorder.reports.empty());
    if (!c.loads && !c.empty) {
      EXPECT_EQ(unitCount, 1);
    }
  }
}

}  // namespace

namespace {

// A wall of closed ground across x = 20 from z = 5 to z = 15, between an avatar at (15.5, 10.5)
// and the point (25.5, 10.5); the far corner keeps the grid's origin put.
class WayTest : public PlayFixture {
 protected:
  const Vector3 beyond = Vector3(25.5f, 0, 10.5f);

  void SetUp() override {
    AddPlayer(15.5f, 10.5f);
    AddGround(2, 21, 16, 1, 11);
    AddGround(3, 60, 60);
    BuildWorld();
  }
  static bool OnClosedGround(Vector3 at) {
    int g = GroundAt(at.x, at.z);
    return g != 0 && ground[g].kind == 2;
  }
  static void RightClick(Vector3 at) {
    xmousemapprecise = at.x;
    ymousemapprecise = at.z;
    OrderMove();
  }
  // Plays until the figure stands still; false when it ever stood on closed ground.
  template <class Figure>
  bool WalkClear(const Figure& f) {
    bool clear = true;
    PlayUntil([&] {
      clear = clear && !OnClosedGround(f.position);
      return f.position == f.target;
    }, 20000);
    return clear;
  }
};

TEST_F(WayTest, AnOrderWalksRoundTheWallOrStopsAtItWithoutTheWayFinder) {
  for (bool find : {true, false}) {
    findPath = find;
    player[1].position = player[1].target = Vector3(15.5f, 0, 10.5f);
    RightClick(beyond);
    EXPECT_FALSE(orderFellShort);
    EXPECT_TRUE(WalkClear(player[1])) << find;
    if (find)
      EXPECT_EQ(player[1].position, beyond);
    else
      EXPECT_LT(player[1].position.x, 20) << "straight into the wall";
  }
}

TEST_F(WayTest, AnUnreachablePointSendsTheFigureToTheNearestCellAndTheHudIsTold) {
  AddGround(2, 33, 12, 3, 3);  // closes the cells x 30..32, z 9..11
  BuildWorld();
  RightClick(Vector3(31.5f, 0, 10.5f));
  EXPECT_TRUE(orderFellShort);
  EXPECT_TRUE(WalkClear(player[1]));
  EXPECT_EQ(player[1].position, Vector3(29.5f, 0, 10.5f));
  RightClick(Vector3(15.5f, 0, 10.5f));
  EXPECT_FALSE(orderFellShort);
}

TEST_F(WayTest, TheLeaderPlayedThroughAndComputerPlayersGoRoundToo) {
  int l = AddLeader(classWorker, 15.5f, 12.5f);
  BuildWorld();
  playing = true;
  Commit(leader[l], 1);
  playerLeaderFlag[1] = 1;
  playerLeader[1] = l;
  RightClick(beyond);
  EXPECT_TRUE(WalkClear(leader[l]));
  EXPECT_EQ(leader[l].position, beyond);

  // A computer player's chosen way: it is never stopped by ground, but goes round all the same.
  playerLeaderFlag[1] = 0;
  player[1].computer = true;
  SendTo(player[1], beyond);
  EXPECT_TRUE(WalkClear(player[1]));
  EXPECT_EQ(player[1].position, beyond);
}

}  // namespace
