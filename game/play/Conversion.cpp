// SPDX-FileCopyrightText: 2026 The Tessaloom and Cantovar authors
// SPDX-License-Identifier: Zlib
#include "game/play/Conversion.h"

#include <cfloat>

#include "engine/debugmenu/TLDebugMenu.h"
#include "game/play/ComputerPlayers.h"
#include "game/play/Elections.h"
#include "game/play/Movement.h"
#include "game/world/World.h"

Conversion conversion;

namespace {

bool AtTarget(const Player& p) { return p.position == p.target; }
bool AtTarget(const Leader& l) { return l.position == l.target; }

// The nearest of the figures 1..count that `counts` accepts, within `range` (squared) of the
// point; among equals the highest index. 0 when none.
template <class Table, class Accept>
int Nearest(const Table& table, int count, Vector3 at, float range, Accept counts) {
  float best = searchDistance;
  int found = 0;
  for (int i = 1; i <= count; ++i) {
    if (!counts(table[i])) continue;
    float d = MapDistanceSquared(table[i].position, at);
    if (d <= best) {
      best = d;
      found = i;
    }
  }
  return best <= range ? found : 0;
}

int NearestStandingPlayer(Vector3 at, float range) {
  return Nearest(world.player, world.playerCount, at, range, [](const Player& p) { return p.standing; });
}

int NearestStandingLeader(Vector3 at, float range) {
  return Nearest(world.leader, world.leaderCount, at, range, [](const Leader& l) { return l.standing; });
}

// An infinite bonus (two zones sharing a centre) must still move a gauge by a number: a step of
// infinity times no elapsed time would leave the gauge not-a-number for good.
float Finite(float rate) { return rate < FLT_MAX ? rate : FLT_MAX; }

// Moves a gauge towards 100 while it leans to the converter (it is below 100 then, or the
// converter would have nothing left to win), else towards 0.
void PushGauge(TLSMOOTHER& gauge, bool towardsConverter, float rate) {
  gauge.SetTarget(towardsConverter ? 100 : 0);
  gauge.Advance(Finite(rate));
}

// The conversion step of leader l; true when it is being converted this frame.
bool ConvertLeader(int index) {
  Leader& l = world.leader[index];
  if (IsPlayedThrough(index)) return false;
  int p = NearestStandingPlayer(l.position, playerLeaderRange);
  if (p == 0) {
    l.conversion.Advance(0);
    return false;
  }
  if (WonBy(l, p)) return false;
  const Player& converter = world.player[p];
  conversion.leaderConversionRate = static_cast<float>(affinity[converter.id][l.socialClass]) / 100 * playerLeaderWeight *
                         converter.bonus[l.socialClass] * conversionScale * ConversionStrength(p);
  static TLDEBUGTREENODE* node = TLDEBUGMENU::GetOrCreateTreeNode("Converting a leader");
  node->Register("conversionFactor", &conversion.leaderConversionRate);
  l.heading = randomHeading();
  if (l.conversion.GetCurrent() <= 0) {
    l.owner = p;
    l.allegiance = 0;
  }
  PushGauge(l.conversion, l.owner == p, conversion.leaderConversionRate);
  if (WonBy(l, p)) {
    l.allegiance = p;
    l.waypoint = 0;  // a won leader follows orders only
  }
  return true;
}

// The rate at which a converter of class converterClass wins unit u for player `side`, each
// product rounded to single precision in turn.
float UnitRate(int u, int side, int converterClass, float weight) {
  const Unit& v = world.unit[u];
  return (ZoneShare(u, side) + shareBase) * static_cast<float>(affinity[converterClass][v.socialClass]) / 100 *
         weight * world.player[side].bonus[v.socialClass] * conversionScale * ConversionStrength(side);
}

bool ConvertUnitByPlayer(int index, int p) {
  Unit& u = world.unit[index];
  if (WonBy(u, p)) return false;
  conversion.unitConversionRate = UnitRate(index, p, world.player[p].id, playerUnitWeight);
  static TLDEBUGTREENODE* node = TLDEBUGMENU::GetOrCreateTreeNode("Converting unit");
  node->Register("conversionFactor", &conversion.unitConversionRate);
  u.heading = randomHeading();
  if (u.conversion.GetCurrent() <= 0) {
    u.owner = p;
    u.allegiance = 0;
    CheckZoneCapture(index, false);
  }
  PushGauge(u.conversion, u.owner == p, conversion.unitConversionRate);
  if (WonBy(u, p)) {
    u.allegiance = p;
    CheckZoneCapture(index, true);
  }
  return true;
}

bool ConvertUnitByLeader(int index, int converter) {
  Unit& u = world.unit[index];
  const Leader& l = world.leader[converter];
  int side = l.allegiance;
  if (WonBy(u, l.owner)) return false;
  conversion.unitConversionRate = UnitRate(index, side, l.socialClass, leaderUnitWeight);
  static TLDEBUGTREENODE* node = TLDEBUGMENU::GetOrCreateTreeNode("Converting by a leader");
  node->Register("conversionFactor", &conversion.unitConversionRate);
  u.heading = randomHeading();
  if (u.conversion.GetCurrent() <= 0) {
    u.owner = l.owner;
    u.allegiance = 0;
    CheckZoneCapture(index, false);
  }
  PushGauge(u.conversion, u.owner == l.owner, conversion.unitConversionRate);
  if (WonBy(u, side)) {
    u.allegiance = side;
    CheckZoneCapture(index, true);
  }
  return true;
}

// The conversion step of unit u; true when it is being converted this frame.
bool ConvertUnit(int index) {
  Unit& u = world.unit[index];
  if (ZoneLock(u.zone) > 0) return false;
  if (int p = NearestStandingPlayer(u.position, playerUnitRange)) return ConvertUnitByPlayer(index, p);
  if (int l = NearestStandingLeader(u.position, leaderUnitRange)) return ConvertUnitByLeader(index, l);
  u.conversion.Advance(0);
  return false;
}

// Protection of zone z this frame: rising while its owner stands in it, held while only a leader
// of the owner does, decaying otherwise.
void UpdateZoneLock(int z) {
  Zone& zn = world.zone[z];
  int o = zn.owner;
  if (o != 0) {
    const Player& owner = world.player[o];
    if (AtTarget(owner) && ZoneAt(owner.position.x, owner.position.z) == z) {
      zn.lock.SetTarget(lockMax);
      zn.lock.Advance(lockRaiseSpeed);
      int d = DistrictAt(owner.position.x, owner.position.z);
      elections.standingDistrictKind[o] = d != 0 ? world.district[d].kind : 0;
      return;
    }
    bool guarded = false;
    for (int i = 1; i <= world.leaderCount; ++i) {
      const Leader& l = world.leader[i];
      if (l.allegiance != o || !AtTarget(l) || ZoneAt(l.position.x, l.position.z) != z) continue;
      zn.lock.SetTarget(lockMax);
      zn.lock.Advance(leaderLockSpeed);
      guarded = true;
    }
    if (guarded) return;
  }
  zn.lock.SetTarget(0);
  zn.lock.Advance(lockDecaySpeed);
}

// A player standing in a neutral zone draws strength from each plain zone it owns elsewhere,
// the more the nearer and the more crowded that zone.
void AddInfluence(int i) {
  Player& p = world.player[i];
  if (!p.standing) return;
  if (!insidePlayfield(p.position.x - static_cast<float>(world.zoneGridOriginX),
                       p.position.z - static_cast<float>(world.zoneGridOriginZ)))
    return;
  int n = ZoneAt(p.position.x, p.position.z);
  if (n == 0 || world.zone[n].owner != 0) return;
  for (int j = 1; j <= world.zoneCount; ++j) {
    const Zone& owned = world.zone[j];
    if (j == n || owned.owner != i || owned.kind != districtOrdinary) continue;
    float d = MapDistanceSquared(world.zone[n].centre, owned.centre);
    float w = influenceWeight / d;
    if (owned.nbunit > crowdThreshold) w += static_cast<float>(owned.nbunit - crowdThreshold) * crowdWeight / d;
    for (int c = 1; c <= classLast; ++c) p.bonus[c] += w;
  }
}

}  // namespace

float MapDistanceSquared(Vector3 a, Vector3 b) { return distance2DSquared(a.x, a.z, b.x, b.z); }

bool IsPlayedThrough(int l) {
  for (int p = 1; p <= world.playerCount; ++p)
    if (world.playerLeader[p] == l) return true;
  return false;
}

int ZoneAt(float x, float z) {
  int column = TruncateToInt(x - static_cast<float>(world.zoneGridOriginX));
  int row = TruncateToInt(z - static_cast<float>(world.zoneGridOriginZ));
  if (column < 0 || column >= gridSize || row < 0 || row >= gridSize) return 0;
  return world.zoneGrid[row][column];
}

float ZoneLock(int z) { return z >= 1 && z <= world.zoneCount ? world.zone[z].lock.GetCurrent() : 0; }

float ZoneShare(int u, int p) {
  int z = world.unit[u].zone;
  if (z == 0) return 0;
  int inZone = 0, committed = 0;
  for (int v = 1; v <= world.unitCount; ++v) {
    if (world.unit[v].zone != z) continue;
    ++inZone;
    if (world.unit[v].allegiance == p) ++committed;
  }
  return inZone == 0 ? 0 : static_cast<float>(committed) / static_cast<float>(inZone);
}

void CheckZoneCapture(int u, bool claim) {
  const Unit& w = world.unit[u];
  int z = w.zone;
  // Units outside every zone belong to no zone that could be won or locked.
  if (z < 1 || z > world.zoneCount) return;
  bool all = w.allegiance != 0;
  for (int v = 1; all && v <= world.unitCount; ++v)
    if (world.unit[v].zone == z && world.unit[v].allegiance != w.allegiance) all = false;
  int newOwner = 0;
  if (all) {
    newOwner = w.owner;
    if (claim) {
      world.zone[z].owner = w.owner;
      world.zone[z].lock.SetCurrent(captureLock);
    }
  } else {
    world.zone[z].owner = 0;
    world.zone[z].lock.SetCurrent(0);
  }
  for (int b = 1; b <= world.buildingCount; ++b)
    if (world.building[b].zone == z) world.building[b].owner = newOwner;
}

void UpdateZoneInfluence() {
  for (int& kind : elections.standingDistrictKind) kind = 0;
  for (int p = 1; p <= world.playerCount; ++p)
    for (int c = 1; c <= classLast; ++c) world.player[p].bonus[c] = 1;
  for (int z = 1; z <= world.zoneCount; ++z) {
    int o = world.zone[z].owner, kind = world.zone[z].kind;
    if (o != 0 && kind >= districtUnion && kind <= districtCouncil) world.player[o].bonus[kind - 1] += buildingBonus;
    UpdateZoneLock(z);
  }
  for (int i = 1; i <= world.playerCount; ++i) AddInfluence(i);

  static TLDEBUGTREENODE* node = TLDEBUGMENU::GetOrCreateTreeNode("Convexion");
  node->Register("zone[1].nbunit", &world.zone[1].nbunit);
  node->Register("player[1].bonus[1]", &world.player[1].bonus[1]);
}

void UpdateLeaders() {
  for (int l = 1; l <= world.leaderCount; ++l)
    if (!ConvertLeader(l)) MoveLeader(world.leader[l]);
}

void UpdateUnits() {
  for (int u = 1; u <= world.unitCount; ++u)
    if (!ConvertUnit(u)) MoveUnit(world.unit[u]);
}
