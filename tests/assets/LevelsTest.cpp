// SPDX-FileCopyrightText: 2026 The Tessaloom and Cantovar authors
// SPDX-License-Identifier: Zlib
// The shipped levels: each reads with the game's own level reader without a report and is
// written back unchanged, holds only values the game knows, builds into a playable world, and
// its doors lead to levels that exist, joining all of them.
#include <algorithm>
#include <cctype>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "game/play/News.h"
#include "game/world/Level.h"
#include "game/world/SaveLoad.h"
#include "game/world/World.h"
#include "game/world/WorldBuild.h"
#include "tests/game/GameFixture.h"

namespace {

const std::string shippedData = ASSETS_DATA;
const std::vector<std::string> levelNames = {"current.txt", "level1.txt", "level2.txt", "level3.txt"};

std::string Shipped(const std::string& name) { return ReadFile(shippedData + "/" + name); }

class LevelsTest : public GameFixture {
 protected:
  // Reads a shipped level into the world as the game does on a load, without reports.
  void Read(const std::string& name) {
    ReportRecorder recorder;
    std::string text = Shipped(name);
    ASSERT_FALSE(text.empty());
    EXPECT_FALSE(Parse(text)) << "shipped levels are in editor form";
    EXPECT_TRUE(recorder.reports.empty()) << recorder.reports.front().message;
    // Whatever the reader drops or cuts (records beyond a table, indices out of range, numbers
    // it cannot keep) would make the written level differ.
    FormatLevel(false);
    EXPECT_EQ(level.levelText, text);
  }
};

bool OnMap(const Vector3& p) { return insidePlayfield(p.x, p.z); }

// Whether the ground stops the player's figure at a point: water, or a building, in the ground
// grid of the built world.
bool Blocked(const Vector3& p) {
  int x = static_cast<int>(p.x - world.groundGridOriginX), z = static_cast<int>(p.z - world.groundGridOriginZ);
  int g = x > 0 && x < gridSize && z > 0 && z < gridSize ? world.groundGrid[z][x] : 0;
  return g == 2 || g > 100;
}

TEST_F(LevelsTest, EveryLevelReadsWithoutAReportAndIsWrittenBackUnchanged) {
  for (const std::string& name : levelNames) {
    SCOPED_TRACE(name);
    Read(name);
  }
}

TEST_F(LevelsTest, EveryValueIsOneTheGameKnows) {
  for (const std::string& name : levelNames) {
    SCOPED_TRACE(name);
    Read(name);
    for (int i = 1; i <= world.buildingCount; ++i) {
      const Building& b = world.building[i];
      EXPECT_TRUE(b.style >= 0 && b.style <= 8 && b.height >= 1 && b.sizeX >= 1 && b.sizeZ >= 1)
          << "building " << i;
    }
    for (int i = 1; i <= world.waypointCount; ++i)
      EXPECT_TRUE(world.waypoint[i].route >= 1 && OnMap(world.waypoint[i].position)) << "waypoint " << i;
    for (int i = 1; i <= world.unitCount; ++i)
      EXPECT_TRUE(world.unit[i].type >= 1 && world.unit[i].type <= 2 && world.unit[i].socialClass >= 1 &&
                  OnMap(world.unit[i].position))
          << "unit " << i;
    for (int i = 1; i <= world.leaderCount; ++i)
      EXPECT_TRUE(world.leader[i].type >= 1 && world.leader[i].type <= 2 && world.leader[i].socialClass >= 1 &&
                  OnMap(world.leader[i].position))
          << "leader " << i;
    for (int i = 1; i <= world.districtCount; ++i)
      EXPECT_TRUE(world.district[i].sizeX >= 1 && world.district[i].sizeZ >= 1) << "district " << i;
    for (int i = 1; i <= world.groundCount; ++i)
      EXPECT_TRUE(world.ground[i].kind >= 1 && world.ground[i].kind <= groundKindLast && world.ground[i].sizeX >= 1)
          << "ground " << i;
    for (int i = 1; i <= world.triggerCount; ++i)
      EXPECT_TRUE(world.trigger[i].kind >= 1 && world.trigger[i].kind <= triggerKindLast && !world.trigger[i].text.empty())
          << "trigger " << i;
    // The person at the keyboard plays the workers; every other class is played by the computer.
    ASSERT_GE(world.playerCount, 2);
    EXPECT_EQ(world.player[1].id, int{classWorker});
    EXPECT_FALSE(world.player[1].computer);
    std::set<int> ids;
    for (int p = 1; p <= world.playerCount; ++p) {
      EXPECT_TRUE(world.player[p].id >= 1 && world.player[p].id <= classLast && OnMap(world.player[p].position))
          << "player " << p;
      EXPECT_TRUE(p == 1 || world.player[p].computer) << "player " << p;
      ids.insert(world.player[p].id);
    }
    EXPECT_EQ(ids.size(), size_t(world.playerCount)) << "each player a class of its own";
  }
}

TEST_F(LevelsTest, EveryLevelBuildsIntoAWorldThatCanBeWon) {
  for (const std::string& name : levelNames) {
    SCOPED_TRACE(name);
    Read(name);
    BuildWorld();
    // Several zones, each with people to win, one of them the town hall, and class buildings.
    EXPECT_GE(world.zoneCount, 5);
    EXPECT_LE(world.zoneCount, zoneCapacity);
    std::map<int, int> zonesOfKind;
    for (int z = 1; z <= world.zoneCount; ++z) {
      ++zonesOfKind[world.zone[z].kind];
      EXPECT_GE(world.zone[z].nbunit, 3) << "zone " << z << " needs people to be won";
    }
    EXPECT_EQ(zonesOfKind[districtTownHall], 1);
    EXPECT_GE(zonesOfKind[districtOrdinary], 3);
    int classBuildings = 0;
    for (int kind = districtUnion; kind <= districtCouncil; ++kind) classBuildings += zonesOfKind[kind];
    EXPECT_GE(classBuildings, 1);
    // Several districts make up some zones.
    EXPECT_GT(world.districtCount, world.zoneCount);
    // Buildings stand in districts; people stand on free ground; some walk routes.
    for (int i = 1; i <= world.buildingCount; ++i) EXPECT_NE(world.building[i].zone, 0) << "building " << i;
    int walking = 0, leadersWalking = 0;
    for (int i = 1; i <= world.unitCount; ++i) {
      EXPECT_FALSE(Blocked(world.unit[i].position)) << "unit " << i;
      walking += world.unit[i].waypoint != 0;
    }
    for (int i = 1; i <= world.leaderCount; ++i) {
      EXPECT_FALSE(Blocked(world.leader[i].position)) << "leader " << i;
      EXPECT_NE(world.leader[i].zone, 0) << "leader " << i;
      leadersWalking += world.leader[i].waypoint != 0;
    }
    EXPECT_GE(walking, world.unitCount / 3);
    EXPECT_GE(leadersWalking, 3);
    // The players start on free ground, away from any door.
    for (int p = 1; p <= world.playerCount; ++p) {
      EXPECT_FALSE(Blocked(world.player[p].position)) << "player " << p;
      int t = TriggerAt(world.player[p].position.x, world.player[p].position.z);
      EXPECT_TRUE(t == 0 || world.trigger[t].kind == triggerMessage) << "player " << p;
    }
  }
}

// The cells the player's figure can walk to from its start, a step to a side at a time: water and
// buildings stop it, everything else lets it pass.
std::set<std::pair<int, int>> CellsReachedOnFoot() {
  int minX = 1000, minZ = 1000, maxX = -1000, maxZ = -1000;
  auto span = [&](const Vector3& corner, int sizeX, int sizeZ) {
    minX = std::min(minX, static_cast<int>(corner.x) - sizeX - 3);
    minZ = std::min(minZ, static_cast<int>(corner.z) - sizeZ - 3);
    maxX = std::max(maxX, static_cast<int>(corner.x) + 3);
    maxZ = std::max(maxZ, static_cast<int>(corner.z) + 3);
  };
  for (int i = 1; i <= world.districtCount; ++i) span(world.district[i].corner, world.district[i].sizeX, world.district[i].sizeZ);
  for (int i = 1; i <= world.groundCount; ++i) span(world.ground[i].corner, world.ground[i].sizeX, world.ground[i].sizeZ);
  for (int i = 1; i <= world.triggerCount; ++i) span(world.trigger[i].corner, world.trigger[i].sizeX, world.trigger[i].sizeZ);
  auto blocked = [](int x, int z) {
    return Blocked(Vector3(static_cast<float>(x), 0, static_cast<float>(z)));
  };
  std::pair<int, int> start{static_cast<int>(world.player[1].position.x), static_cast<int>(world.player[1].position.z)};
  std::set<std::pair<int, int>> reached = {start};
  std::vector<std::pair<int, int>> todo = {start};
  while (!todo.empty()) {
    auto [x, z] = todo.back();
    todo.pop_back();
    for (auto [dx, dz] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}}) {
      std::pair<int, int> next{x + dx, z + dz};
      if (next.first < minX || next.first > maxX || next.second < minZ || next.second > maxZ) continue;
      if (blocked(next.first, next.second) || !reached.insert(next).second) continue;
      todo.push_back(next);
    }
  }
  return reached;
}

TEST_F(LevelsTest, ThePlayerCanWalkToEveryPersonEveryDoorAndTheTownHall) {
  for (const std::string& name : levelNames) {
    SCOPED_TRACE(name);
    Read(name);
    BuildWorld();
    std::set<std::pair<int, int>> reached = CellsReachedOnFoot();
    auto cell = [](const Vector3& p) { return std::pair{static_cast<int>(p.x), static_cast<int>(p.z)}; };
    for (int i = 1; i <= world.unitCount; ++i) EXPECT_EQ(reached.count(cell(world.unit[i].position)), 1u) << "unit " << i;
    for (int i = 1; i <= world.leaderCount; ++i)
      EXPECT_EQ(reached.count(cell(world.leader[i].position)), 1u) << "leader " << i;
    auto anyCellOf = [&](const Vector3& corner, int sizeX, int sizeZ) {
      for (int x = static_cast<int>(corner.x) - sizeX; x < corner.x; ++x)
        for (int z = static_cast<int>(corner.z) - sizeZ; z < corner.z; ++z)
          if (reached.count({x, z})) return true;
      return false;
    };
    for (int i = 1; i <= world.triggerCount; ++i)
      EXPECT_TRUE(anyCellOf(world.trigger[i].corner, world.trigger[i].sizeX, world.trigger[i].sizeZ)) << "trigger " << i;
    for (int i = 1; i <= world.districtCount; ++i) {
      if (world.district[i].kind == districtTownHall) {
        EXPECT_TRUE(anyCellOf(world.district[i].corner, world.district[i].sizeX, world.district[i].sizeZ)) << "town hall " << i;
      }
    }
  }
}

TEST_F(LevelsTest, DoorsLeadToShippedLevelsAndJoinThemAll) {
  std::set<std::string> reached = {"current.txt"};
  std::vector<std::string> todo = {"current.txt"};
  while (!todo.empty()) {
    std::string name = todo.back();
    todo.pop_back();
    SCOPED_TRACE(name);
    Read(name);
    int doors = 0;
    for (int i = 1; i <= world.triggerCount; ++i) {
      if (world.trigger[i].kind == triggerMessage) continue;
      ++doors;
      const std::string& next = world.trigger[i].text;
      EXPECT_TRUE(InsideDataFolder(next) && std::filesystem::is_regular_file(shippedData + "/" + next))
          << next;
      EXPECT_NE(next, "current.txt") << "the game rewrites it on every load";
      if (reached.insert(next).second) todo.push_back(next);
    }
    EXPECT_GE(doors, 1);
  }
  for (const std::string& name : levelNames)
    EXPECT_EQ(reached.count(name), 1u) << name << " is reached by no door";
  // The start level is one of the named levels, so a door can lead back to it.
  bool named = false;
  for (const std::string& name : levelNames)
    named |= name != "current.txt" && Shipped(name) == Shipped("current.txt");
  EXPECT_TRUE(named);
}

// Every zone has a name of its own on its level, and the README's first level names its zones as
// the game does.
TEST_F(LevelsTest, EveryZoneHasANameOfItsOwnAndTheReadmeUsesThem) {
  std::string readme = ReadFile(std::string(SOURCE_DIR) + "/README.md");
  size_t at = readme.find("- `level1.txt`");
  ASSERT_NE(at, std::string::npos);
  // Its lines joined, each indent and line break one space.
  std::string suburb;
  for (char c : readme.substr(at, readme.find("\n- `level2.txt`", at) - at))
    if (!std::isspace(static_cast<unsigned char>(c)) || (!suburb.empty() && suburb.back() != ' ')) suburb += std::isspace(static_cast<unsigned char>(c)) ? ' ' : c;
  for (const std::string& name : levelNames) {
    SCOPED_TRACE(name);
    Read(name);
    BuildWorld();
    std::set<std::string> names;
    for (int z = 1; z <= world.zoneCount; ++z) {
      std::string zone = ZoneName(z);
      EXPECT_TRUE(names.insert(zone).second) << zone << " twice";
      if (name == "level1.txt") EXPECT_NE(suburb.find(zone), std::string::npos) << zone << " not in the README";
    }
  }
}

TEST_F(LevelsTest, LoadingTheStartLevelLeavesItAsShipped) {
  WriteData("current.txt", Shipped("current.txt"));
  ReportRecorder recorder;
  LoadLevel("current.txt");
  EXPECT_TRUE(recorder.reports.empty());
  EXPECT_TRUE(world.playing);
  EXPECT_EQ(ReadData("current.txt"), Shipped("current.txt"));
}

}  // namespace
