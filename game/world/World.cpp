// SPDX-FileCopyrightText: 2026 The Tessaloom and Cantovar authors
// SPDX-License-Identifier: Zlib
#include "game/world/World.h"

#include <cctype>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>

// (3, 0, 4) has length 5, becomes (0.6, 0, 0.8) and returns 5.
float Vector3::normalize() {
  // The zero vector returns early, so its length never becomes a divisor.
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
  // Digits gather in 64 bits and stop once past INT_MAX + 1, so the sum never overflows and
  // "-2147483648" still reaches INT_MIN. "  -12ab" gives -12.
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
  // 2^31 is exact as a float while INT_MAX is not, so any float at or above it is cut; everything
  // strictly between -2^31 and 2^31 converts directly.
  if (value >= 2147483648.0f) return INT_MAX;
  if (value <= -2147483648.0f) return INT_MIN;
  return static_cast<int>(value);
}

GameTime gameTime;
World world;
Smoother gameClock;

uint32_t GameMilliseconds() { return gameTime.milliseconds; }

namespace {

// The first of records 1..count whose rectangle contains the point.
template <class Record>
int FirstContaining(const Record* table, int count, float px, float pz) {
  // Slot 0 is skipped and edges count as inside, so a point on an edge two records share goes to
  // the lower index. Corner (10, 0, 10) with size 4 by 2 covers x 6..10 and z 8..10.
  for (int i = 1; i <= count; ++i) {
    const Record& r = table[i];
    if (r.corner.x - r.sizeX <= px && px <= r.corner.x && r.corner.z - r.sizeZ <= pz &&
        pz <= r.corner.z)
      return i;
  }
  return 0;
}

}  // namespace

int BuildingAt(float px, float pz) { return FirstContaining(world.building, world.buildingCount, px, pz); }
int DistrictAt(float px, float pz) { return FirstContaining(world.district, world.districtCount, px, pz); }
int GroundAt(float px, float pz) { return FirstContaining(world.ground, world.groundCount, px, pz); }
int TriggerAt(float px, float pz) { return FirstContaining(world.trigger, world.triggerCount, px, pz); }

// The bounds themselves count as outside.
bool insidePlayfield(float px, float pz) { return 0 < px && px < 1000 && 0 < pz && pz < 1000; }

void ReplaceSmoother(Smoother& smoother) { smoother = {}; }

// Only the conversion and wait smoothers of units and leaders and the zones' locks are advanced;
// the players' think timers and the game clock are not.
void HoldWorldTimers() {
  for (int i = 1; i <= world.unitCount; ++i) {
    world.unit[i].conversion.Advance(0);
    world.unit[i].waitTimer.Advance(0);
  }
  for (int i = 1; i <= world.leaderCount; ++i) {
    world.leader[i].conversion.Advance(0);
    world.leader[i].waitTimer.Advance(0);
  }
  for (int z = 1; z <= world.zoneCount; ++z) world.zone[z].lock.Advance(0);
}

// Assigning a fresh World gives both grids new zeroed blocks and frees the old ones; gameClock is
// a separate value and keeps running.
void ClearWorld() { world = {}; }
