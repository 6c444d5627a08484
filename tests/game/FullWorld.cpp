// SPDX-FileCopyrightText: 2026 The Tessaloom and Cantovar authors
// SPDX-License-Identifier: Zlib
#include "tests/game/FullWorld.h"

#include "game/play/ComputerPlayers.h"
#include "game/world/HudText.h"
#include "game/world/World.h"
#include "game/world/WorldBuild.h"

namespace {

constexpr int blocks = zoneCapacity;
constexpr int publicBlocks = districtKindLast;  // one district of each public kind
constexpr int districtSide = 3;

// Blocks lie on a grid of 5 x 4, each a row of touching 3 x 3 districts: the first six a single
// public district, the others six or seven ordinary ones (ten of seven, four of six: 94 in all).
int DistrictsInBlock(int b) { return b < publicBlocks ? 1 : b < publicBlocks + 10 ? 7 : 6; }
float BlockX(int b) { return 10 + 30.0f * (b % 5); }
float BlockZ(int b) { return 10 + 12.0f * (b / 5); }
// A point of block b: along its row by `along` (0 .. 1 of its width), across by `across` (0..1).
Vector3 InBlock(int b, float along, float across) {
  float width = static_cast<float>(districtSide * DistrictsInBlock(b));
  return Vector3(BlockX(b) + 0.2f + along * (width - 0.4f), 0, BlockZ(b) + 0.2f + across * (districtSide - 0.4f));
}

void PlaceDistricts() {
  for (int b = 0; b < blocks; ++b)
    for (int k = 0; k < DistrictsInBlock(b); ++k) {
      District& d = world.district[++world.districtCount];
      d.kind = b < publicBlocks ? b + 1 : districtOrdinary;
      d.sizeX = d.sizeZ = districtSide;
      d.corner = Vector3(BlockX(b) + districtSide * (k + 1), 0, BlockZ(b) + districtSide);
    }
}

// Ten waypoints per block, a loop round it, kinds 0, 1 and 2 in turn.
void PlaceRoutes() {
  for (int b = 0; b < blocks; ++b)
    for (int k = 0; k < 10; ++k) {
      Waypoint& w = world.waypoint[++world.waypointCount];
      w.route = b + 1;
      w.kind = k % 3;
      w.position = InBlock(b, k < 5 ? k / 4.0f : (9 - k) / 4.0f, k < 5 ? 0.1f : 0.9f);
    }
}

void PlacePeople() {
  for (int i = 1; i <= unitCapacity; ++i) {
    int b = (i - 1) % blocks, k = (i - 1) / blocks;  // ten units a block
    Unit& u = world.unit[++world.unitCount];
    u.type = 1 + i % 2;
    u.socialClass = 1 + i % classLast;
    // Type 2 units start on a waypoint of their block and walk its route; type 1 units idle.
    u.position = u.type == 2 ? world.waypoint[10 * b + 1 + k].position : InBlock(b, k / 10.0f, 0.5f);
    u.home = u.target = u.position;
    u.heading = randomHeading();
    ReplaceSmoother(u.conversion);
    ReplaceSmoother(u.waitTimer);
  }
  for (int i = 1; i <= leaderCapacity; ++i) {
    int b = (i - 1) % blocks, k = (i - 1) / blocks;  // five leaders a block
    Leader& l = world.leader[++world.leaderCount];
    l.type = 1 + i % 2;
    l.socialClass = 1 + (i + 2) % classLast;
    l.position = k % 2 == 0 ? world.waypoint[10 * b + 2 * k + 2].position : InBlock(b, k / 5.0f, 0.3f);
    l.target = l.position;
    l.heading = randomHeading();
    ReplaceSmoother(l.conversion);
    ReplaceSmoother(l.waitTimer);
  }
}

void PlaceBuildingsGroundsAndTriggers() {
  for (int i = 1; i <= buildingCapacity; ++i) {
    int b = (i - 1) % blocks, k = (i - 1) / blocks;
    Building& h = world.building[++world.buildingCount];
    h.style = i % 9;
    h.height = 2 + i % 4;
    h.sizeX = h.sizeZ = 1;
    h.corner = Vector3(BlockX(b) + 1 + 3.0f * k, 0, BlockZ(b) + 2);
  }
  // Grounds in the gaps between blocks, every kind; the computer players cross them all.
  for (int i = 1; i <= groundCapacity; ++i) {
    Ground& g = world.ground[++world.groundCount];
    g.kind = 1 + i % groundKindLast;
    g.sizeX = g.sizeZ = 2;
    g.corner = Vector3(8 + 6.0f * ((i - 1) % 25), 0, 17 + 12.0f * ((i - 1) / 25));
  }
  // Message triggers in the gaps; the level doors far off the populated map.
  for (int i = 1; i <= triggerCapacity; ++i) {
    Trigger& t = world.trigger[++world.triggerCount];
    t.kind = i <= 16 ? triggerMessage : i <= 18 ? triggerLevelChange : triggerLevelAfterVictory;
    t.text = t.kind == triggerMessage ? "Message " + IntToText(i) : "full.txt";
    t.sizeX = t.sizeZ = 3;
    t.corner = t.kind == triggerMessage ? Vector3(12 + 9.0f * i, 0, 8) : Vector3(400 + 5.0f * i, 0, 400);
  }
}

void PlacePlayers() {
  for (int i = 1; i <= playerCapacity; ++i) {
    Player& p = world.player[++world.playerCount];
    p.id = i;
    p.computer = true;
    p.position = p.target = Vector3(20.0f + 25 * i, 0, 30);
    p.heading = randomHeading();
    ReplaceSmoother(p.thinkTimer);
    p.thinkDelay = thinkDelayDefault;
  }
}

}  // namespace

void BuildFullWorld() {
  ClearWorld();
  PlaceDistricts();
  PlaceRoutes();
  PlacePeople();
  PlaceBuildingsGroundsAndTriggers();
  PlacePlayers();
  world.currentPlayer = 1;
  UpdatePlayingAsText();
  BuildWorld();
}
