// SPDX-FileCopyrightText: 2026 The Tessaloom and Cantovar authors
// SPDX-License-Identifier: Zlib
// The first level's balance, in game time: a newcomer bot plays the workers of level 1 through
// the game's own input against the computer's chairman, for twenty seeds at each difficulty, and
// the test prints the table of games (seed, minute of victory, zones held by each side at the end
// of each minute). The bot plays like someone new to the game: it sees only what the screen shows
// (the people inside the view round its figure, who owns each zone on the zone map, the line that
// says it may call an election), looks again only after a reaction time of 1.5 to 3 seconds, and
// one order in ten lands a few cells off where it meant. It takes the nearest zone it does not
// hold, walks to the nearest person in view still to win there (to the zone's districts in turn
// while it sees none) and stands beside the person while it converts; holding the majority and
// the town hall, it goes to the town hall and presses w. Its own dice follow the seed too.
// Level 1 holds five zones; the human plays the workers, most of its people.
#include <cmath>
#include <cstdio>
#include <random>
#include <set>
#include <string>

#include "game/controls/View.h"
#include "game/play/ComputerPlayers.h"
#include "game/play/Conversion.h"
#include "game/play/Elections.h"
#include "game/play/Movement.h"
#include "game/screen/Draw.h"
#include "game/screen/Keyboard.h"
#include "game/world/Level.h"
#include "game/world/Random.h"
#include "game/world/Settings.h"
#include "game/world/WorldBuild.h"
#include "tests/game/PlayFixture.h"

namespace {

constexpr int human = 1;
constexpr int minutes = 10;
constexpr int seeds = 20;

float Dot(Vector3 a, Vector3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }

// Whether a point of the map is inside the frame the game draws now (the camera the drawing
// places: the followed figure seen from the view's turn and tilt at the zoom's distance, a
// 45-degree vertical field on a 4:3 frame).
bool InView(Vector3 at) {
  Vector3 focus = CurrentFigurePosition();
  Vector3 back(std::cos(view.viewAngle), std::sin(viewTilt), std::sin(view.viewAngle));
  back.normalize();
  Vector3 eye = focus + back * static_cast<float>(view.zoom);
  Vector3 forward = focus - eye, up(0, 1, 0);
  forward.normalize();
  Vector3 right = cross(up, forward);
  right.normalize();
  Vector3 upward = cross(forward, right), seen = at - eye;
  float depth = Dot(seen, forward), halfHeight = std::tan(3.14159265f / 8);
  return depth > 0 && std::fabs(Dot(seen, upward)) <= depth * halfHeight &&
         std::fabs(Dot(seen, right)) <= depth * halfHeight * 4 / 3;
}

class Newcomer {
 public:
  explicit Newcomer(unsigned seed) : dice(seed) {}

  void Act() {
    float now = gameClock.GetCurrent();
    if (world.status != statusRunning || now < nextLook) return;
    nextLook = now + Between(1.5f, 3);
    Decide();
  }

 private:
  void Decide() {
    int townHall = TownHallZone();
    if (HasMajority(world.currentPlayer) && world.zone[townHall].owner == human) {
      if (elections.standingDistrictKind[world.currentPlayer] == districtTownHall)
        HandleKey('w');
      else
        Order(TownHallPoint());
      return;
    }
    int z = HasMajority(world.currentPlayer) ? townHall : NearestZoneToTake();
    if (z == 0) return;
    int u = NearestInViewToWin(z);
    if (u == 0) {
      Explore(z);
      return;
    }
    const Player& me = world.player[human];
    // Beside the person and standing: wait while it converts.
    if (MapDistanceSquared(me.position, world.unit[u].position) <= playerUnitRange && me.position == me.target) return;
    Order(world.unit[u].position);
  }

  float Between(float low, float high) { return low + (high - low) * static_cast<float>(dice() % 1000) / 1000; }

  // A right click meant for a point; one in ten lands 2 to 6 map units off it.
  void Order(Vector3 to) {
    if (dice() % 10 == 0) {
      float angle = Between(0, 6.2832f), off = Between(2, 6);
      to = to + Vector3(std::cos(angle) * off, 0, std::sin(angle) * off);
    }
    view.xmousemapprecise = to.x;
    view.ymousemapprecise = to.z;
    OrderMove();
  }

  // With no one to win in view, the bot walks through the zone's districts one after the other,
  // going on to the next when it stands still or reaches the one it walks to.
  void Explore(int z) {
    const Player& me = world.player[human];
    bool arrived = me.position == me.target || MapDistanceSquared(me.position, me.target) < 4;
    if (z == exploredZone && !arrived) return;
    exploredZone = z;
    int count = 0;
    for (int d = 1; d <= world.districtCount; ++d) count += world.district[d].zone == z;
    if (count == 0) return;
    int pick = static_cast<int>(dice() % static_cast<unsigned>(count));
    for (int d = 1; d <= world.districtCount; ++d)
      if (world.district[d].zone == z && pick-- == 0) Order(DistrictMiddle(world.district[d]));
  }

  static Vector3 DistrictMiddle(const District& d) { return d.corner - Vector3(d.sizeX / 2.0f, 0, d.sizeZ / 2.0f); }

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
      Vector3 best, middle = DistrictMiddle(h);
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

  // The nearest zone on the zone map that the bot does not hold and no rival's padlock closes.
  static int NearestZoneToTake() {
    int best = 0;
    float nearest = 1e9f;
    for (int z = 1; z <= world.zoneCount; ++z) {
      Zone& zone = world.zone[z];
      if (zone.owner == human || (zone.owner != 0 && zone.lock.GetCurrent() > 0)) continue;
      float d = MapDistanceSquared(zone.centre, world.player[human].position);
      if (d < nearest) {
        nearest = d;
        best = z;
      }
    }
    return best;
  }

  static int NearestInViewToWin(int z) {
    int best = 0;
    float nearest = 1e9f;
    for (int u = 1; u <= world.unitCount; ++u) {
      const Unit& unit = world.unit[u];
      if (unit.zone != z || unit.allegiance == human || !InView(unit.position)) continue;
      float d = MapDistanceSquared(unit.position, world.player[human].position);
      if (d < nearest) {
        nearest = d;
        best = u;
      }
    }
    return best;
  }

  std::mt19937 dice;
  float nextLook = 0;
  int exploredZone = 0;
};

struct Game {
  int minuteOfVictory = 0;  // 0: no victory within the game's minutes
  bool computerHeldAZone = false;
  std::string zonesByMinute;  // "human/computer" held at the end of each minute
  std::string firstChoice;    // when the computer's first walk began (seconds) and where to
};

// The computer's first walk, once it has begun: "12.3 s to (40, 17)".
std::string FirstChoice() {
  for (int p = 1; p <= world.playerCount; ++p) {
    const Player& ai = world.player[p];
    if (!ai.computer || ai.target == ai.position) continue;
    char text[64];
    std::snprintf(text, sizeof text, "%.1f s to (%.0f, %.0f)", gameClock.GetCurrent(), ai.target.x, ai.target.z);
    return text;
  }
  return "";
}

class BalanceTest : public PlayFixture {
 protected:
  Game Play(const char* level, unsigned seed) {
    ClearPlay();
    SetSetting("Difficulty", level);
    SeedRandom(seed);
    EXPECT_FALSE(Parse(ReadFile(std::string(ASSETS_DATA) + "/level1.txt")));
    BuildWorld();
    world.playing = true;
    Newcomer bot(seed);
    Game game;
    for (int minute = 1; minute <= minutes && game.minuteOfVictory == 0; ++minute) {
      for (int frame = 0; frame < 60 * 20 && world.status != statusVictory; ++frame) {
        bot.Act();
        Frame(50);
        for (int z = 1; z <= world.zoneCount; ++z) game.computerHeldAZone |= world.zone[z].owner > human;
        if (game.firstChoice.empty()) game.firstChoice = FirstChoice();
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

// A newcomer wins level 1 nearly always at easy, mostly at normal and seldom at hard. Classic, the
// game's own rules, is played and printed beside them: its computer chooses people over the whole
// map and leaves the town hall to whoever comes first. The seed changes whom the computer walks to
// first (and when it starts, at easy and normal).
TEST_F(BalanceTest, ANewcomerWinsLevelOneAtEasyMostlyAtNormalAndSeldomAtHard) {
  struct Row {
    const char* level;
    int fewestWins, mostWins;
  } rows[] = {{"easy", 18, seeds}, {"normal", 10, seeds}, {"classic", 0, seeds}, {"hard", 0, 6}};
  for (const Row& row : rows) {
    int wins = 0, computerHeld = 0;
    std::set<std::string> firstChoices;
    std::printf("%s: seed, minute of victory (- none in %d), zones held you/computer at each minute, the computer's first walk\n",
                row.level, minutes);
    for (unsigned seed = 1; seed <= seeds; ++seed) {
      Game game = Play(row.level, seed);
      wins += game.minuteOfVictory != 0;
      computerHeld += game.computerHeldAZone;
      firstChoices.insert(game.firstChoice);
      std::printf("  %2u  %2s  %-32s %s\n", seed, game.minuteOfVictory ? std::to_string(game.minuteOfVictory).c_str() : "-",
                  game.zonesByMinute.c_str(), game.firstChoice.c_str());
    }
    std::printf("%s: %d wins of %d, the computer held a zone in %d\n", row.level, wins, seeds, computerHeld);
    EXPECT_GE(wins, row.fewestWins) << row.level;
    EXPECT_LE(wins, row.mostWins) << row.level;
    EXPECT_GT(firstChoices.size(), 1u) << row.level;
  }
}

}  // namespace
