// SPDX-FileCopyrightText: 2026 The Tessaloom and Cantovar authors
// SPDX-License-Identifier: Zlib
#include "game/play/ComputerPlayers.h"

#include <cmath>
#include <cstdlib>
#include <strings.h>

#include "engine/debugmenu/TLDebugMenu.h"
#include "game/play/Conversion.h"
#include "game/play/Elections.h"
#include "game/play/Movement.h"
#include "game/world/SaveLoad.h"
#include "game/world/World.h"

namespace {

constexpr Difficulty easy{15, 60, 20 * 20, 1, false}, normal{8, 20, 30 * 30, 1, false},
    hard{thinkDelayDefault, 0, aiSearchDistance, 2, true}, classic{thinkDelayDefault, 0, aiSearchDistance, 1, false};

}  // namespace

Difficulty difficulty = normal;

namespace {

// The level the computer players last started on (worldsLoaded; -1 for none yet).
int startedWorld = -1;

// A computer player's rest between targets, or its wait at a level's start, begins.
void Rest(Player& ai, float seconds) {
  ai.thinkTimer->SetCurrent(seconds);
  ai.thinkTimer->SetTarget(0);
  ai.thinkTimer->Advance(0);
}

// After a level is loaded the computer players wait before their first choice; every player
// rests as long as the difficulty says between targets (it may be handed to the computer later).
void StartLevel() {
  if (startedWorld == worldsLoaded) return;
  startedWorld = worldsLoaded;
  for (int p = 1; p <= playerCount; ++p) {
    player[p].thinkDelay = difficulty.rest;
    if (player[p].computer) Rest(player[p], difficulty.startDelay);
  }
}

// The squared distance from a point to the nearest player other than p, at most aiSearchDistance.
float NearestOtherPlayer(int p, Vector3 at) {
  float nearest = difficulty.reach;
  for (int q = 1; q <= playerCount; ++q)
    if (q != p) nearest = std::fmin(nearest, MapDistanceSquared(player[q].position, at));
  return nearest;
}

// The player other than p that holds a majority of the zones; 0 for none.
int MajorityHolder(int p) {
  for (int q = 1; q <= playerCount; ++q)
    if (q != p && 2 * ZonesOwned(q) > zoneCount) return q;
  return 0;
}

struct Choice {
  int kind = 0, index = 0;
  float score = 0;

  // Keeps the first of the best positive scores.
  void Offer(int offeredKind, int offeredIndex, float offeredScore) {
    if (offeredScore <= score) return;
    kind = offeredKind;
    index = offeredIndex;
    score = offeredScore;
  }
};

// Offers every person of the table (units or leaders) that p could win and that no other player
// crowds.
template <class Person, class Skip>
void OfferPeople(Choice& choice, int kind, int p, const Person* table, int count, Skip skip) {
  for (int i = 1; i <= count; ++i) {
    if (table[i].allegiance == p || skip(i)) continue;
    float d = MapDistanceSquared(player[p].position, table[i].position);
    if (d > difficulty.reach) continue;
    float r = NearestOtherPlayer(p, table[i].position);
    if (r <= aiCrowdDistance) continue;
    choice.Offer(kind, i, ScoreTarget(kind, p, i, d, r));
  }
}

// A point in the square of side `range` whose lowest corner lies range / 2 below the person.
Vector3 ApproachPoint(Vector3 at, float range) {
  float z = at.z - range / 2 + randomShare(range);
  float x = at.x - range / 2 + randomShare(range);
  return Vector3(x, 0, z);
}

// Chooses p's next target; returns the point to walk to, (0, 0, 0) when nothing is chosen.
Vector3 Choose(int p) {
  Player& ai = player[p];
  if (!ai.thinkTimer->IsReached()) {
    ai.thinkTimer->Advance(1);
    return Vector3();
  }
  ai.thinkTimer->Advance(0);
  Choice choice;
  if (int rival = difficulty.breaks ? MajorityHolder(p) : 0)
    OfferPeople(choice, targetUnit, p, unit, unitCount, [rival](int u) { return zone[unit[u].zone].owner != rival; });
  if (choice.kind == 0) {
    OfferPeople(choice, targetUnit, p, unit, unitCount, [](int) { return false; });
    OfferPeople(choice, targetLeader, p, leader, leaderCount, IsPlayedThrough);
  }
  if (choice.kind == targetUnit) {
    ai.targetUnit = choice.index;
    return ApproachPoint(unit[choice.index].position, playerUnitRange);
  }
  if (choice.kind == targetLeader) {
    ai.targetLeader = choice.index;
    return ApproachPoint(leader[choice.index].position, playerLeaderRange);
  }
  return Vector3();
}

// Keeps or drops p's target (a unit or a leader) while p stands: a target won or contested by a
// standing rival at least as near is dropped, and so is one out of range or no longer worth it.
// Returns whether the target was in range; `release` tells that it was won.
template <class Person>
bool FollowUp(int p, int& target, const Person* table, int kind, float range, bool& release) {
  const Person& person = table[target];
  float d = MapDistanceSquared(player[p].position, person.position);
  if (d > range) {
    target = 0;
    return false;
  }
  float r = difficulty.reach;
  bool contested = false;
  for (int q = 1; q <= playerCount; ++q) {
    if (q == p || !player[q].standing) continue;
    float d2 = MapDistanceSquared(player[q].position, person.position);
    if (d2 > r) continue;
    r = d2;
    if (d2 <= d) contested = true;
  }
  if (person.allegiance == p || contested) {
    target = 0;
    if (!contested) release = true;
  } else if (ScoreTarget(kind, p, target, d, r) <= 0) {
    target = 0;
  }
  return true;
}

void Think(int p) {
  Player& ai = player[p];
  Vector3 newTarget;
  if (ai.targetLeader == 0 && ai.targetUnit == 0 && ai.position == ai.target) newTarget = Choose(p);
  if (ai.position != ai.target) return;
  bool acted = false, release = false;
  if (ai.targetUnit != 0) acted = FollowUp(p, ai.targetUnit, unit, targetUnit, playerUnitRange, release);
  if (ai.targetLeader != 0)
    acted = FollowUp(p, ai.targetLeader, leader, targetLeader, playerLeaderRange, release) || acted;
  // The rest starts now, whatever time the conversion took.
  if (release) Rest(ai, ai.thinkDelay);
  if (!acted && newTarget != Vector3()) SendTo(ai, newTarget);
}

void WatchTargets() {
  static TLDEBUGTREENODE* node = TLDEBUGMENU::GetOrCreateTreeNode("IA");
  node->Register("player[2].targetUnit", &player[2].targetUnit);
  node->Register("player[2].targetLeader", &player[2].targetLeader);
  node->Register("player[3].targetUnit", &player[3].targetUnit);
  node->Register("player[3].targetLeader", &player[3].targetLeader);
}

}  // namespace

float ScoreTarget(int kind, int p, int index, float distance, float rivalDistance) {
  const int targetClass = kind == targetUnit ? unit[index].socialClass : leader[index].socialClass;
  const int owner = kind == targetUnit ? unit[index].owner : leader[index].owner;
  TLSMOOTHER& gauge = kind == targetUnit ? *unit[index].conversion : *leader[index].conversion;

  float s = static_cast<float>(kind) * scoreKindWeight;
  s += static_cast<float>(5 - std::abs(player[p].id - targetClass)) * scoreClassWeight / 5;
  s += distance <= 1 ? scoreNearWeight : scoreNearWeight / distance;
  s += scoreRivalWeight / rivalDistance;
  if (owner != p) {
    float g = gauge.GetCurrent();
    s += g <= 1 ? scoreGaugeWeight : scoreGaugeWeight / g;
  }
  if (kind != targetUnit) return s;

  s = static_cast<float>(s + (static_cast<double>(ZoneShare(index, p)) + 0.01) * scoreShareWeight);
  int z = unit[index].zone;
  if (z == 0) return s;
  if (zone[z].kind > 0) s += static_cast<float>(7 - zone[z].kind) * scoreBuildingWeight / 7;
  float lock = ZoneLock(z);
  if (lock > 10) return 0;
  s += lock <= 1 ? scoreLockWeight : scoreLockWeight / lock;
  return s;
}

bool SetDifficulty(const std::string& name) {
  for (auto [known, values] : {std::pair{"easy", easy}, {"normal", normal}, {"hard", hard}, {"classic", classic}})
    if (strcasecmp(name.c_str(), known) == 0) {
      difficulty = values;
      return true;
    }
  return false;
}

float ConversionStrength(int p) { return player[p].computer ? difficulty.strength : 1; }

void ResetComputerPlayers() {
  difficulty = normal;
  startedWorld = -1;
}

void UpdateComputerPlayers() {
  StartLevel();
  for (int p = 1; p <= playerCount; ++p)
    if (player[p].computer) Think(p);
  WatchTargets();
}
