// SPDX-FileCopyrightText: 2026 The Tessaloom and Cantovar authors
// SPDX-License-Identifier: Zlib
#include "game/play/ComputerPlayers.h"

#include <cmath>
#include <cstdlib>

#include "engine/debugmenu/TLDebugMenu.h"
#include "game/play/Conversion.h"
#include "game/play/Elections.h"
#include "game/play/Movement.h"
#include "game/world/Random.h"
#include "game/world/SaveLoad.h"
#include "game/world/Settings.h"
#include "game/world/World.h"

namespace {

constexpr DifficultyRules easy{15, 45, 30, 20 * 20, 1, false, false, false},
    normal{8, 15, 10, 30 * 30, 1, false, false, false}, hard{thinkDelayDefault, 0, 0, aiSearchDistance, 2, true, true, true},
    classic{thinkDelayDefault, 0, 0, aiSearchDistance, 1, false, true, true};

}  // namespace

ComputerPlayers computerPlayers;

namespace {


// A computer player's rest between targets, or its wait at a level's start, begins. Counted from
// the timer's last use (the last choice), the time since then comes off it; else it begins whole.
void Rest(Player& ai, float seconds, bool fromLastUse) {
  ai.thinkTimer.SetCurrent(seconds);
  ai.thinkTimer.SetTarget(0);
  ai.thinkTimer.Advance(fromLastUse ? 1 : 0);
}

float StartDelay() {
  const DifficultyRules& rules = CurrentRules();
  return rules.startDelay + (rules.startSpread > 0 ? randomShare(rules.startSpread) : 0);
}

// After a level is loaded the computer players wait before their first choice; every player
// rests as long as the difficulty says between targets (it may be handed to the computer later).
void StartLevel() {
  if (computerPlayers.startedWorld == saveLoad.worldsLoaded) return;
  computerPlayers = {};
  computerPlayers.startedWorld = saveLoad.worldsLoaded;
  for (int p = 1; p <= world.playerCount; ++p) {
    world.player[p].thinkDelay = CurrentRules().rest;
    if (world.player[p].computer) Rest(world.player[p], StartDelay(), false);
  }
}

// The squared distance from a point to the nearest player other than p, at most aiSearchDistance.
float NearestOtherPlayer(int p, Vector3 at) {
  float nearest = CurrentRules().reach;
  for (int q = 1; q <= world.playerCount; ++q)
    if (q != p) nearest = std::fmin(nearest, MapDistanceSquared(world.player[q].position, at));
  return nearest;
}

// The player other than p that holds a majority of the zones; 0 for none.
int MajorityHolder(int p) {
  for (int q = 1; q <= world.playerCount; ++q)
    if (q != p && 2 * ZonesOwned(q) > world.zoneCount) return q;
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

// The people of a kind that player p leaves out.
LeftOut* LeftOutBy(int p, int kind) {
  return kind == targetUnit ? computerPlayers.unitLeftOut[p] : computerPlayers.leaderLeftOut[p];
}

// Whether a person is still left out: it has not walked away from where it was left out. One
// that has is taken back.
bool StillLeftOut(LeftOut& leftOut, Vector3 at) {
  if (leftOut && MapDistanceSquared(*leftOut, at) > leftOutMove * leftOutMove) leftOut.reset();
  return leftOut.has_value();
}

// Offers every person of the table (units or leaders) that p could win, does not leave out, and
// that no other player crowds.
template <class Person, class Skip>
void OfferPeople(Choice& choice, int kind, int p, const Person* table, int count, Skip skip) {
  LeftOut* leftOut = LeftOutBy(p, kind);
  for (int i = 1; i <= count; ++i) {
    if (table[i].allegiance == p || skip(i) || StillLeftOut(leftOut[i], table[i].position)) continue;
    float d = MapDistanceSquared(world.player[p].position, table[i].position);
    if (d > CurrentRules().reach) continue;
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

// A person chosen, and the point next to it to walk to; kind 0 when nothing is chosen.
struct Chosen {
  int kind = 0, index = 0;
  Vector3 point;
};

// Chooses p's next target.
Chosen Choose(int p) {
  Player& ai = world.player[p];
  if (!ai.thinkTimer.IsReached()) {
    ai.thinkTimer.Advance(1);
    return {};
  }
  ai.thinkTimer.Advance(0);
  Choice choice;
  if (int rival = CurrentRules().breaks ? MajorityHolder(p) : 0)
    OfferPeople(choice, targetUnit, p, world.unit, world.unitCount, [rival](int u) { return world.zone[world.unit[u].zone].owner != rival; });
  if (choice.kind == 0) {
    OfferPeople(choice, targetUnit, p, world.unit, world.unitCount, [](int) { return false; });
    OfferPeople(choice, targetLeader, p, world.leader, world.leaderCount, IsPlayedThrough);
  }
  if (choice.kind == targetUnit) {
    ai.targetUnit = choice.index;
    return {targetUnit, choice.index, ApproachPoint(world.unit[choice.index].position, playerUnitRange)};
  }
  if (choice.kind == targetLeader) {
    ai.targetLeader = choice.index;
    return {targetLeader, choice.index, ApproachPoint(world.leader[choice.index].position, playerLeaderRange)};
  }
  return {};
}

// Sends p to the point next to the person it chose; when no way leads there, towards the person
// itself. When even that way ends out of conversion reach, p stands and leaves the person out, so
// that it chooses another instead of walking back and forth at the shore for good.
void Approach(int p, const Chosen& chosen) {
  Player& ai = world.player[p];
  Vector3 at = chosen.kind == targetUnit ? world.unit[chosen.index].position : world.leader[chosen.index].position;
  float range = chosen.kind == targetUnit ? playerUnitRange : playerLeaderRange;
  auto endsInReach = [&] { return MapDistanceSquared(WayEnd(ai), at) <= range; };
  if (SendTo(ai, chosen.point) || endsInReach()) return;
  if (SendTo(ai, at) || endsInReach()) return;
  Halt(ai);
  LeftOutBy(p, chosen.kind)[chosen.index] = at;
}

// Keeps or drops p's target (a unit or a leader) while p stands: a target won or contested by a
// standing rival at least as near is dropped, and so is one out of range or no longer worth it.
// Returns whether the target was in range; `release` tells that it was won.
template <class Person>
bool FollowUp(int p, int& target, const Person* table, int kind, float range, bool& release) {
  const Person& person = table[target];
  float d = MapDistanceSquared(world.player[p].position, person.position);
  if (d > range) {
    target = 0;
    return false;
  }
  float r = CurrentRules().reach;
  bool contested = false;
  for (int q = 1; q <= world.playerCount; ++q) {
    if (q == p || !world.player[q].standing) continue;
    float d2 = MapDistanceSquared(world.player[q].position, person.position);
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
  Player& ai = world.player[p];
  Chosen chosen;
  if (ai.targetLeader == 0 && ai.targetUnit == 0 && ai.position == ai.target) chosen = Choose(p);
  if (ai.position != ai.target) return;
  bool acted = false, release = false;
  if (ai.targetUnit != 0) acted = FollowUp(p, ai.targetUnit, world.unit, targetUnit, playerUnitRange, release);
  if (ai.targetLeader != 0)
    acted = FollowUp(p, ai.targetLeader, world.leader, targetLeader, playerLeaderRange, release) || acted;
  if (release) Rest(ai, ai.thinkDelay, CurrentRules().restFromChoice);
  if (!acted && chosen.kind != 0) Approach(p, chosen);
}

void WatchTargets() {
  static TLDEBUGTREENODE* node = TLDEBUGMENU::GetOrCreateTreeNode("IA");
  node->Register("player[2].targetUnit", &world.player[2].targetUnit);
  node->Register("player[2].targetLeader", &world.player[2].targetLeader);
  node->Register("player[3].targetUnit", &world.player[3].targetUnit);
  node->Register("player[3].targetLeader", &world.player[3].targetLeader);
}

}  // namespace

float ScoreTarget(int kind, int p, int index, float distance, float rivalDistance) {
  const int targetClass = kind == targetUnit ? world.unit[index].socialClass : world.leader[index].socialClass;
  const int owner = kind == targetUnit ? world.unit[index].owner : world.leader[index].owner;
  TLSMOOTHER& gauge = kind == targetUnit ? world.unit[index].conversion : world.leader[index].conversion;

  float s = static_cast<float>(kind) * scoreKindWeight;
  s += static_cast<float>(5 - std::abs(world.player[p].id - targetClass)) * scoreClassWeight / 5;
  s += distance <= 1 ? scoreNearWeight : scoreNearWeight / distance;
  s += scoreRivalWeight / rivalDistance;
  if (owner != p) {
    float g = gauge.GetCurrent();
    s += g <= 1 ? scoreGaugeWeight : scoreGaugeWeight / g;
  }
  if (kind != targetUnit) return s;

  s = static_cast<float>(s + (static_cast<double>(ZoneShare(index, p)) + 0.01) * scoreShareWeight);
  int z = world.unit[index].zone;
  if (z == 0) return s;
  if (world.zone[z].kind > 0) s += static_cast<float>(7 - world.zone[z].kind) * scoreBuildingWeight / 7;
  float lock = ZoneLock(z);
  if (lock > 10) return 0;
  s += lock <= 1 ? scoreLockWeight : scoreLockWeight / lock;
  return s;
}

const DifficultyRules& CurrentRules() {
  switch (settings.difficulty) {
    case Difficulty::easy: return easy;
    case Difficulty::hard: return hard;
    case Difficulty::classic: return classic;
    default: return normal;
  }
}

float ConversionStrength(int p) { return world.player[p].computer ? CurrentRules().strength : 1; }

bool FindsPath(bool computer) { return settings.findPath.value_or(!(computer && CurrentRules().walksStraight)); }

void UpdateComputerPlayers() {
  StartLevel();
  for (int p = 1; p <= world.playerCount; ++p)
    if (world.player[p].computer) Think(p);
  WatchTargets();
}
