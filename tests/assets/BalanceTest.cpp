// SPDX-FileCopyrightText: 2026 The Tessaloom and Cantovar authors
// SPDX-License-Identifier: Zlib
// The first level's balance, in game time: a newcomer bot plays the workers of level 1 through
// the game's own input (a right-click order at most every two seconds, w in the town hall)
// against the computer's chairman, for ten seeds at each difficulty. It walks to the nearest
// person still to win in the nearest zone it does not hold, stands there while the person
// converts, and once it holds the majority and the town hall it calls the election there.
// Prints the table of games (seed, minute of victory, zones held by each side each minute).
// Level 1 holds five zones; the human plays the workers, most of its people.
#include <cmath>
#include <cstdio>
#include <string>

#include "game/controls/View.h"
#include "game/play/ComputerPlayers.h"
#include "game/play/Conversion.h"
#include "game/play/Elections.h"
#include "game/play/Movement.h"
#include "game/screen/Keyboard.h"
#include "game/world/Level.h"
#include "game/world/Random.h"
#include "game/world/Settings.h"
#include "game/world/WorldBuild.h"
#include "tests/game/PlayFixture.h"

namespace {

constexpr int human = 1;
constexpr float orderPause = 2;  // seconds between two orders, at least
constexpr int minutes = 10;

class Newcomer {
 public:
  void Act() {
    if (world.status != statusRunning) return;
    int townHall = TownHallZone();
    if (HasMajority() && world.zone[townHall].owner == human) {
      if (elections.standingDistrictKind == districtTownHall) {
        HandleKey('w');
        return;
      }
      Order(TownHallPoint());
      return;
    }
    int z = HasMajority() ? townHall : NearestZoneToTake();
    int u = NearestToWin(z);
    if (u == 0) return;
    const Player& me = world.player[human];
    // Beside the person and standing: wait while it converts.
    if (MapDistanceSquared(me.position, world.unit[u].position) <= playerUnitRange && me.position == me.target) return;
    Order(world.unit[u].position);
  }

 private:
  void Order(Vector3 to) {
    float now = gameClock.GetCurrent();
    if (now - lastOrder < orderPause || world.player[human].target == to) return;
    lastOrder = now;
    view.xmousemapprecise = to.x;
    view.ymousemapprecise = to.z;
    OrderMove();
  }

  static int TownHallZone() {
    for (int d = 1; d <= world.districtCount; ++d)
      if (world.district[d].kind == districtTownHall) return world.district[d].zone;
    return 0;
  }

  // The open point of the town-hall district nearest its middle.
  static Vector3 TownHallPoint() {
    for (int d = 1; d <= world.districtCount; ++d) {
      const District& h = world.district[d];
      if (h.kind != districtTownHall) continue;
      Vector3 best, middle = h.corner - Vector3(h.sizeX / 2.0f, 0, h.sizeZ / 2.0f);
      float nearest = 1e9f;
      for (int x = 1; x <= h.sizeX; ++x)
        for (int z = 1; z <= h.sizeZ; ++z) {
          Vector3 at = h.corner - Vector3(x - 0.5f, 0, z - 0.5f);
          float d2 = MapDistanceSquared(at, middle);
          if (CanStand(at) && d2 < nearest) {
            nearest = d2;
            best = at;
          }
        }
      return best;
    }
    return Vector3();
  }

  static bool ToWin(int u) { return world.unit[u].allegiance != human; }

  // The zone next to its own that the bot takes next: of those it does not hold and that have
  // people to win, the one whose centre is nearest to the centre of a zone it holds (to itself
  // while it holds none).
  static int NearestZoneToTake() {
    int best = 0;
    float nearest = 1e9f;
    for (int u = 1; u <= world.unitCount; ++u) {
      int z = world.unit[u].zone;
      if (z == 0 || world.zone[z].owner == human || !ToWin(u)) continue;
      float d = MapDistanceSquared(world.zone[z].centre, world.player[human].position);
      for (int own = 1; own <= world.zoneCount; ++own)
        if (world.zone[own].owner == human) d = std::fmin(d, MapDistanceSquared(world.zone[z].centre, world.zone[own].centre));
      if (d < nearest) {
        nearest = d;
        best = z;
      }
    }
    return best;
  }

  static int NearestToWin(int z) {
    int best = 0;
    float nearest = 1e9f;
    for (int u = 1; u <= world.unitCount; ++u) {
      if (world.unit[u].zone != z || !ToWin(u)) continue;
      float d = MapDistanceSquared(world.unit[u].position, world.player[human].position);
      if (d < nearest) {
        nearest = d;
        best = u;
      }
    }
    return best;
  }

  float lastOrder = -100;
};

struct Game {
  int minuteOfVictory = 0;  // 0: no victory within the game's minutes
  bool computerHeldAZone = false;
  std::string zonesByMinute;  // "human/computer" held at the end of each minute
};

class BalanceTest : public PlayFixture {
 protected:
  Game Play(const char* level, unsigned seed) {
    ClearPlay();
    SetSetting("Difficulty", level);
    SeedRandom(seed);
    EXPECT_FALSE(Parse(ReadFile(std::string(ASSETS_DATA) + "/level1.txt")));
    for (int p = 1; p <= world.playerCount; ++p) ReplaceSmoother(world.player[p].thinkTimer);
    BuildWorld();
    world.playing = true;
    Newcomer bot;
    Game game;
    for (int minute = 1; minute <= minutes && game.minuteOfVictory == 0; ++minute) {
      for (int frame = 0; frame < 60 * 20 && world.status != statusVictory; ++frame) {
        bot.Act();
        Frame(50);
        for (int z = 1; z <= world.zoneCount; ++z) game.computerHeldAZone |= world.zone[z].owner > human;
      }
      int held[2] = {};
      for (int z = 1; z <= world.zoneCount; ++z)
        if (world.zone[z].owner != 0) ++held[world.zone[z].owner == human ? 0 : 1];
      game.zonesByMinute += " " + std::to_string(held[0]) + "/" + std::to_string(held[1]);
      if (world.status == statusVictory) game.minuteOfVictory = minute;
    }
    return game;
  }
};

// At normal the newcomer wins within ten minutes in at least 8 games of 10, and the computer
// holds a zone at some point in most of them; at hard it wins in at most 3. Easy and classic (the
// game's own rules) are played and printed beside them.
TEST_F(BalanceTest, ANewcomerWinsLevelOneAtNormalAndSeldomAtHard) {
  struct Row {
    const char* level;
    int fewestWins, mostWins, fewestComputerHeld;
  } rows[] = {{"easy", 0, 10, 0}, {"normal", 8, 10, 6}, {"hard", 0, 3, 0}, {"classic", 0, 10, 0}};
  for (const Row& row : rows) {
    int wins = 0, computerHeld = 0;
    std::printf("%s: seed, minute of victory (- none in %d), zones held human/computer at each minute\n", row.level, minutes);
    for (unsigned seed = 1; seed <= 10; ++seed) {
      Game game = Play(row.level, seed);
      wins += game.minuteOfVictory != 0;
      computerHeld += game.computerHeldAZone;
      std::printf("  %2u  %2s  %s\n", seed, game.minuteOfVictory ? std::to_string(game.minuteOfVictory).c_str() : "-",
                  game.zonesByMinute.c_str());
    }
    std::printf("%s: %d wins of 10, the computer held a zone in %d\n", row.level, wins, computerHeld);
    EXPECT_GE(wins, row.fewestWins) << row.level;
    EXPECT_LE(wins, row.mostWins) << row.level;
    EXPECT_GE(computerHeld, row.fewestComputerHeld) << row.level;
  }
}

}  // namespace
