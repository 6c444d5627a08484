// SPDX-FileCopyrightText: 2026 The Tessaloom and Cantovar authors
// SPDX-License-Identifier: Zlib
// Conversion: standing players win over the people near them, standing leaders win units for
// their side; zones whose units all commit to one player become its zones, are locked for a
// while and give it bonuses.
#pragma once
#include "game/world/World.h"

// affinity[converter's class][target's class], in percent.
constexpr int affinity[6][6] = {
    {0, 0, 0, 0, 0, 0},
    {0, 200, 140, 85, 50, 25},
    {0, 105, 160, 105, 80, 50},
    {0, 75, 105, 140, 105, 75},
    {0, 50, 80, 105, 160, 105},
    {0, 25, 50, 85, 140, 200},
};

constexpr float conversionScale = 50;      // last factor of every conversion rate
constexpr float playerUnitWeight = 1.0f;   // a player converting a unit
constexpr float leaderUnitWeight = 0.75f;  // a leader converting a unit
constexpr float playerLeaderWeight = 0.5f; // a player converting a leader
constexpr float shareBase = 0.5f;          // added to the zone share in unit rates
constexpr float buildingBonus = 0.5f;      // per owned class-building zone, against that class
constexpr float influenceWeight = 10;      // neutral-zone influence of an owned zone
constexpr float crowdWeight = 1.0f;        // influence of each unit above crowdThreshold
constexpr int crowdThreshold = 5;
constexpr float playerUnitRange = 2.0f;    // squared distance at which a player converts a unit
constexpr float playerLeaderRange = 0.6f;  // ... a player converts a leader
constexpr float leaderUnitRange = 1.0f;    // ... a leader converts a unit
constexpr float captureLock = 30;          // protection seconds of a freshly captured zone
constexpr float lockMax = 60;              // lock target while the owner protects its zone
constexpr float lockRaiseSpeed = 3;        // lock speed while the owner's player stands in it
constexpr float lockDecaySpeed = 1;        // lock speed while nobody protects it
constexpr float leaderLockSpeed = 0;       // lock speed while only a leader of the owner does
constexpr float searchDistance = 9801;     // where every nearest-converter search starts

// The last rates computed, watched in the debug menu; 0 at start.
struct Conversion {
  float unitConversionRate = 0;
  float leaderConversionRate = 0;
};
extern Conversion conversion;

// Bonuses, zone locks and the district under the current player; first pass of a playing frame.
void UpdateZoneInfluence();
// Players convert leaders; the leaders not converted walk.
void UpdateLeaders();
// Players and leaders convert units; the units not converted walk.
void UpdateUnits();
// The share (0..1) of the units of u's zone committed to player p; 0 outside every zone.
float ZoneShare(int u, int p);
// After unit u committed (claim) or lost its allegiance: its zone goes to u's owner when every
// unit of it is committed to that player, else to nobody; the zone's buildings follow.
void CheckZoneCapture(int u, bool claim);
// The squared distance between two points of the map plane (y left out).
float MapDistanceSquared(Vector3 a, Vector3 b);
// Some player of the level (1..playerCount) plays through leader l; such a leader is never
// converted nor chosen as a target.
bool IsPlayedThrough(int l);
// The zone under a map point, 0 outside the zone grid.
int ZoneAt(float x, float z);
// The protection seconds left of a zone; 0 for no zone.
float ZoneLock(int z);
