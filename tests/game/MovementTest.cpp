// SPDX-FileCopyrightText: 2026 The Tessaloom and Cantovar authors
// SPDX-License-Identifier: Zlib
#include <cmath>
#include <filesystem>

#include "game/controls/View.h"
#include "game/play/Elections.h"
#include "game/world/Level.h"
#include "game/play/Movement.h"
#include "game/world/HudText.h"
#include "game/world/Settings.h"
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
    movement.speedFactor = 1;
    int p = AddPlayer(10.5f, 10.5f, c.computer);
    // The cell one unit ahead of the avatar is (11, 10).
    if (c.ground == buildingCell) {
      Building& b = world.building[++world.buildingCount];
      b.corner = Vector3(12, 0, 11);
      b.sizeX = b.sizeZ = 1;
    } else if (c.ground != 0) {
      AddGround(c.ground, 12, 11);
    }
    AddGround(3, 50, 50);  // keeps the grid's origin put when the case has no ground ahead
    BuildWorld();
    world.playing = c.playing;
    Order(world.player[p], Vector3(20.5f, 0, 10.5f));
    Frame();
    const char* what = c.ground == buildingCell ? "building" : "ground";
    if (c.blocked) {
      EXPECT_EQ(world.player[p].target, Vector3(10.5f, 0, 10.5f)) << what << " " << c.ground;
      EXPECT_EQ(world.player[p].position, world.player[p].target);
    } else {
      EXPECT_FLOAT_EQ(world.player[p].position.x, 10.5f + 0.02f * avatarSpeed * c.factor) << what << " " << c.ground;
    }
    EXPECT_EQ(movement.speedFactor, c.factor) << what << " " << c.ground;
  }
}

TEST_F(MovementTest, TheSpeedStaysDoubledForTheRestOfTheRun) {
  AddPlayer(10.5f, 10.5f);
  AddGround(1, 12, 11);
  BuildWorld();
  Order(world.player[1], Vector3(10.5f, 0, 50));  // away from the fast ground
  Frames(2);
  EXPECT_EQ(movement.speedFactor, 1);
  Order(world.player[1], Vector3(50, 0, 10.5f));
  Frame();
  EXPECT_EQ(movement.speedFactor, 2);
  Order(world.player[1], Vector3(10.5f, 0, 50));
  Vector3 from = world.player[1].position;
  Frames(2);
  EXPECT_NEAR(world.player[1].position.z - from.z, 2 * 0.02f * avatarSpeed * movement.speedFactor, 1e-5);
}

TEST_F(MovementTest, AnAvatarWalksAtItsMeanStepAndStandsFromTheFrameItArrives) {
  AddPlayer(10, 10);
  BuildWorld();
  Order(world.player[1], Vector3(10.5f, 0, 10));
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
    EXPECT_NEAR(world.player[1].position.x, step.x, 1e-5);
    EXPECT_EQ(world.player[1].standing, step.standing) << step.x;
  }

  // One long frame lands on the target instead of walking past it for good: over the mean of
  // 20, 40, 20, 20 and 1000 ms the step is 1.32 units.
  Order(world.player[1], Vector3(11, 0, 10));
  Frame(1000);
  EXPECT_EQ(world.player[1].position, Vector3(11, 0, 10));
  EXPECT_TRUE(world.player[1].standing);

  // In the editor nobody stands.
  world.playing = false;
  Frame();
  EXPECT_FALSE(world.player[1].standing);
}

TEST_F(MovementTest, OnlyTheCurrentPlayersWalkMarksItsTarget) {
  AddPlayer(10, 10);
  AddPlayer(20, 20);
  BuildWorld();
  Order(world.player[2], Vector3(25, 0, 20));
  Frame();
  EXPECT_FALSE(movement.targetCross.has_value());
  Order(world.player[1], Vector3(14, 0, 13));
  Frame();
  ASSERT_TRUE(movement.targetCross.has_value());
  EXPECT_EQ(*movement.targetCross, Vector3(14, 0, 13));
  EXPECT_TRUE(display.lines.empty());  // the rules draw nothing
  PlayUntil([] { return world.player[1].position == world.player[1].target; });
  Frame();
  EXPECT_FALSE(movement.targetCross.has_value());
}

TEST_F(MovementTest, InLeaderModeTheLeaderIsBlockedAndInTheEditorTheAvatarStepMovesIt) {
  AddPlayer(30, 30);
  int l = AddLeader(classWorker, 10.5f, 10.5f);
  AddGround(2, 12, 11);
  BuildWorld();
  Commit(world.leader[l], 1);
  world.playerLeaderFlag[1] = 1;
  world.playerLeader[1] = l;
  Order(world.leader[l], Vector3(20.5f, 0, 10.5f));
  Frame();
  EXPECT_EQ(world.leader[l].target, Vector3(10.5f, 0, 10.5f));
  EXPECT_EQ(world.player[1].target, world.player[1].position);

  Order(world.leader[l], Vector3(10.5f, 0, 20.5f));
  world.playing = false;
  Frame();
  EXPECT_FLOAT_EQ(world.leader[l].position.z, 10.5f + 0.02f * avatarSpeed);
}

TEST_F(MovementTest, AUnitLoopsItsRouteAndWaitsTheWholeTimeOfEachWaypoint) {
  AddWaypoint(1, 0, 50, 50);
  AddWaypoint(1, 0, 51, 50);
  int third = AddWaypoint(2, 2, 10, 10);
  AddWaypoint(2, 0, 10, 11);
  int fifth = AddWaypoint(2, 0, 11, 10);
  int u = AddUnit(classWorker, 11, 10);
  BuildWorld();
  ASSERT_EQ(world.unit[u].waypoint, fifth);

  // At the end of route 2 the unit turns back to its first waypoint, at the units' pace.
  Frame();
  EXPECT_EQ(world.unit[u].waypoint, third);
  EXPECT_EQ(world.unit[u].target, Vector3(10, 0, 10));
  EXPECT_NEAR(std::hypot(world.unit[u].step.x, world.unit[u].step.z), unitStep, 1e-7);

  // The walk there takes 200 frames of half a second, more than the wait; the wait is whole.
  ASSERT_TRUE(PlayUntil([&] { return world.unit[u].waiting; }, 1000, 500));
  EXPECT_EQ(world.unit[u].position, Vector3(10, 0, 10));
  Frames(59, 1000);
  EXPECT_TRUE(world.unit[u].waiting);
  Frames(2, 1000);
  EXPECT_FALSE(world.unit[u].waiting);
  EXPECT_EQ(world.unit[u].waypoint, third + 1);
}

TEST_F(MovementTest, AnIdleUnitWalksBetweenItsHomeAndNearbyPointsWaitingAtEachEnd) {
  int u = AddUnit(classWorker, 30, 30, 1);
  BuildWorld();
  for (int trip = 0; trip < 6; ++trip) {
    // The wait runs from the frame the unit stands on its target to the frame it takes another.
    Vector3 from = world.unit[u].target;
    ASSERT_TRUE(PlayUntil([&] { return world.unit[u].position == from; }, 100000, 50));
    float arrived = gameClock.GetCurrent();
    ASSERT_TRUE(PlayUntil([&] { return world.unit[u].target != from; }, 100000, 50));
    float waited = gameClock.GetCurrent() - arrived;
    EXPECT_GT(waited, 0) << "trip " << trip;
    EXPECT_LE(waited, 9.9f + 0.06f) << "trip " << trip;
    Vector3 to = world.unit[u].target;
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
  world.unit[still].heading = 2.5f;  // as a level's random heading leaves it
  BuildWorld();
  Frame();
  EXPECT_FALSE(world.unit[still].waiting);
  EXPECT_EQ(world.unit[still].heading, 0);
  EXPECT_EQ(world.unit[still].step, Vector3(0, 0, 0));
  EXPECT_EQ(world.unit[still].position, Vector3(30, 0, 30));
}

TEST_F(MovementTest, ARouteLeaderArrivesAtWaypointsThatAreNoWholeDistanceApart) {
  int first = AddWaypoint(1, 1, 10, 10);
  int second = AddWaypoint(1, 0, 12.3f, 11.7f);
  int l = AddLeader(classTeacher, 10, 10);
  BuildWorld();
  ASSERT_EQ(world.leader[l].waypoint, first);
  ASSERT_TRUE(PlayUntil([&] { return world.leader[l].waypoint == second; }, 1000, 1000));
  EXPECT_TRUE(world.leader[l].waiting == false);
  // It leaves after its 10 seconds at the first waypoint, at leaderRouteStep a pace frame: a
  // frame of 20 ms walks 1.2 of them.
  Vector3 start = world.leader[l].position;
  Frame(20);
  EXPECT_NEAR(std::hypot(world.leader[l].position.x - start.x, world.leader[l].position.z - start.z),
              leaderRouteStep * 0.020f / paceFrame, 1e-6);
  ASSERT_TRUE(PlayUntil([&] { return world.leader[l].waypoint == first; }, 2000));
  EXPECT_EQ(world.leader[l].position, Vector3(12.3f, 0, 11.7f));
  ASSERT_TRUE(PlayUntil([&] { return world.leader[l].waiting; }, 2000));
  EXPECT_EQ(world.leader[l].position, Vector3(10, 0, 10));
}

TEST_F(MovementTest, ACommittedLeaderFollowsItsOrdersAtAvatarSpeed) {
  AddPlayer(90, 90);
  int l = AddLeader(classNoble, 10, 10);
  BuildWorld();
  Commit(world.leader[l], 1);
  Order(world.leader[l], Vector3(10, 0, 12));
  Frames(5);
  EXPECT_FLOAT_EQ(world.leader[l].position.z, 10 + 5 * 0.02f * avatarSpeed);
  EXPECT_FALSE(world.leader[l].standing);
  ASSERT_TRUE(PlayUntil([&] { return world.leader[l].standing; }, 20));
  EXPECT_EQ(world.leader[l].position, Vector3(10, 0, 12));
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
    Commit(world.leader[l], 1);
    world.playerLeader[1] = l;
  }
  // Puts the current figure (the player, or in leader mode its leader) at (x, 8.5).
  void StandAt(float x, bool leaderMode = false) {
    world.playerLeaderFlag[1] = leaderMode ? 1 : 0;
    Vector3 at(x, 0, 8.5f), away(60, 0, 60);
    world.player[1].position = world.player[1].target = leaderMode ? away : at;
    world.leader[l].position = world.leader[l].target = leaderMode ? at : away;
  }
  bool NextLevelLoaded() { return world.unitCount == 2 && world.player[1].position == Vector3(50, 0, 50); }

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
    world.playing = c.playing;
    world.status = c.status;
    movement.triggerText = "before";
    Frame();
    EXPECT_EQ(NextLevelLoaded(), c.loads);
    EXPECT_EQ(movement.triggerText, c.text);
    if (c.loads) {
      EXPECT_TRUE(world.playing);
      EXPECT_EQ(world.status, statusRunning);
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
    hud.selectionText.clear();
    BuildLevel(c.name);
    StandAt(18.5f);
    Frames(3);
    EXPECT_EQ(NextLevelLoaded(), c.loads);
    EXPECT_EQ(world.unitCount == 0 && world.playerCount == 0, c.empty);
    EXPECT_EQ(!hud.selectionText.empty(), c.told) << hud.selectionText;
    EXPECT_TRUE(recorder.reports.empty());
    if (!c.loads && !c.empty) {
      EXPECT_EQ(world.unitCount, 1);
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
    return g != 0 && world.ground[g].kind == 2;
  }
  static void RightClick(Vector3 at) {
    view.xmousemapprecise = at.x;
    view.ymousemapprecise = at.z;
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
    settings.findPath = find;
    world.player[1].position = world.player[1].target = Vector3(15.5f, 0, 10.5f);
    RightClick(beyond);
    EXPECT_FALSE(movement.orderFellShort);
    EXPECT_TRUE(WalkClear(world.player[1])) << find;
    if (find)
      EXPECT_EQ(world.player[1].position, beyond);
    else
      EXPECT_LT(world.player[1].position.x, 20) << "straight into the wall";
  }
}

// Computer players walk straight at classic and hard, as the game's own rules have them, and round
// what stops walkers at easy and normal; FindPath, once set, holds for every figure. A human's
// order goes round unless FindPath is 0.
TEST_F(WayTest, ComputerPlayersWalkStraightAtClassicAndHardUnlessFindPathIsSet) {
  struct Case {
    const char* difficulty;
    const char* findPath;  // null: not set
    bool computer, round;
  } cases[] = {
      {"classic", nullptr, true, false}, {"hard", nullptr, true, false}, {"normal", nullptr, true, true},
      {"easy", nullptr, true, true},     {"classic", "1", true, true},   {"normal", "0", true, false},
      {"classic", nullptr, false, true}, {"hard", nullptr, false, true}, {"classic", "0", false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.difficulty) + (c.computer ? ", computer" : ", human") + ", FindPath " +
                 (c.findPath ? c.findPath : "not set"));
    settings = {};
    ASSERT_TRUE(SetSetting("Difficulty", c.difficulty));
    if (c.findPath) {
      ASSERT_TRUE(SetSetting("FindPath", c.findPath));
    }
    Player& p = world.player[1];
    p.computer = c.computer;
    p.position = p.target = Vector3(15.5f, 0, 10.5f);
    SendTo(p, beyond);
    // Going round, the figure heads for the wall's end first.
    EXPECT_EQ(p.target != beyond, c.round);
  }
}

TEST_F(WayTest, AnUnreachablePointSendsTheFigureToTheNearestCellAndTheHudIsTold) {
  AddGround(2, 33, 12, 3, 3);  // closes the cells x 30..32, z 9..11
  BuildWorld();
  RightClick(Vector3(31.5f, 0, 10.5f));
  EXPECT_TRUE(movement.orderFellShort);
  EXPECT_TRUE(WalkClear(world.player[1]));
  EXPECT_EQ(world.player[1].position, Vector3(29.5f, 0, 10.5f));
  RightClick(Vector3(15.5f, 0, 10.5f));
  EXPECT_FALSE(movement.orderFellShort);
}

TEST_F(WayTest, WaysGoRoundGroundAnywhereOnTheGridWhateverItsOrigin) {
  struct Case {
    const char* name;
    float anchor;  // the corner of the lowest ground, which sets the grid's origin
    int origin;
    float wall;    // the map cell x of a wall of closed ground, 21 cells long
  } cases[] = {
      {"the grid from map cell 100, a wall beyond map cell 1000", 101, 99, 1050},
      {"the grid from map cell -200, a wall below 0", -199, -201, -150},
  };
  for (const Case& c : cases) {
    ClearPlay();
    AddPlayer(c.wall - 9.5f, c.anchor + 10.5f);
    AddGround(3, c.anchor, c.anchor);
    AddGround(2, c.wall + 1, c.anchor + 21, 1, 21);
    BuildWorld();
    ASSERT_EQ(world.groundGridOriginX, c.origin) << c.name;
    Vector3 across(c.wall + 10.5f, 0, c.anchor + 10.5f);
    RightClick(across);
    EXPECT_FALSE(movement.orderFellShort) << c.name;
    EXPECT_TRUE(WalkClear(world.player[1])) << c.name;
    EXPECT_EQ(world.player[1].position, across) << c.name;
  }
}

TEST_F(WayTest, FromFarOffTheMapAFigureHeadsStraightForTheEndOfTheWall) {
  Player& p = world.player[1];
  p.position = Vector3(-1e7f, 0, 10.5f);
  EXPECT_TRUE(SendTo(p, beyond));
  EXPECT_EQ(WayEnd(p), beyond);
  EXPECT_TRUE(p.target.z < 5 || p.target.z > 16) << p.target.z;
}

TEST_F(WayTest, TheLeaderPlayedThroughAndComputerPlayersGoRoundToo) {
  int l = AddLeader(classWorker, 15.5f, 12.5f);
  BuildWorld();
  world.playing = true;
  Commit(world.leader[l], 1);
  world.playerLeaderFlag[1] = 1;
  world.playerLeader[1] = l;
  RightClick(beyond);
  EXPECT_TRUE(WalkClear(world.leader[l]));
  EXPECT_EQ(world.leader[l].position, beyond);

  // A computer player's chosen way, where it finds its way: it is never stopped by ground, but
  // goes round all the same.
  world.playerLeaderFlag[1] = 0;
  world.player[1].computer = true;
  settings.findPath = true;
  SendTo(world.player[1], beyond);
  EXPECT_TRUE(WalkClear(world.player[1]));
  EXPECT_EQ(world.player[1].position, beyond);
}

}  // namespace
