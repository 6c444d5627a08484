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
  Require(Within(world.buildingCount, buildingCapacity) && Within(world.waypointCount, waypointCapacity) &&
          Within(world.leaderCount, leaderCapacity) && Within(world.unitCount, unitCapacity) &&
          Within(world.playerCount, playerCapacity) && Within(world.districtCount, districtCapacity) &&
          Within(world.groundCount, groundCapacity) && Within(world.triggerCount, triggerCapacity) &&
          Within(world.zoneCount, zoneCapacity));
  for (int i = 1; i <= world.buildingCount; ++i)
    Require(Within(world.building[i].zone, zoneCapacity) && Within(world.building[i].owner, colourLast));
  for (int i = 1; i <= world.waypointCount; ++i) Require(Within(world.waypoint[i].kind, waypointKindLast));
  for (int i = 1; i <= world.leaderCount; ++i) {
    const Leader& l = world.leader[i];
    Require(Within(l.socialClass, classLast) && Within(l.owner, colourLast) &&
            Within(l.allegiance, colourLast) && Within(l.waypoint, waypointCapacity));
  }
  for (int i = 1; i <= world.unitCount; ++i) {
    const Unit& u = world.unit[i];
    Require(Within(u.socialClass, classLast) && Within(u.zone, zoneCapacity) &&
            Within(u.owner, colourLast) && Within(u.allegiance, colourLast) &&
            Within(u.waypoint, waypointCapacity));
  }
  for (int i = 1; i <= world.playerCount; ++i) Require(Within(world.player[i].id, colourLast));
  for (int i = 1; i <= world.districtCount; ++i)
    Require(Within(world.district[i].kind, districtKindLast) && Within(world.district[i].zone, zoneCapacity));
  for (int i = 1; i <= world.groundCount; ++i) Require(Within(world.ground[i].kind, groundKindLast));
  for (int i = 1; i <= world.triggerCount; ++i) Require(Within(world.trigger[i].kind, triggerKindLast));
  for (int i = 1; i <= world.zoneCount; ++i)
    Require(Within(world.zone[i].owner, colourLast) && Within(world.zone[i].kind, districtKindLast));
  Require(world.currentPlayer >= 1 && world.currentPlayer <= playerCapacity && Within(world.status, statusLast));
  for (int p = 1; p <= playerCapacity; ++p) Require(Within(world.playerLeader[p], leaderCapacity));
}

void Read(const std::string& text) {
  level.fileText = text;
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
  Read(level.levelText);
  return 0;
}
