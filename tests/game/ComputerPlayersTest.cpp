// SPDX-FileCopyrightText: 2026 The Tessaloom and Cantovar authors
// SPDX-License-Identifier: Zlib
#include <cmath>
#include <set>

#include "game/play/ComputerPlayers.h"
#include "game/play/Conversion.h"
#include "game/play/Movement.h"
#include "game/world/HudText.h"
#include "game/world/Random.h"
#include "game/world/Settings.h"
#include "game/world/WorldBuild.h"
#include "tests/game/PlayFixture.h"

namespace {

using ComputerPlayersTest = PlayFixture;

TEST_F(ComputerPlayersTest, TheScoreWeighsKindClassNearnessRivalsGaugeShareDistrictAndLock) {
  AddPlayer(0, 0);  // a worker
  AddDistrict(districtCastle, 10, 10);
  int free = AddUnit(classWorker, 50, 50);    // in no zone
  int inCastle = AddUnit(classNoble, 8, 8);   // in the castle zone
  int l = AddLeader(classEmployee, 60, 60);
  BuildWorld();
  const float noRival = -2.0f / 9801;

  // Unit: 0.5 kind + 0.5 class + 5 near + rival + 1 empty foreign gauge + 0.05 share.
  EXPECT_FLOAT_EQ(ScoreTarget(targetUnit, 1, free, 0.5f, 9801), 7.05f + noRival);
  // Far (5 / 4), a rival at 100, its own gauge: no gauge term.
  world.unit[free].owner = 1;
  world.unit[free].conversion.SetCurrent(40);
  EXPECT_FLOAT_EQ(ScoreTarget(targetUnit, 1, free, 4, 100), 0.5f + 0.5f + 1.25f - 0.02f + 0.05f);
  // A foreign gauge at 50 adds 1 / 50.
  world.unit[free].owner = 2;
  world.unit[free].conversion.SetCurrent(50);
  EXPECT_FLOAT_EQ(ScoreTarget(targetUnit, 1, free, 4, 100), 0.5f + 0.5f + 1.25f - 0.02f + 0.02f + 0.05f);

  // Leader: kind 1.0, class two apart (3 x 0.5 / 5), gauge empty; no share, district or lock.
  EXPECT_FLOAT_EQ(ScoreTarget(targetLeader, 1, l, 1, 9801), 1 + 0.3f + 5 + noRival + 1);

  // In the castle zone: class three apart, (7 - 5) x 0.05 / 7 for the district, and the lock.
  float base = 0.5f + 0.2f + 5 + noRival + 1 + 0.05f + 2 * 0.05f / 7;
  struct LockCase {
    float lock, score;
  } locks[] = {{0, base + 0.3f}, {1, base + 0.3f}, {5, base + 0.06f}, {10, base + 0.03f}, {10.5f, 0}};
  for (const LockCase& c : locks) {
    world.zone[world.unit[inCastle].zone].lock.SetCurrent(c.lock);
    EXPECT_NEAR(ScoreTarget(targetUnit, 1, inCastle, 1, 9801), c.score, 1e-5) << "lock " << c.lock;
  }
}

TEST_F(ComputerPlayersTest, AComputerPlayerChoosesWalksConvertsAndRests) {
  AddPlayer(90, 90);
  int ai = AddPlayer(10, 10, true);  // a teacher: 0.5 x 1.6 x 50 = 40 a second on teachers
  int near = AddUnit(classTeacher, 20, 10);
  int later = AddUnit(classTeacher, 40, 10);
  BuildWorld();

  // Choose: the best target is far, so the avatar walks to a point next to it, holding none.
  Frame();
  EXPECT_EQ(world.player[ai].targetUnit, 0);
  Vector3 point = world.player[ai].target;
  EXPECT_LE(MapDistanceSquared(point, world.unit[near].position), 2);
  // Walk, then choose the same unit again, now within reach, and stand there.
  ASSERT_TRUE(PlayUntil([&] { return world.player[ai].targetUnit == near; }));
  EXPECT_EQ(world.player[ai].position, point);
  float chosen = gameClock.GetCurrent();
  // Convert, in 2.5 seconds.
  ASSERT_TRUE(PlayUntil([&] { return world.unit[near].allegiance == ai; }));
  EXPECT_EQ(world.player[ai].position, point);
  // Rest thinkDelay seconds from that choice, then choose the next one.
  Frame();
  EXPECT_EQ(world.player[ai].targetUnit, 0);
  float released = gameClock.GetCurrent();
  ASSERT_TRUE(PlayUntil([&] { return world.player[ai].target != point; }));
  EXPECT_NEAR(gameClock.GetCurrent() - chosen, thinkDelayDefault, 0.05f);
  EXPECT_NEAR(gameClock.GetCurrent() - released, thinkDelayDefault - 2.5f, 0.1f);  // released a frame after the win
  EXPECT_LE(MapDistanceSquared(world.player[ai].target, world.unit[later].position), 2);
}

// By the game's own rules (classic, and hard, which is classic with more) the rest between two
// people won counts from the last choice: the seconds the person took to win come off it. Easy
// and normal rest their whole time from the win.
TEST_F(ComputerPlayersTest, TheRestCountsFromTheLastChoiceByTheGamesOwnRules) {
  struct Case {
    const char* difficulty;
    float winning;   // seconds from the choice to the win
    float afterWin;  // seconds from the win to the next choice
  } cases[] = {{"classic", 2.5f, thinkDelayDefault - 2.5f}, {"hard", 1.25f, thinkDelayDefault - 1.25f},
               {"normal", 2.5f, 8}, {"easy", 2.5f, 15}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.difficulty);
    ClearPlay();
    ASSERT_TRUE(SetSetting("Difficulty", c.difficulty));
    AddPlayer(90, 90);
    int ai = AddPlayer(10, 10, true);  // a teacher: 0.5 x 1.6 x 50 = 40 a second on teachers
    int near = AddUnit(classTeacher, 20, 10);
    int later = AddUnit(classTeacher, 30, 10);
    BuildWorld();
    // Walks next to it and chooses it again there.
    ASSERT_TRUE(PlayUntil([&] { return world.player[ai].targetUnit == near; }));
    float chosen = gameClock.GetCurrent();
    ASSERT_TRUE(PlayUntil([&] { return world.player[ai].targetUnit == 0; }));
    float won = gameClock.GetCurrent();
    EXPECT_NEAR(won - chosen, c.winning, 0.1f);  // within a few frames of 20 ms
    Vector3 standing = world.player[ai].position;
    ASSERT_TRUE(PlayUntil([&] { return world.player[ai].target != standing; }));
    EXPECT_NEAR(gameClock.GetCurrent() - won, c.afterWin, 0.1f);
    EXPECT_LE(MapDistanceSquared(world.player[ai].target, world.unit[later].position), 2);
  }
}

TEST_F(ComputerPlayersTest, TheDifficultySetsTheStartDelayTheReachAndTheRest) {
  struct Case {
    const char* name;
    float startDelay, startSpread, reach, rest;
  } cases[] = {{"easy", 45, 30, 20, 15}, {"Normal", 15, 10, 30, 8}, {"HARD", 0, 0, 99, thinkDelayDefault},
               {"classic", 0, 0, 99, thinkDelayDefault}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Alone with a teacher just out of reach, the computer player never moves.
    ClearPlay();
    ASSERT_TRUE(SetSetting("Difficulty", c.name));
    AddPlayer(300, 300);
    int ai = AddPlayer(10, 10, true);
    AddUnit(classTeacher, 10 + c.reach + 1, 10);
    BuildWorld();
    Frame();
    EXPECT_EQ(world.player[ai].thinkDelay, c.rest);
    EXPECT_FALSE(PlayUntil([&] { return world.player[ai].target != world.player[ai].position; }, 2000, 100));
    // One just within reach is chosen once the start delay is over; the seed draws how long it
    // is within its spread, so two seeds start the computer at two moments where there is one.
    std::set<int> starts;
    for (unsigned seed : {1u, 2u, 3u}) {
      ClearPlay();
      SetSetting("Difficulty", c.name);
      SeedRandom(seed);
      AddPlayer(300, 300);
      AddPlayer(10, 10, true);
      int within = AddUnit(classTeacher, 10 + c.reach - 1, 10);
      BuildWorld();
      float start = gameClock.GetCurrent();
      ASSERT_TRUE(PlayUntil([&] { return world.player[ai].target != world.player[ai].position; }, 100000, 100));
      float waited = gameClock.GetCurrent() - start;
      EXPECT_GE(waited, c.startDelay - 0.5f);  // within a few frames
      EXPECT_LE(waited, c.startDelay + c.startSpread + 0.5f);
      EXPECT_LE(MapDistanceSquared(world.player[ai].target, world.unit[within].position), 2);
      starts.insert(static_cast<int>(waited * 10));
    }
    EXPECT_EQ(starts.size() > 1, c.startSpread > 0);
  }
  EXPECT_FALSE(SetSetting("Difficulty", "impossible"));
}

// A rival that holds the majority of the zones is about to win an election: at hard the computer
// leaves the nearer neutral person and goes to break one of the rival's zones.
TEST_F(ComputerPlayersTest, AtHardTheComputerGoesForTheZoneOfARivalHoldingTheMajority) {
  struct Case {
    const char* difficulty;
    bool breaks;
  } cases[] = {{"classic", false}, {"hard", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.difficulty);
    ClearPlay();
    SetSetting("Difficulty", c.difficulty);
    AddPlayer(300, 300);
    int ai = AddPlayer(20, 20, true);
    int d = AddDistrict(districtOrdinary, 10, 10);
    int rivals = AddUnit(classWorker, 8.5f, 8.5f);
    int neutral = AddUnit(classWorker, 24, 20);
    BuildWorld();
    Commit(world.unit[rivals], 1);
    Own(world.district[d].zone, 1);
    ASSERT_TRUE(PlayUntil([&] { return world.player[ai].target != world.player[ai].position; }));
    EXPECT_LE(MapDistanceSquared(world.player[ai].target, world.unit[c.breaks ? rivals : neutral].position), 2);
  }
}

TEST_F(ComputerPlayersTest, PeopleCrowdedByAnotherPlayerAreLeftAlone) {
  AddPlayer(20, 11.5f);  // a human walking past the best unit
  int ai = AddPlayer(10, 10, true);
  AddUnit(classTeacher, 20, 10);
  int other = AddUnit(classTeacher, 40, 10);
  BuildWorld();
  Order(world.player[1], Vector3(30, 0, 11.5f));
  Frame();
  EXPECT_LE(MapDistanceSquared(world.player[ai].target, world.unit[other].position), 2);
}

TEST_F(ComputerPlayersTest, EquallyNearComputerPlayersBothDropTheirTargetAtOnce) {
  AddPlayer(90, 90);
  int first = AddPlayer(9.5f, 10, true);
  int second = AddPlayer(10.5f, 10, true);
  int u = AddUnit(classEmployee, 10, 10);
  BuildWorld();
  world.player[first].targetUnit = world.player[second].targetUnit = u;
  Frames(2);  // from the second frame on they stand
  EXPECT_EQ(world.player[first].targetUnit, 0);
  EXPECT_EQ(world.player[second].targetUnit, 0);
  EXPECT_TRUE(world.player[first].thinkTimer.IsReached());
  EXPECT_TRUE(world.player[second].thinkTimer.IsReached());
}

TEST_F(ComputerPlayersTest, APersonNoWayLeadsNearIsLeftOutUntilItHasMoved) {
  settings.findPath = true;  // the computer players go round the lake, as they do but at classic and hard
  AddPlayer(90, 90);
  int ai = AddPlayer(10, 10, true);
  AddGround(2, 30, 15, 10, 10);  // a lake over the cells x 20..29, z 5..14
  int onLake = AddUnit(classTeacher, 25, 10);
  int ashore = AddUnit(classTeacher, 10, 30);
  BuildWorld();
  // The unit on the lake is the nearer, but no way leads within reach of it: the computer player
  // wins the other one instead of walking to the shore and back for good.
  ASSERT_TRUE(PlayUntil([&] { return world.unit[ashore].allegiance == ai; }, 3000));
  EXPECT_EQ(world.unit[onLake].allegiance, 0);
  // While it stays there it stays left out: after the rest nothing is chosen.
  Vector3 resting = world.player[ai].position;
  Frames(500);
  EXPECT_EQ(world.player[ai].targetUnit, 0);
  EXPECT_EQ(world.player[ai].target, resting);
  // Once it has walked ashore it is chosen and won.
  world.unit[onLake].position = world.unit[onLake].target = Vector3(31, 0, 10);
  EXPECT_TRUE(PlayUntil([&] { return world.unit[onLake].allegiance == ai; }, 3000));
}

TEST_F(ComputerPlayersTest, APersonAtTheEdgeOfClosedGroundIsApproachedFromTheNearSide) {
  // One draw in ten puts the approach point on the lake's far half, whose nearest open cell lies
  // across the lake, out of reach: the computer player then heads for the person itself.
  for (unsigned seed = 1; seed <= 40; ++seed) {
    ClearPlay();
    SeedRandom(seed);
    AddPlayer(90, 90);
    int ai = AddPlayer(10, 10, true);
    AddGround(2, 22, 15, 2, 10);  // a lake two cells wide: x 20..21, z 5..14
    int u = AddUnit(classTeacher, 20.2f, 10.5f);
    BuildWorld();
    Frame();
    EXPECT_LE(MapDistanceSquared(WayEnd(world.player[ai]), world.unit[u].position), playerUnitRange) << "seed " << seed;
  }
}

TEST_F(ComputerPlayersTest, LockedZonesAndLeadersPlayedThroughAreNeverChosen) {
  AddPlayer(90, 90);
  int ai = AddPlayer(10, 10, true);
  AddDistrict(districtOrdinary, 22, 12);
  AddUnit(classTeacher, 20, 10);
  int avatar = AddLeader(classTeacher, 10, 20);
  BuildWorld();
  world.zone[1].lock.SetCurrent(10.5f);
  world.playerLeader[1] = avatar;
  Frames(3);
  EXPECT_EQ(world.player[ai].target, Vector3(10, 0, 10));
  EXPECT_EQ(world.player[ai].targetUnit, 0);
  EXPECT_EQ(world.player[ai].targetLeader, 0);
  // Once the lock is down to 10, the unit is worth it.
  world.zone[1].lock.SetCurrent(10);
  Frame();
  EXPECT_NE(world.player[ai].target, Vector3(10, 0, 10));
}

TEST_F(ComputerPlayersTest, TheApproachPointLiesInTheSquareBelowAndRightOfTheTarget) {
  std::set<float> xs, zs;
  for (unsigned seed = 1; seed <= 60; ++seed) {
    ClearPlay();
    SeedRandom(seed);
    AddPlayer(90, 90);
    int ai = AddPlayer(10, 30, true);
    AddUnit(classWorker, 10, 20);
    BuildWorld();
    Frame();
    Vector3 t = world.player[ai].target;
    EXPECT_GE(t.x, 9);
    EXPECT_LE(t.x, 10.98f + 1e-5f);
    EXPECT_GE(t.z, 19);
    EXPECT_LE(t.z, 20.98f + 1e-5f);
    xs.insert(t.x);
    zs.insert(t.z);
  }
  EXPECT_GT(xs.size(), 20u);
  EXPECT_GT(zs.size(), 20u);
}

TEST_F(ComputerPlayersTest, TheLabelNamesTheClassPlayedAndTheComputer) {
  AddPlayer(0, 0);
  world.player[1].id = classNoble;
  UpdatePlayingAsText();
  EXPECT_EQ(hud.playingAsText, "Playing as noble");
  world.player[1].computer = true;
  UpdatePlayingAsText();
  EXPECT_EQ(hud.playingAsText, "Playing as noble (ia)");
}

}  // namespace
