// SPDX-FileCopyrightText: 2026 The Tessaloom and Cantovar authors
// SPDX-License-Identifier: Zlib
// The shipped levels played by the computer alone: every class finds people to win and zones to
// hold, so a person playing the workers has a game to play.
#include <algorithm>
#include <string>
#include <vector>

#include "game/play/ComputerPlayers.h"
#include "game/world/Level.h"
#include "game/world/World.h"
#include "game/world/WorldBuild.h"
#include "tests/game/PlayFixture.h"

namespace {

class LevelPlayTest : public PlayFixture {
 protected:
  // Loads a shipped level with every player, the workers too, driven by the computer.
  void LoadForComputers(const std::string& name) {
    ClearPlay();
    ASSERT_FALSE(Parse(ReadFile(std::string(ASSETS_DATA) + "/" + name)));
    for (int p = 1; p <= world.playerCount; ++p) {
      ReplaceSmoother(world.player[p].thinkTimer);
      world.player[p].thinkDelay = thinkDelayDefault;
      world.player[p].computer = true;
    }
    BuildWorld();
  }
};

TEST_F(LevelPlayTest, EveryClassWinsZonesWhenTheComputerPlaysEveryLevel) {
  for (const char* name : {"level1.txt", "level2.txt", "level3.txt"}) {
    SCOPED_TRACE(name);
    LoadForComputers(name);
    std::vector<int> mostZones(world.playerCount + 1, 0);
    int owned = 0;
    for (int second = 0; second < 5 * 60; ++second) {  // five minutes, a look every second
      Frames(50);
      std::vector<int> zones(world.playerCount + 1, 0);
      owned = 0;
      for (int z = 1; z <= world.zoneCount; ++z) {
        ++zones[world.zone[z].owner];
        owned += world.zone[z].owner != 0;
      }
      for (int p = 1; p <= world.playerCount; ++p) mostZones[p] = std::max(mostZones[p], zones[p]);
    }
    for (int p = 1; p <= world.playerCount; ++p)
      EXPECT_GE(mostZones[p], 1) << "player " << p << " never held a zone";
    EXPECT_GE(owned * 2, world.zoneCount) << "most zones are held after five minutes";
  }
}

}  // namespace
