// SPDX-FileCopyrightText: 2026 The Tessaloom and Cantovar authors
// SPDX-License-Identifier: Zlib
// The game world: fixed-capacity tables of plain records, one per kind of entity, their counts,
// the global state of the game, the vector type and the numeric helpers and point queries that
// every part of the game uses. The capacities, kinds and their names are in Kinds.h.
//
// Every table has room for capacity + 1 records: slot 0 never holds a record, so an index 0 means
// none; the valid records are 1..count. Rectangles (buildings, districts, grounds, triggers) are
// kept as their maximum corner and whole-cell extents: the rectangle covers the cells
// corner.x - sizeX .. corner.x - 1 along x (the same along z), and a point lies in it when
// corner.x - sizeX <= x <= corner.x and corner.z - sizeZ <= z <= corner.z. The map is the x/z
// plane; y is 0 for everything placed on it. Everything here is touched from the frame update only.
#pragma once
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <new>
#include <string>

#include "engine/core/TLSmoother.h"
#include "game/world/Kinds.h"
#include "game/world/Random.h"

// Three floats with the vector operations the game needs; (0, 0, 0) by default.
struct Vector3 {
  float x = 0, y = 0, z = 0;

  Vector3() = default;
  Vector3(float x, float y, float z) : x(x), y(y), z(z) {}

  // Scales the vector to length 1 and returns its former length; (0, 0, 0) stays as it is and
  // gives 0.
  float normalize();
};

Vector3 operator+(Vector3 a, Vector3 b);
Vector3 operator-(Vector3 a, Vector3 b);
Vector3 operator*(Vector3 a, float s);
Vector3 cross(Vector3 a, Vector3 b);
bool operator==(Vector3 a, Vector3 b);  // exact comparison of the three components
bool operator!=(Vector3 a, Vector3 b);

// Numeric helpers.
float square(float f);
float absolute(float f);
float distance2DSquared(float x1, float z1, float x2, float z2);
float distance3DSquared(float x1, float y1, float z1, float x2, float y2, float z2);
float heading(float dx, float dz);  // atan2(dx, dz): 0 along +z, pi/2 along +x
std::string IntToText(int value);
// Reads the leading number of a text as atoi does (blanks, a sign, digits; 0 when there are
// none); numbers beyond the int range are cut to its ends.
int TextToInt(const std::string& text);
// Truncates towards zero; values beyond the int range are cut to its ends, NaN gives 0.
int TruncateToInt(float value);

// The rules advance in steps of game time, stepsPerSecond to a second whatever the frame rate, so
// that a game plays the same at any frame rate; no step runs while the game is paused.
constexpr int stepsPerSecond = 60;
struct GameTime {
  uint32_t steps = 0;         // the steps taken since set-up
  uint32_t milliseconds = 0;  // the game time they made (steps * 1000 / stepsPerSecond)
};
extern GameTime gameTime;
// The game time in milliseconds: the clock of every gauge, lock and timer.
uint32_t GameMilliseconds();

// A gauge, lock or timer held by value, on game time: a fresh one is at 0 with its clock stopped.
struct Smoother : TLSMOOTHERPRIVATE {
  Smoother() : TLSMOOTHERPRIVATE(GameMilliseconds) {}
};

// The records. A fresh record is all zero: its fields are value-initialised by the tables that
// hold them.
// `socialClass` is the social class 1..5 of a person (the word class is taken by the language).
struct Building {
  int style;   // roof shape 0..8
  int height;
  int sizeX, sizeZ;
  Vector3 corner;
  int zone;   // zone under the building's centre (derived)
  int owner;  // player holding it, 0 none
};

struct Waypoint {
  int route;  // waypoints with the same route form one route
  int kind;   // 0..2, chooses the wait at the waypoint
  Vector3 position;
};

struct Leader {
  int type;
  int socialClass;
  float heading;
  float lastMoveTime;  // game clock at the previous movement step
  float movingTime;
  float movingFrames;
  bool standing;
  Vector3 position;
  int zone;
  int owner;       // player whose gauge `conversion` is
  int allegiance;  // player the leader is committed to, 0 while undecided
  Smoother conversion;  // gauge 0..100
  Smoother waitTimer;   // seconds left to wait at a waypoint
  bool waiting;
  int waypoint;  // waypoint being walked to, 0 none
  Vector3 direction;
  Vector3 target;
};

struct Unit {
  int type;  // type 1 wanders around `home` when it has no waypoint
  int socialClass;
  float heading;
  Vector3 position;
  Vector3 home;
  int zone;
  int owner;
  int allegiance;
  Smoother conversion;
  Smoother waitTimer;
  bool waiting;
  int waypoint;
  Vector3 step;  // movement per step towards `target`
  Vector3 target;
};

struct Player {
  int id;  // class and colour 1..5
  float heading;
  float lastMoveTime;
  float movingTime;
  float movingFrames;
  bool standing;
  bool computer;
  float bonus[6];  // conversion multiplier against each class 1..5
  Vector3 position;
  Vector3 direction;
  Vector3 target;
  int targetUnit;
  int targetLeader;
  Smoother thinkTimer;
  float thinkDelay;
};

struct District {
  int kind;  // 0 ordinary (forms zones), 1..6 a public building
  int sizeX, sizeZ;
  int zone;
  Vector3 corner;
};

struct Ground {
  int kind;  // 1..3
  int sizeX, sizeZ;
  Vector3 corner;
};

struct Trigger {
  int kind;  // see TriggerKind
  int sizeX, sizeZ;
  std::string text;  // the message, or a level name under the data folder
  Vector3 corner;
};

struct Zone {
  int owner;
  int kind;    // kind of its highest-index district
  int nbunit;  // units standing in it when the world was built
  Smoother lock;  // protection seconds
  Vector3 centre;
};

constexpr int gridSize = 1001;

// A square of gridSize x gridSize cells, indexed [row][column], 0 at start. Its cells live on the
// heap, so that a fresh world is cheap to make and assign. They come zeroed from calloc, which
// for a block this large hands out fresh pages that take no memory until a cell on them is
// written: a grid holds memory only where the level lies.
class Grid {
 public:
  int* operator[](int row) { return &cells[static_cast<size_t>(row) * gridSize]; }
  const int* operator[](int row) const { return &cells[static_cast<size_t>(row) * gridSize]; }
  void Clear() { cells = Zeroed(); }

 private:
  struct Free {
    void operator()(int* cells) const { std::free(cells); }
  };
  using Cells = std::unique_ptr<int[], Free>;
  static Cells Zeroed() {
    auto* zeroed = static_cast<int*>(std::calloc(static_cast<size_t>(gridSize) * gridSize, sizeof(int)));
    if (!zeroed) throw std::bad_alloc();
    return Cells(zeroed);
  }
  Cells cells = Zeroed();
};

// The state of play: what a complete level (a saved game) holds, and the switches of the game's
// course. A fresh value is the world at program start.
//
// Placed by a level: the tables of buildings, waypoints, leaders, units, players, districts,
// grounds and triggers with their counts, the records' own fields (shape, place, kind, class,
// route), and in a saved game also the people's sides and gauges, the zones, the current player,
// the leaders played through and the status.
// Derived by the world build: the zones (table, count, owners, kinds, locks, centres), every
// record's `zone`, the buildings' owners, the two grids and their extents.
struct World {
  Building building[buildingCapacity + 1];
  Waypoint waypoint[waypointCapacity + 1];
  Leader leader[leaderCapacity + 1];
  Unit unit[unitCapacity + 1];
  Player player[playerCapacity + 1];
  District district[districtCapacity + 1];
  Ground ground[groundCapacity + 1];
  Trigger trigger[triggerCapacity + 1];
  Zone zone[zoneCapacity + 1];
  int buildingCount = 0, waypointCount = 0, leaderCount = 0, unitCount = 0, playerCount = 0,
      districtCount = 0, groundCount = 0, triggerCount = 0, zoneCount = 0;

  int currentPlayer = 0;        // the player the keyboard and mouse act for
  int playerLeaderFlag[6] = {};  // n >= 1: the player acts through its n-th converted leader
  int playerLeader[6] = {};      // the leader it acts through
  int status = statusRunning;   // see Status
  bool ready = true;            // false while a level is being loaded
  bool playing = false;         // the world is built and the game runs
  bool paused = false;          // play stands still (TogglePause); the status line says so
  // Played together over the network: every computer runs the same rules, so they treat each
  // side alike and load no other level.
  bool together = false;
  // How many times the world was built or reset (every load resets it): what watches play from
  // frame to frame starts afresh when it changes.
  int builds = 0;
  bool quitRequested = false;

  // The map grids, indexed [z - origin z][x - origin x].
  Grid groundGrid;
  Grid zoneGrid;
  int groundGridOriginX = 0, groundGridOriginZ = 0;
  int zoneGridOriginX = 0, zoneGridOriginZ = 0;
  int zoneGridMaxX = 0, zoneGridMaxZ = 0;
};
extern World world;

// Seconds of game time since set-up. The frame owns it: set-up starts it, every step advances it,
// and clearing the world leaves it running.
extern Smoother gameClock;

// The box of the map that rectangles (buildings, districts, grounds, triggers) cover together,
// from their whole corners; empty until the first is added.
struct MapBox {
  float x0 = 0, z0 = 0, x1 = 0, z1 = 0;
  bool empty = true;

  template <class Record>
  void Add(const Record& r) {
    float right = std::trunc(r.corner.x), top = std::trunc(r.corner.z);
    float left = right - static_cast<float>(r.sizeX), bottom = top - static_cast<float>(r.sizeZ);
    x0 = empty ? left : std::min(x0, left);
    z0 = empty ? bottom : std::min(z0, bottom);
    x1 = empty ? right : std::max(x1, right);
    z1 = empty ? top : std::max(z1, top);
    empty = false;
  }
};

// Point queries: the lowest-index record whose rectangle contains (px, pz), 0 when none.
int BuildingAt(float px, float pz);
int DistrictAt(float px, float pz);
int GroundAt(float px, float pz);
int TriggerAt(float px, float pz);
// 0 < px < 1000 and 0 < pz < 1000.
bool insidePlayfield(float px, float pz);

// Player p has won a person (unit or leader) over: the gauge is full and is p's. A person stays
// committed to its side (`allegiance`) until its gauge empties, so a person can be committed to p
// without being won by p at this moment.
template <class Person>
bool WonBy(Person& person, int p) {
  return person.owner == p && person.conversion.GetCurrent() >= 100;
}

// Gives a smoother a fresh value: at 0, its clock stopped.
void ReplaceSmoother(Smoother& smoother);

// The people's and zones' timers drop the time that passed since their last use (while the world
// was stopped or paused), so that they do not catch up afterwards.
void HoldWorldTimers();

// Puts the whole world back in its state at program start (the game clock runs on).
void ClearWorld();
