// SPDX-FileCopyrightText: 2026 The Tessaloom and Cantovar authors
// SPDX-License-Identifier: Zlib
// What the guiding HUD tells: zones named by where they lie, the line of the zone under the
// figure, the leader acted through, and which gates are open.
#include "game/play/Movement.h"
#include "game/play/News.h"
#include "game/world/HudText.h"
#include "game/world/Settings.h"
#include "game/world/WorldBuild.h"
#include "tests/game/PlayFixture.h"

namespace {

class GuideTest : public PlayFixture {
 protected:
  // Ordinary districts of 3 x 3 cells, far enough apart to be zones of their own, one per
  // corner; zone i is the i-th.
  void BuildZones(std::initializer_list<std::pair<float, float>> corners, int kind = districtOrdinary) {
    AddPlayer(100, 100);
    for (auto [x, z] : corners) AddDistrict(kind, x, z);
    BuildWorld();
  }
};

TEST_F(GuideTest, OrdinaryZonesAreNamedByWhereTheyLieWithNorthUpAndEastRight) {
  // Nine zones on a square, x growing east, z north.
  BuildZones({{10, 10}, {30, 10}, {50, 10}, {10, 30}, {30, 30}, {50, 30}, {10, 50}, {30, 50}, {50, 50}});
  const char* names[] = {"the south-west quarter", "the south quarter", "the south-east quarter",
                         "the west quarter",       "the central quarter", "the east quarter",
                         "the north-west quarter", "the north quarter", "the north-east quarter"};
  ASSERT_EQ(world.zoneCount, 9);
  for (int z = 1; z <= 9; ++z) EXPECT_EQ(ZoneName(z), names[z - 1]) << z;
  // Without the guiding HUD they are numbered as they were.
  settings.guideHud = false;
  EXPECT_EQ(ZoneName(4), "zone 4");
}

TEST_F(GuideTest, ZonesThatShareANameAreNumberedAndPublicBuildingsKeepTheirKinds) {
  struct Case {
    const char* what;
    std::initializer_list<std::pair<float, float>> ordinary;
    int publicKind;  // one district of this kind at (10, 10) after the ordinary ones, when not 0
    std::vector<std::string> names;
  } cases[] = {
      {"two in the east", {{10, 10}, {40, 10}, {50, 10}}, 0, {"the west quarter", "the east quarter 1", "the east quarter 2"}},
      {"a castle in the west", {{50, 10}}, districtCastle, {"the east quarter", "the castle"}},
      {"two town halls", {}, districtTownHall, {"the town hall 1", "the town hall 2"}},
      {"one zone alone", {{10, 10}}, 0, {"the central quarter"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ClearPlay();
    AddPlayer(100, 100);
    for (auto [x, z] : c.ordinary) AddDistrict(districtOrdinary, x, z);
    if (c.publicKind == districtTownHall) AddDistrict(districtTownHall, 30, 10);
    if (c.publicKind != 0) AddDistrict(c.publicKind, 10, 10);
    BuildWorld();
    ASSERT_EQ(world.zoneCount, static_cast<int>(c.names.size()));
    for (int z = 1; z <= world.zoneCount; ++z) EXPECT_EQ(ZoneName(z), c.names[z - 1]) << z;
  }
}

TEST_F(GuideTest, TheZoneLineTellsWhoseTheZoneIsAndItsProtection) {
  BuildZones({{10, 10}, {50, 10}});
  world.player[2].id = classChairman;
  world.playerCount = 2;
  for (float x : {7.5f, 8.5f, 9.5f}) AddUnit(classTeacher, x, 7.5f);
  BuildWorld();
  struct Case {
    const char* what;
    int owner;
    float lock;
    int committed;  // units committed to player 1
    const char* line;
  } cases[] = {
      {"nobody's", 0, 0, 1, "The west quarter: 2 people still to win"},
      {"nobody's, one left", 0, 0, 2, "The west quarter: 1 person still to win"},
      {"its own, protected", 1, 19.2f, 3, "The west quarter: yours, protected for 20 s"},
      {"its own, no longer", 1, 0, 3, "The west quarter: yours, not protected"},
      {"the chairman's, protected", 2, 12, 0, "The west quarter: the chairman's, protected for 12 s"},
      {"the chairman's", 2, 0, 0, "The west quarter: the chairman's: 3 people still to win"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    world.zone[1].owner = c.owner;
    world.zone[1].lock.SetCurrent(c.lock);
    for (int u = 1; u <= 3; ++u) world.unit[u].allegiance = u <= c.committed ? 1 : c.owner == 2 ? 2 : 0;
    EXPECT_EQ(ZoneLine(Vector3(8.5f, 0, 8.5f)), c.line);
  }
  EXPECT_EQ(ZoneLine(Vector3(30, 0, 30)), "");  // between the zones
  world.zone[2].lock.SetCurrent(0);
  EXPECT_EQ(ZoneLine(Vector3(48.5f, 0, 8.5f)), "The east quarter: nobody's");  // no people
}

TEST_F(GuideTest, TheLeaderLineShowsWhileTheFigureIsALeader) {
  BuildZones({{10, 10}});
  int l = AddLeader(classEmployee, 5, 5);
  EXPECT_EQ(LeaderText(), "");
  world.playerLeaderFlag[1] = 1;
  world.playerLeader[1] = l;
  EXPECT_EQ(LeaderText(), "Acting through your employee leader: switch figure to go back");
}

TEST_F(GuideTest, DoorsAreOpenWhilePlayingAndVictoryDoorsAfterTheVictory) {
  struct Case {
    int kind;
    bool playing;
    int status;
    bool open;
  } cases[] = {
      {triggerMessage, true, statusVictory, false},    {triggerLevelChange, true, statusRunning, true},
      {triggerLevelChange, false, statusRunning, false}, {triggerLevelAfterVictory, true, statusElection, false},
      {triggerLevelAfterVictory, true, statusVictory, true}, {triggerLevelAfterVictory, false, statusVictory, false},
  };
  for (const Case& c : cases) {
    world.playing = c.playing;
    world.status = c.status;
    Trigger gate{};
    gate.kind = c.kind;
    EXPECT_EQ(GateOpen(gate), c.open) << c.kind << " " << c.playing << " " << c.status;
  }
}

}  // namespace
