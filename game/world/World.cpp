// SPDX-FileCopyrightText: 2026 The Tessaloom and Cantovar authors
// SPDX-License-Identifier: Zlib
#include "game/world/World.h"

#include <cctype>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>

float Vector3::normalize() {
  if (x == 0 && y == 0 && z == 0) return 0;
  float length = std::sqrt(x * x + y * y + z * z);
  float inverse = 1 / length;
  x *= inverse;
  y *= inverse;
  z *= inverse;
  return length;
}

Vector3 operator+(Vector3 a, Vector3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
Vector3 operator-(Vector3 a, Vector3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
Vector3 operator*(Vector3 a, float s) { return {a.x * s, a.y * s, a.z * s}; }

Vector3 cross(Vector3 a, Vector3 b) {
  return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

bool operator==(Vector3 a, Vector3 b) { return a.x == b.x && a.y == b.y && a.z == b.z; }
bool operator!=(Vector3 a, Vector3 b) { return !(a == b); }

float square(float f) { return f * f; }
float absolute(float f) { return std::fabs(f); }

float distance2DSquared(float x1, float z1, float x2, float z2) {
  return square(x1 - x2) + square(z1 - z2);
}

float distance3DSquared(float x1, float y1, float z1, float x2, float y2, float z2) {
  return square(x1 - x2) + square(y1 - y2) + square(z1 - z2);
}

float heading(float dx, float dz) { return std::atan2(dx, dz); }

std::string IntToText(int value) { return std::to_string(value); }

int TextToInt(const std::string& text) {
  const char* c = text.c_str();
  while (std::isspace(static_cast<unsigned char>(*c))) ++c;
  bool negative = *c == '-';
  if (*c == '-' || *c == '+') ++c;
  int64_t value = 0;
  for (; *c >= '0' && *c <= '9'; ++c) {
    value = value * 10 + (*c - '0');
    if (value > int64_t{INT_MAX} + 1) break;  // already beyond the range: the rest cannot matter
  }
  if (negative) value = -value;
  if (value > INT_MAX) return INT_MAX;
  if (value < INT_MIN) return INT_MIN;
  return static_cast<int>(value);
}

int TruncateToInt(float value) {
  if (std::isnan(value)) return 0;
  if (value >= 2147483648.0f) return INT_MAX;
  if (value <= -2147483648.0f) return INT_MIN;
  return static_cast<int>(value);
}

Building building[buildingCapacity + 1];
Waypoint waypoint[waypointCapacity + 1];
Leader leader[leaderCapacity + 1];
Unit unit[unitCapacity + 1];
Player player[playerCapacity + 1];
District district[districtCapacity + 1];
Ground ground[groundCapacity + 1];
Trigger trigger[triggerCapacity + 1];
Zone zone[zoneCapacity + 1];
int buildingCount, waypointCount, leaderCount, unitCount, playerCount, districtCount, groundCount,
    triggerCount, zoneCount;

const std::array<std::string, 6> className = {"", "worker", "teacher", "employee", "noble",
                                              "chairman"};
const std::array<std::string, 7> districtKindName = {"",   "town hall", "union",  "rectorat",
                                                     "CE", "castle",    "council"};

namespace {

std::array<std::string, 31> MakeImageStems() {
  const char* stem[] = {"worker", "fonction", "salarie", "bourgeois", "patron"};
  const char* colourWord[] = {"blue", "red", "green", "viol", "yell"};
  std::array<std::string, 31> stems;
  for (int k = 1; k <= classLast; ++k) {
    stems[k] = stem[k - 1];
    for (int c = 1; c <= colourLast; ++c) stems[5 * c + k] = std::string(stem[k - 1]) + colourWord[c - 1];
  }
  return stems;
}

}  // namespace

const std::array<std::string, 31> imageStem = MakeImageStems();
const std::array<std::string, 4> triggerIcon = {"", "lock", "text", "file"};
// The initial values of the global state are given by ClearWorld, which runs before main.
int currentPlayer;
int playerLeaderFlag[6];
int playerLeader[6];
int status;
TLSMOOTHER* gameClock;
bool ready;
bool playing;
bool paused;
bool quitRequested;

int groundGrid[gridSize][gridSize];
int zoneGrid[gridSize][gridSize];
int groundGridOriginX, groundGridOriginZ;
int zoneGridOriginX, zoneGridOriginZ;
int zoneGridMaxX, zoneGridMaxZ;

namespace {

// The first of records 1..count whose rectangle contains the point.
template <class Record>
int FirstContaining(const Record* table, int count, float px, float pz) {
  for (int i = 1; i <= count; ++i) {
    const Record& r = table[i];
    if (r.corner.x - r.sizeX <= px && px <= r.corner.x && r.corner.z - r.sizeZ <= pz &&
        pz <= r.corner.z)
      return i;
  }
  return 0;
}

// Deletes the smoothers of every slot and puts each record back to its state at start.
template <class Record, class... Smoothers>
void ClearTable(Record* table, int capacity, Smoothers... smoothers) {
  for (int i = 0; i <= capacity; ++i) {
    ((delete (table[i].*smoothers)), ...);
    table[i] = Record{};
  }
}

const bool worldStartsClear = (ClearWorld(), true);

}  // namespace

int BuildingAt(float px, float pz) { return FirstContaining(building, buildingCount, px, pz); }
int DistrictAt(float px, float pz) { return FirstContaining(district, districtCount, px, pz); }
int GroundAt(float px, float pz) { return FirstContaining(ground, groundCount, px, pz); }
int TriggerAt(float px, float pz) { return FirstContaining(trigger, triggerCount, px, pz); }

bool insidePlayfield(float px, float pz) { return 0 < px && px < 1000 && 0 < pz && pz < 1000; }

void ReplaceSmoother(TLSMOOTHER*& smoother) {
  delete smoother;
  smoother = TLSMOOTHER::Create();
}

void HoldWorldTimers() {
  for (int i = 1; i <= unitCount; ++i) {
    unit[i].conversion->Advance(0);
    unit[i].waitTimer->Advance(0);
  }
  for (int i = 1; i <= leaderCount; ++i) {
    leader[i].conversion->Advance(0);
    leader[i].waitTimer->Advance(0);
  }
  for (int z = 1; z <= zoneCount; ++z) zone[z].lock->Advance(0);
}

void ClearWorld() {
  ClearTable(building, buildingCapacity);
  ClearTable(waypoint, waypointCapacity);
  ClearTable(leader, leaderCapacity, &Leader::conversion, &Leader::waitTimer);
  ClearTable(unit, unitCapacity, &Unit::conversion, &Unit::waitTimer);
  ClearTable(player, playerCapacity, &Player::thinkTimer);
  ClearTable(district, districtCapacity);
  ClearTable(ground, groundCapacity);
  ClearTable(trigger, triggerCapacity);
  ClearTable(zone, zoneCapacity, &Zone::lock);
  buildingCount = waypointCount = leaderCount = unitCount = playerCount = districtCount =
      groundCount = triggerCount = zoneCount = 0;

  currentPlayer = 0;
  std::memset(playerLeaderFlag, 0, sizeof playerLeaderFlag);
  std::memset(playerLeader, 0, sizeof playerLeader);
  status = statusRunning;
  delete gameClock;
  gameClock = nullptr;
  ready = true;
  playing = paused = quitRequested = false;

  std::memset(groundGrid, 0, sizeof groundGrid);
  std::memset(zoneGrid, 0, sizeof zoneGrid);
  groundGridOriginX = groundGridOriginZ = zoneGridOriginX = zoneGridOriginZ = 0;
  zoneGridMaxX = zoneGridMaxZ = 0;
}
