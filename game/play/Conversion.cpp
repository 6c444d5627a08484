// SPDX-FileCopyrightText: 2026 The Tessaloom and Cantovar authors
// SPDX-License-Identifier: Zlib
#include "game/play/Conversion.h"

#include <cfloat>

#include "engine/debugmenu/TLDebugMenu.h"
#include "game/play/ComputerPlayers.h"
#include "game/play/Elections.h"
#include "game/play/Movement.h"
#include "game/world/World.h"

float unitConversionRate;
float leaderConversionRate;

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
  return Nearest(player, playerCount, at, range, [](const Player& p) { return p.standing; });
}

int NearestStandingLeader(Vector3 at, float range) {
  return Nearest(leader, leaderCount, at, range, [](const Leader& l) { return l.standing; });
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
  Leader& l = leader[index];
  if (IsPlayedThrough(index)) return false;
  int p = NearestStandingPlayer(l.position, playerLeaderRange);
  if (p == 0) {
    l.conversion->Advance(0);
    return false;
  }
  if (l.conversion->GetCurrent() >= 100 && l.owner == p) return false;
  const Player& converter = player[p];
  leaderConversionRate = static_cast<float>(affinity[converter.id][l.socialClass]) / 100 * playerLeaderWeight *
                         converter.bonus[l.socialClass] * conversionScale * ConversionStrength(p);
  static TLDEBUGTREENODE* node = TLDEBUGMENU::GetOrCreateTreeNode("Converting a leader");
  node->Register("conversionFactor", &leaderConversionRate);
  l.heading = randomHeading();
  if (l.conversion->GetCurrent() <= 0) {
    l.owner = p;
    l.allegiance = 0;
  }
  PushGauge(*l.conversion, l.owner == p, leaderConversionRate);
  if (l.conversion->GetCurrent() >= 100 && l.owner == p) {
    l.allegiance = p;
    l.waypoint = 0;  // a won leader follows orders only
  }
  return true;
}

// The rate at which a converter of class converterClass wins unit u for player `side`, each
// product rounded to single precision in turn.
float UnitRate(int u, int side, int converterClass, float weight) {
  const Unit& v = unit[u];
  return (ZoneShare(u, side) + shareBase) * static_cast<float>(affinity[converterClass][v.socialClass]) / 100 *
         weight * player[side].bonus[v.socialClass] * conversionScale * ConversionStrength(side);
}

bool ConvertUnitByPlayer(int index, int p) {
  Unit& u = unit[index];
  if (u.conversion->GetCurrent() >= 100 && u.owner == p) return false;
  unitConversionRate = UnitRate(index, p, player[p].id, playerUnitWeight);
  static TLDEBUGTREENODE* node = TLDEBUGMENU::GetOrCreateTreeNode("Converting unit");
  node->Register("conversionFactor", &unitConversionRate);
  u.heading = randomHeading();
  if (u.conversion->GetCurrent() <= 0) {
    u.owner = p;
    u.allegiance = 0;
    CheckZoneCapture(index, false);
  }
  PushGauge(*u.conversion, u.owner == p, unitConversionRate);
  if (u.conversion->GetCurrent() >= 100 && u.owner == p) {
    u.allegiance = p;
    CheckZoneCapture(index, true);
  }
  return true;
}

bool ConvertUnitByLeader(int index, int converter) {
  Unit& u = unit[index];
  const Leader& l = leader[converter];
  int side = l.allegiance;
  if (u.conversion->GetCurrent() >= 100 && u.owner == l.owner) return false;
  unitConversionRate = UnitRate(index, side, l.socialClass, leaderUnitWeight);
  static TLDEBUGTREENODE* node = TLDEBUGMENU::GetOrCreateTreeNode("Converting by a leader");
  node->Register("conversionFactor", &unitConversionRate);
  u.heading = randomHeading();
  if (u.conversion->GetCurrent() <= 0) {
    u.owner = l.owner;
    u.allegiance = 0;
    CheckZoneCapture(index, false);
  }
  PushGauge(*u.conversion, u.owner == l.owner, unitConversionRate);
  if (u.conversion->GetCurrent() >= 100 && u.owner == side) {
    u.allegiance = side;
    CheckZoneCapture(index, true);
  }
  return true;
}

// The conversion step of unit u; true when it is being converted this frame.
bool ConvertUnit(int index) {
  Unit& u = unit[index];
  if (ZoneLock(u.zone) > 0) return false;
  if (int p = NearestStandingPlayer(u.position, playerUnitRange)) return ConvertUnitByPlayer(index, p);
  if (int l = NearestStandingLeader(u.position, leaderUnitRange)) return ConvertUnitByLeader(index, l);
  u.conversion->Advance(0);
  return false;
}

// Protection of zone z this frame: rising while its owner stands in it, held while only a leader
// of the owner does, decaying otherwise.
void UpdateZoneLock(int z) {
  Zone& zn = zone[z];
  int o = zn.owner;
  if (o != 0) {
    const Player& owner = player[o];
    if (AtTarget(owner) && ZoneAt(owner.position.x, owner.position.z) == z) {
      zn.lock->SetTarget(lockMax);
      zn.lock->Advance(lockRaiseSpeed);
      if (o == currentPlayer) {
        int d = DistrictAt(owner.position.x, owner.position.z);
        standingDistrictKind = d != 0 ? district[d].kind : 0;
      }
      return;
    }
    bool guarded = false;
    for (int i = 1; i <= leaderCount; ++i) {
      const Leader& l = leader[i];
      if (l.allegiance != o || !AtTarget(l) || ZoneAt(l.position.x, l.position.z) != z) continue;
      zn.lock->SetTarget(lockMax);
      zn.lock->Advance(leaderLockSpeed);
      guarded = true;
    }
    if (guarded) return;
  }
  zn.lock->SetTarget(0);
  zn.lock->Advance(lockDecaySpeed);
}

// A player standing in a neutral zone draws strength from each plain zone it owns elsewhere,
// the more the nearer and the more crowded that zone.
void AddInfluence(int i) {
  Player& p = player[i];
  if (!p.standing) return;
  if (!insidePlayfield(p.position.x - static_cast<float>(zoneGridOriginX),
                       p.position.z - static_cast<float>(zoneGridOriginZ)))
    return;
  int n = ZoneAt(p.position.x, p.position.z);
  if (n == 0 || zone[n].owner != 0) return;
  for (int j = 1; j <= zoneCount; ++j) {
    const Zone& owned = zone[j];
    if (j == n || owned.owner != i || owned.kind != districtOrdinary) continue;
    float d = MapDistanceSquared(zone[n].centre, owned.centre);
    float w = influenceWeight / d;
    if (owned.nbunit > crowdThreshold) w += static_cast<float>(owned.nbunit - crowdThreshold) * crowdWeight / d;
    for (int c = 1; c <= classLast; ++c) p.bonus[c] += w;
  }
}

}  // namespace

float MapDistanceSquared(Vector3 a, Vector3 b) { return distance2DSquared(a.x, a.z, b.x, b.z); }

bool IsPlayedThrough(int l) {
  for (int p = 1; p <= playerCount; ++p)
    if (playerLeader[p] == l) return true;
  return false;
}

int ZoneAt(float x, float z) {
  int column = TruncateToInt(x - static_cast<float>(zoneGridOriginX));
  int row = TruncateToInt(z - static_cast<float>(zoneGridOriginZ));
  if (column < 0 || column >= gridSize || row < 0 || row >= gridSize) return 0;
  return zoneGrid[row][column];
}

float ZoneLock(int z) { return z >= 1 && z <= zoneCount ? zone[z].lock->GetCurrent() : 0; }

float ZoneShare(int u, int p) {
  int z = unit[u].zone;
  if (z == 0) return 0;
  int inZone = 0, committed = 0;
  for (int v = 1; v <= unitCount; ++v) {
    if (unit[v].zone != z) continue;
    ++inZone;
    if (unit[v].allegiance == p) ++committed;
  }
  return inZone == 0 ? 0 : static_cast<float>(committed) / static_cast<float>(inZone);
}

void CheckZoneCapture(int u, bool claim) {
  const Unit& w = unit[u];
  int z = w.zone;
  // Units outside every zone belong to no zone that could be won or locked.
  if (z < 1 || z > zoneCount) return;
  bool all = w.allegiance != 0;
  for (int v = 1; all && v <= unitCount; ++v)
    if (unit[v].zone == z && unit[v].allegiance != w.allegiance) all = false;
  int newOwner = 0;
  if (all) {
    newOwner = w.owner;
    if (claim) {
      zone[z].owner = w.owner;
      zone[z].lock->SetCurrent(captureLock);
    }
  } else {
    zone[z].owner = 0;
    zone[z].lock->SetCurrent(0);
  }
  for (int b = 1; b <= buildingCount; ++b)
    if (building[b].zone == z) building[b].owner = newOwner;
}

void UpdateZoneInfluence() {
  standingDistrictKind = 0;
  for (int p = 1; p <= playerCount; ++p)
    for (int c = 1; c <= classLast; ++c) player[p].bonus[c] = 1;
  for (int z = 1; z <= zoneCount; ++z) {
    int o = zone[z].owner, kind = zone[z].kind;
    if (o != 0 && kind >= districtUnion && kind <= districtCouncil) player[o].bonus[kind - 1] += buildingBonus;
    UpdateZoneLock(z);
  }
  for (int i = 1; i <= playerCount; ++i) AddInfluence(i);

  static TLDEBUGTREENODE* node = TLDEBUGMENU::GetOrCreateTreeNode("Convexion");
  node->Register("zone[1].nbunit", &zone[1].nbunit);
  node->Register("player[1].bonus[1]", &player[1].bonus[1]);
}

void UpdateLeaders() {
  for (int l = 1; l <= leaderCount; ++l)
    if (!ConvertLeader(l)) MoveLeader(leader[l]);
}

void UpdateUnits() {
  for (int u = 1; u <= unitCount; ++u)
    if (!ConvertUnit(u)) MoveUnit(unit[u]);
}

void ResetConversion() { unitConversionRate = leaderConversionRate = 0; }
