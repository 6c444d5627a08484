// SPDX-FileCopyrightText: 2026 The Tessaloom and Cantovar authors
// SPDX-License-Identifier: Zlib
#include "tests/game/PlayFixture.h"

#include "game/play/ComputerPlayers.h"
#include "game/play/GamePlay.h"
#include "game/play/Movement.h"
#include "game/screen/Frame.h"
#include "game/world/Settings.h"

// Each test starts from the same cleared play and the same random seed, so random draws repeat
// from run to run. The display global points at this fixture's recorder, so the lines that play
// draws are kept.
PlayFixture::PlayFixture() {
  ClearPlay();
  SeedRandom(1);
  TLDisplay = &display;
}

// Clears the global so nothing reaches the recorder once the fixture is gone.
PlayFixture::~PlayFixture() { TLDisplay = nullptr; }

void PlayFixture::ClearPlay() {
  ResetGame();
  settings.difficulty = Difficulty::classic;  // the game's own rules, which the play tests pin down
  gameClock = {};
  gameClock.SetTarget(86400);
  gameClock.Advance(1);  // its clock runs from now on, as it does from the first frame on
  world.currentPlayer = 1;
}

int PlayFixture::AddDistrict(int kind, float cornerX, float cornerZ, int sizeX, int sizeZ) {
  // The count is raised before indexing, so records start at index 1, slot 0 stays untouched, and
  // the index returned is the new count. The other Add methods below fill their tables the same
  // way.
  District& d = world.district[++world.districtCount];
  d.kind = kind;
  d.corner = Vector3(cornerX, 0, cornerZ);
  d.sizeX = sizeX;
  d.sizeZ = sizeZ;
  return world.districtCount;
}

int PlayFixture::AddUnit(int socialClass, float x, float z, int type) {
  Unit& u = world.unit[++world.unitCount];
  u.type = type;
  u.socialClass = socialClass;
  u.position = u.home = u.target = Vector3(x, 0, z);
  ReplaceSmoother(u.conversion);
  ReplaceSmoother(u.waitTimer);
  return world.unitCount;
}

int PlayFixture::AddLeader(int socialClass, float x, float z) {
  Leader& l = world.leader[++world.leaderCount];
  l.type = 1;
  l.socialClass = socialClass;
  l.position = l.target = Vector3(x, 0, z);
  ReplaceSmoother(l.conversion);
  ReplaceSmoother(l.waitTimer);
  return world.leaderCount;
}

int PlayFixture::AddWaypoint(int route, int kind, float x, float z) {
  Waypoint& w = world.waypoint[++world.waypointCount];
  w.route = route;
  w.kind = kind;
  w.position = Vector3(x, 0, z);
  return world.waypointCount;
}

int PlayFixture::AddPlayer(float x, float z, bool computer) {
  Player& p = world.player[++world.playerCount];
  // The id equals the table index, so player n is world.player[n].
  p.id = world.playerCount;
  p.computer = computer;
  p.position = p.target = Vector3(x, 0, z);
  ReplaceSmoother(p.thinkTimer);
  p.thinkDelay = thinkDelayDefault;
  return world.playerCount;
}

int PlayFixture::AddGround(int kind, float cornerX, float cornerZ, int sizeX, int sizeZ) {
  Ground& g = world.ground[++world.groundCount];
  g.kind = kind;
  g.corner = Vector3(cornerX, 0, cornerZ);
  g.sizeX = sizeX;
  g.sizeZ = sizeZ;
  return world.groundCount;
}

int PlayFixture::AddTrigger(int kind, const std::string& text, float cornerX, float cornerZ) {
  Trigger& t = world.trigger[++world.triggerCount];
  t.kind = kind;
  t.text = text;
  t.corner = Vector3(cornerX, 0, cornerZ);
  // Triggers are 3 x 3 cells whatever their kind or text.
  t.sizeX = t.sizeZ = 3;
  return world.triggerCount;
}

void PlayFixture::Own(int z, int p) {
  // The zone's lock is set to 0, and each building from 1 to buildingCount whose zone is z takes
  // the same owner, so zone and buildings agree after the call.
  world.zone[z].owner = p;
  world.zone[z].lock.SetCurrent(0);
  for (int b = 1; b <= world.buildingCount; ++b)
    if (world.building[b].zone == z) world.building[b].owner = p;
}

void PlayFixture::Frame(unsigned milliseconds) {
  // The engine's clock moves first and the play step second, both by the same length.
  Wait(milliseconds);
  PlayStep(milliseconds);
}

void PlayFixture::Frames(int count, unsigned milliseconds) {
  for (int i = 0; i < count; ++i) Frame(milliseconds);
}
