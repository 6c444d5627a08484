// SPDX-FileCopyrightText: 2026 The Tessaloom and Cantovar authors
// SPDX-License-Identifier: Zlib
// Reads arbitrary bytes as a level file, writes the world back in both forms and reads the
// complete form again. Beyond the sanitizers' checks it stops on any count or index that the
// reader let out of its table.
#include <cstddef>
#include <cstdint>

#include "engine/report/TLReport.h"
#include "game/world/Level.h"
#include "game/world/World.h"

namespace {

void Require(bool condition) {
  if (!condition) __builtin_trap();
}

bool Within(int value, int last) { return value >= 0 && value <= last; }

void CheckWorld() {
  Require(Within(buildingCount, buildingCapacity) && Within(waypointCount, waypointCapacity) &&
          Within(leaderCount, leaderCapacity) && Within(unitCount, unitCapacity) &&
          Within(playerCount, playerCapacity) && Within(districtCount, districtCapacity) &&
          Within(groundCount, groundCapacity) && Within(triggerCount, triggerCapacity) &&
          Within(zoneCount, zoneCapacity));
  for (int i = 1; i <= buildingCount; ++i)
    Require(Within(building[i].zone, zoneCapacity) && Within(building[i].owner, colourLast));
  for (int i = 1; i <= waypointCount; ++i) Require(Within(waypoint[i].kind, waypointKindLast));
  for (int i = 1; i <= leaderCount; ++i) {
    const Leader& l = leader[i];
    Require(Within(l.socialClass, classLast) && Within(l.owner, colourLast) &&
            Within(l.allegiance, colourLast) && Within(l.waypoint, waypointCapacity) &&
            l.conversion && l.waitTimer);
  }
  for (int i = 1; i <= unitCount; ++i) {
    const Unit& u = unit[i];
    Require(Within(u.socialClass, classLast) && Within(u.zone, zoneCapacity) &&
            Within(u.owner, colourLast) && Within(u.allegiance, colourLast) &&
            Within(u.waypoint, waypointCapacity) && u.conversion && u.waitTimer);
  }
  for (int i = 1; i <= playerCount; ++i) Require(Within(player[i].id, colourLast));
  for (int i = 1; i <= districtCount; ++i)
    Require(Within(district[i].kind, districtKindLast) && Within(district[i].zone, zoneCapacity));
  for (int i = 1; i <= groundCount; ++i) Require(Within(ground[i].kind, groundKindLast));
  for (int i = 1; i <= triggerCount; ++i) Require(Within(trigger[i].kind, triggerKindLast));
  for (int i = 1; i <= zoneCount; ++i)
    Require(Within(zone[i].owner, colourLast) && Within(zone[i].kind, districtKindLast) && zone[i].lock);
  Require(currentPlayer >= 1 && currentPlayer <= playerCapacity && Within(status, statusLast));
  for (int p = 1; p <= playerCapacity; ++p) Require(Within(playerLeader[p], leaderCapacity));
}

void Read(const std::string& text) {
  fileText = text;
  SplitFields();
  ParseLevel();
  CheckWorld();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  // The reader warns about oversized sections; nobody is there to answer.
  TLREPORT::IgnoreAllGreen = true;
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Read(std::string(reinterpret_cast<const char*>(data), size));
  FormatLevel(false);
  FormatLevel(true);
  Read(levelText);
  return 0;
}
