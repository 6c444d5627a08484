// SPDX-FileCopyrightText: 2026 The Tessaloom and Cantovar authors
// SPDX-License-Identifier: Zlib
// The message line's news and the zone line: what play tells the player, and when it stops.
#include "game/play/Elections.h"
#include "game/play/Movement.h"
#include "game/play/News.h"
#include "game/world/SaveLoad.h"
#include "game/world/WorldBuild.h"
#include "tests/game/PlayFixture.h"

namespace {

class NewsTest : public PlayFixture {
 protected:
  // A school quarter (zone 1) with three teachers and, east of it, an ordinary zone 2 (the east
  // quarter); the human (player 1, a worker) and a chairman (player 2) stand outside both. The
  // first frame has been played.
  void BuildQuarter() {
    AddPlayer(60, 60);
    AddPlayer(90, 90);
    world.player[2].id = classChairman;
    AddDistrict(districtRectorat, 10, 10);
    AddDistrict(districtOrdinary, 30, 10);
    for (float x : {7.5f, 8.5f, 9.5f}) AddUnit(classTeacher, x, 7.5f, 1);
    BuildWorld();
    Frame();
  }
};

TEST_F(NewsTest, ZonesChangingHandsAreToldWithWhoAndWhich) {
  BuildQuarter();
  EXPECT_EQ(NewsLine(), "");
  struct Step {
    int zone, owner;
    const char* told;
  } steps[] = {
      {1, 2, "The chairman took the school quarter"},
      {1, 0, "The chairman lost the school quarter"},
      {2, 1, "You took the east quarter"},
      {2, 0, "You lost the east quarter"},
  };
  for (const Step& s : steps) {
    Own(s.zone, s.owner);
    Frame();
    EXPECT_EQ(NewsLine(), s.told);
  }
  // Two changes in one frame are told together.
  Own(1, 1);
  Own(2, 2);
  Frame();
  EXPECT_EQ(NewsLine(), "You took the school quarter; The chairman took the east quarter");
}

TEST_F(NewsTest, AMessageStaysForItsSecondsOfGameTimeOnly) {
  BuildQuarter();
  Tell("hello");
  Frames(3, 1000);
  EXPECT_EQ(NewsLine(), "hello");
  Frames(2, 1000);
  EXPECT_EQ(NewsLine(), "");
}

TEST_F(NewsTest, ElectionsCalledWonAndLostAreTold) {
  BuildQuarter();
  Own(2, 1);  // zone 2 of 2 is not a majority
  Frame();
  Own(1, 1);
  Frame();
  world.player[1].position = world.player[1].target = Vector3(8.5f, 0, 8.5f);
  // A school quarter is no town hall.
  CallElection();
  EXPECT_EQ(NewsLine(), "Stand in your own town hall");
  world.player[1].position = world.player[1].target = Vector3(60, 0, 60);

  struct Case {
    Status from, to;
    const char* told;
  } cases[] = {
      {statusRunning, statusElection, "Election called: hold the majority for 30 seconds"},
      {statusElection, statusVictory, "You won the election"},
      {statusElection, statusRunning, "The election ended without a victory"},
  };
  for (const Case& c : cases) {
    news = {};
    world.status = c.from;
    Frame();
    world.status = c.to;
    Frame();
    EXPECT_EQ(NewsLine(), c.told);
  }
}

TEST_F(NewsTest, ALoadedLevelIsNotTakenForNews) {
  BuildQuarter();
  Own(1, 1);
  Frame();
  news = {};
  Frame();
  WriteData("next.txt", "player;1;1;0;50;0;50;district;1;0;3;3;10;10;");
  LoadLevel("next.txt");
  Frame();
  EXPECT_EQ(NewsLine(), "");
  Own(1, 1);
  Frame();
  EXPECT_EQ(NewsLine(), "You took the central quarter");  // its only zone
}

// The editor stops, resets and builds the world it plays: the news starts afresh each time, with
// no message from before and nothing told of what the build itself changed.
TEST_F(NewsTest, BuildingOrResettingTheWorldStartsTheNewsAfresh) {
  struct Case {
    const char* what;
    void (*change)();
    bool built;
  } cases[] = {
      {"build", [] { BuildWorld(); }, true},
      {"stop and build", [] { StopGame(); BuildWorld(); }, true},
      {"stop, reset and build", [] { StopGame(); ResetWorld(); BuildWorld(); }, true},
      {"reset", [] { ResetWorld(); }, false},
      {"stop and reset", [] { StopGame(); ResetWorld(); }, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ClearPlay();
    BuildQuarter();
    Own(1, 1);
    world.status = statusElection;
    Frame();
    ASSERT_EQ(NewsLine(), "You took the school quarter; Election called: hold the majority for 30 seconds");
    c.change();
    EXPECT_EQ(NewsLine(), "");
    Frames(2);
    EXPECT_EQ(NewsLine(), "");
    if (!c.built) continue;
    Own(2, 2);
    Frame();
    EXPECT_EQ(NewsLine(), "The chairman took the east quarter");
  }
}

TEST_F(NewsTest, TheZoneLineCountsThePeopleStillToWin) {
  BuildQuarter();
  Vector3 inQuarter(8.5f, 0, 8.5f), outside(50, 0, 50);
  EXPECT_EQ(ZonePeopleLine(inQuarter), "The school quarter: 3 people still to win");
  Commit(world.unit[1], 1);
  Commit(world.unit[2], 1);
  EXPECT_EQ(ZonePeopleLine(inQuarter), "The school quarter: 1 person still to win");
  Commit(world.unit[3], 1);
  EXPECT_EQ(ZonePeopleLine(inQuarter), "");
  EXPECT_EQ(ZonePeopleLine(outside), "");
}

TEST_F(NewsTest, SwitchingFiguresWithNoLeaderWonIsExplained) {
  BuildQuarter();
  SwitchFigure();
  EXPECT_EQ(NewsLine(), "You have won no leader yet: win one over to walk as it");
  EXPECT_EQ(world.playerLeader[1], 0);
}

}  // namespace
