// SPDX-FileCopyrightText: 2026 The Tessaloom and Cantovar authors
// SPDX-License-Identifier: Zlib
// The game world: fixed-capacity tables of plain records, one per kind of entity, their counts,
// the enumerations, the static text tables, the global state of the game, the vector type and the
// numeric helpers and point queries that every part of the game uses.
//
// Every table has room for capacity + 1 records: slot 0 never holds a record, so an index 0 means
// none; the valid records are 1..count. Rectangles (buildings, districts, grounds, triggers) are
// kept as their maximum corner and whole-cell extents: the rectangle covers the cells
// corner.x - sizeX .. corner.x - 1 along x (the same along z), and a point lies in it when
// corner.x - sizeX <= x <= corner.x and corner.z - sizeZ <= z <= corner.z. The map is the x/z
// plane; y is 0 for everything placed on it. Everything here is touched from the frame update only.
#pragma once
#include <array>
#include <string>

#include "engine/core/TLSmoother.h"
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

// Capacities: the number of usable slots of each table.
constexpr int buildingCapacity = 100;
constexpr int waypointCapacity = 200;
constexpr int leaderCapacity = 100;
constexpr int unitCapacity = 200;
constexpr int playerCapacity = 5;
constexpr int districtCapacity = 100;
constexpr int groundCapacity = 100;
constexpr int triggerCapacity = 20;
constexpr int zoneCapacity = 20;

// Enumerations. Social classes and player colours run 1..5, 0 meaning none (neutral).
enum SocialClass { classNone, classWorker, classTeacher, classEmployee, classNoble, classChairman };
constexpr int classLast = classChairman;
enum PlayerColour { colourNeutral, colourBlue, colourRed, colourGreen, colourViolet, colourYellow };
constexpr int colourLast = colourYellow;
enum DistrictKind {
  districtOrdinary, districtTownHall, districtUnion, districtRectorat, districtCE, districtCastle,
  districtCouncil
};
constexpr int districtKindLast = districtCouncil;
enum TriggerKind { triggerMessage = 1, triggerLevelChange = 2, triggerLevelAfterVictory = 3 };
constexpr int triggerKindLast = triggerLevelAfterVictory;
constexpr int groundKindLast = 3;
constexpr int waypointKindLast = 2;
enum Status { statusRunning, statusElection, statusPaused, statusVictory };
constexpr int statusLast = statusVictory;

// The records. A record's vectors start at (0, 0, 0); static storage makes every other field 0.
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
  TLSMOOTHER* conversion;  // gauge 0..100
  TLSMOOTHER* waitTimer;   // seconds left to wait at a waypoint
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
  TLSMOOTHER* conversion;
  TLSMOOTHER* waitTimer;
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
  TLSMOOTHER* thinkTimer;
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
  TLSMOOTHER* lock;  // protection seconds
  Vector3 centre;
};

// The tables and their counts.
extern Building building[buildingCapacity + 1];
extern Waypoint waypoint[waypointCapacity + 1];
extern Leader leader[leaderCapacity + 1];
extern Unit unit[unitCapacity + 1];
extern Player player[playerCapacity + 1];
extern District district[districtCapacity + 1];
extern Ground ground[groundCapacity + 1];
extern Trigger trigger[triggerCapacity + 1];
extern Zone zone[zoneCapacity + 1];
extern int buildingCount, waypointCount, leaderCount, unitCount, playerCount, districtCount,
    groundCount, triggerCount, zoneCount;

// Static texts, index 0 always empty.
extern const std::array<std::string, 6> className;
extern const std::array<std::string, 7> districtKindName;
// 1..5 the plain figure stems in class order; 5 * colour + class the stem in that colour.
extern const std::array<std::string, 31> imageStem;
extern const std::array<std::string, 4> triggerIcon;

// Global state.
extern int currentPlayer;          // the player the keyboard and mouse act for
extern int playerLeaderFlag[6];    // n >= 1: the player acts through its n-th converted leader
extern int playerLeader[6];        // the leader it acts through
extern int status;                 // see Status
extern TLSMOOTHER* gameClock;      // seconds of running time since set-up
// Build-time switch: true in Cantovar (start in the game with "current.txt", every level loaded
// is saved as the start level), false in CantovarEditor (start in the editor, empty world).
// Each program defines it in a source file of its own.
extern const bool startInGame;
extern bool ready;                 // false while a level is being loaded
extern bool playing;               // the world is built and the game runs
extern bool paused;
extern bool quitRequested;

// The map grids, indexed [z - origin z][x - origin x] (filled by the world build).
constexpr int gridSize = 1001;
extern int groundGrid[gridSize][gridSize];
extern int zoneGrid[gridSize][gridSize];
extern int groundGridOriginX, groundGridOriginZ;
extern int zoneGridOriginX, zoneGridOriginZ;
extern int zoneGridMaxX, zoneGridMaxZ;

// Point queries: the lowest-index record whose rectangle contains (px, pz), 0 when none.
int BuildingAt(float px, float pz);
int DistrictAt(float px, float pz);
int GroundAt(float px, float pz);
int TriggerAt(float px, float pz);
// 0 < px < 1000 and 0 < pz < 1000.
bool insidePlayfield(float px, float pz);

// Gives an owned smoother pointer a new smoother at 0, deleting the one it held.
void ReplaceSmoother(TLSMOOTHER*& smoother);

// The people's and zones' timers drop the time that passed since their last use (while the world
// was stopped or paused), so that they do not catch up afterwards.
void HoldWorldTimers();

// Puts the whole world back in its state at program start: every record zero with its smoothers
// deleted, every count 0, the global state above at its initial values, the grids empty.
void ClearWorld();
