// SPDX-FileCopyrightText: 2026 The Tessaloom and Cantovar authors
// SPDX-License-Identifier: Zlib
#include "game/play/Movement.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "game/play/News.h"
#include "game/play/PathFinder.h"

#include "game/world/SaveLoad.h"
#include "game/world/World.h"

bool findPath = true;
bool orderFellShort = false;
float speedFactor = 1;
std::string triggerText;
std::optional<Vector3> targetCross;

namespace {

// The game clock at the last frame's walk (negative before the first), and how many pace frames
// this frame's walk lasts.
float lastWalkTime = -1;
float paceFrames = 0;

void MeasureFrame() {
  float now = gameClock->GetCurrent();
  float seconds = lastWalkTime < 0 ? paceFrame : std::clamp(now - lastWalkTime, 0.0f, longestStep);
  lastWalkTime = now;
  paceFrames = seconds / paceFrame;
}

// The rest of the way a figure follows: the point it walks to now, and the points after it, the
// next one last. A figure whose target is no longer `now` (a load, a stop) has left its way.
struct Way {
  Vector3 now;
  std::vector<Vector3> rest;
};
constexpr size_t wayRoom = 64;
Way playerWay[playerCapacity + 1];
Way leaderWay[leaderCapacity + 1];

Way& WayOf(const Player& p) { return playerWay[&p - player]; }
Way& WayOf(const Leader& l) { return leaderWay[&l - leader]; }

float Distance3DSquared(Vector3 a, Vector3 b) { return distance3DSquared(a.x, a.y, a.z, b.x, b.y, b.z); }

// The ground grid's cell under a point; it may lie outside the grid.
Cell CellUnder(Vector3 at) {
  return {TruncateToInt(at.x - static_cast<float>(groundGridOriginX)),
          TruncateToInt(at.z - static_cast<float>(groundGridOriginZ))};
}

Vector3 CellCentre(Cell c) {
  return Vector3(static_cast<float>(groundGridOriginX + c.x) + 0.5f, 0, static_cast<float>(groundGridOriginZ + c.z) + 0.5f);
}

// A ground kind, 100 + a building, or 0 (also outside the ground grid).
int GroundOf(Cell c) {
  if (c.x < 1 || c.x >= gridSize || c.z < 1 || c.z >= gridSize) return 0;
  return groundGrid[c.z][c.x];
}

// Ground of kind 2 and buildings stop a human's avatar; the rest is open.
bool Crossable(int ground) { return ground != 2 && ground < 100; }

// The ground `reach` map units ahead of a figure.
int GroundAhead(Vector3 position, Vector3 direction, float reach) { return GroundOf(CellUnder(position + direction * reach)); }

// How far ahead a figure looks for ground that stops it: one map unit; on a found way no further
// than the point it walks to, since the way turns there before the ground beyond it.
template <class Figure>
float LookAhead(const Figure& f) {
  if (!findPath) return 1;
  return std::min(1.0f, std::sqrt(Distance3DSquared(f.target, f.position)));
}

bool CellCrossable(Cell c) { return Crossable(GroundOf(c)); }

// Whether every cell the straight line from a to b touches is open, so that a figure walking it,
// looking ahead along it, meets no ground that stops it.
bool LineOpen(Vector3 a, Vector3 b) {
  Cell c = CellUnder(a), end = CellUnder(b);
  if (!CellCrossable(c)) return false;
  float dx = b.x - a.x, dz = b.z - a.z;
  int stepX = dx > 0 ? 1 : -1, stepZ = dz > 0 ? 1 : -1;
  // The part of the line walked at the next cell border in x and in z, and between two borders.
  auto border = [](float from, float delta, int cellStart, int step) {
    if (delta == 0) return 2.0f;
    float next = static_cast<float>(cellStart + (step > 0 ? 1 : 0));
    return (next - from) / delta;
  };
  float originX = static_cast<float>(groundGridOriginX), originZ = static_cast<float>(groundGridOriginZ);
  float nextX = border(a.x - originX, dx, c.x, stepX), nextZ = border(a.z - originZ, dz, c.z, stepZ);
  float acrossX = dx == 0 ? 2 : std::abs(1 / dx), acrossZ = dz == 0 ? 2 : std::abs(1 / dz);
  while (c != end && std::min(nextX, nextZ) <= 1) {
    if (nextX == nextZ) {
      // Through a corner: both cells beside it count.
      if (!CellCrossable({c.x + stepX, c.z}) || !CellCrossable({c.x, c.z + stepZ})) return false;
      c = {c.x + stepX, c.z + stepZ};
      nextX += acrossX;
      nextZ += acrossZ;
    } else if (nextX < nextZ) {
      c.x += stepX;
      nextX += acrossX;
    } else {
      c.z += stepZ;
      nextZ += acrossZ;
    }
    if (!CellCrossable(c)) return false;
  }
  return true;
}

// Fills `way` with the points from `from` to `to` round the ground a figure cannot cross, the
// first point last: of the cells where the shortest way over cells turns, only those a straight
// line could not skip, and `to` when it is reached (else the reachable cell nearest to it).
// Returns whether `to` is reached.
bool FindWay(Vector3 from, Vector3 to, std::vector<Vector3>& way) {
  static PathFinder finder;
  // The finder's cells are the ground grid's, moved to cover the playfield from 0 as well when
  // the grid starts further in: outside the grid the ground is open.
  Cell shift{groundGridOriginX - std::min(groundGridOriginX, 0), groundGridOriginZ - std::min(groundGridOriginZ, 0)};
  auto toFinder = [shift](Cell c) { return Cell{c.x + shift.x, c.z + shift.z}; };
  auto toGrid = [shift](Cell c) { return Cell{c.x - shift.x, c.z - shift.z}; };
  Cell start = toFinder(CellUnder(from)), goal = toFinder(CellUnder(to));
  way.clear();
  if (start.x < 0 || start.x >= gridSize || start.z < 0 || start.z >= gridSize) {
    // Far off the map there is nothing to go round.
    way.push_back(to);
    return true;
  }
  goal = {std::clamp(goal.x, 0, gridSize - 1), std::clamp(goal.z, 0, gridSize - 1)};
  FoundPath found = finder.Find([&](Cell c) { return CellCrossable(toGrid(c)); }, gridSize, start, goal);
  if (found.cells.empty() && !found.reached) return false;
  std::vector<Vector3> points{CellCentre(toGrid(start))};
  for (Cell c : Turns(found.cells, start)) points.push_back(CellCentre(toGrid(c)));
  if (found.reached) points.push_back(to);
  std::vector<Vector3> kept;
  Vector3 at = from;
  // A point is kept when the line from the last one kept cannot reach past it.
  for (size_t i = 0; i < points.size(); ++i) {
    if (i + 1 < points.size() && LineOpen(at, points[i + 1])) continue;
    at = points[i];
    kept.push_back(at);
  }
  way.assign(kept.rbegin(), kept.rend());
  return found.reached;
}

template <class Figure>
void Head(Figure& f, Vector3 to) {
  f.target = to;
  f.direction = to - f.position;
  f.direction.normalize();
  f.heading = heading(f.direction.x, f.direction.z);
}

// A figure that has reached the point its way led it to walks on to the next one.
template <class Figure>
void FollowWay(Figure& f) {
  Way& way = WayOf(f);
  if (f.position != f.target || f.target != way.now || way.rest.empty()) return;
  way.now = way.rest.back();
  way.rest.pop_back();
  Head(f, way.now);
}

template <class Figure>
void LeaveWay(Figure& f) {
  WayOf(f).rest.clear();
}

template <class Figure>
bool SendAlongWay(Figure& f, Vector3 to) {
  f.lastMoveTime = gameClock->GetCurrent();
  Way& way = WayOf(f);
  way.rest.clear();
  bool reached = true;
  if (findPath)
    reached = FindWay(f.position, to, way.rest);
  else
    way.rest.push_back(to);
  way.now = way.rest.empty() ? f.position : way.rest.back();
  if (!way.rest.empty()) way.rest.pop_back();
  Head(f, way.now);
  return reached;
}

// One step of a unit or route-walking leader; a step that would reach or pass the target ends on
// it (a long frame would otherwise carry the figure past it for good).
void StepTowards(Vector3& position, Vector3 target, Vector3 step) {
  if (square(step.x) + square(step.z) >= Distance3DSquared(target, position))
    position = target;
  else
    position = position + step;
}

// One step of an avatar or committed leader: speed map units per second of its mean step
// duration, so that uneven frames do not make it jerk. The step never carries it past its
// target, which a long step would otherwise overshoot for good. Within `arrive` it snaps onto
// the target. True when it walked.
template <class Figure>
bool WalkToTarget(Figure& f, float speed, float arrive) {
  float remaining = Distance3DSquared(f.target, f.position);
  if (remaining <= arrive) {
    f.position = f.target;
    return false;
  }
  float now = gameClock->GetCurrent();
  f.movingTime += now - f.lastMoveTime;
  f.lastMoveTime = now;
  f.movingFrames += 1;
  float length = speed * (f.movingTime / f.movingFrames);
  if (square(length) >= remaining)
    f.position = f.target;
  else
    f.position = f.position + f.direction * length;
  return true;
}

bool LeaderMode() { return playerLeaderFlag[currentPlayer] != 0; }

void MoveAvatar(int i, bool leaderMode) {
  Player& p = player[i];
  int l = leaderMode ? playerLeader[i] : 0;
  int ground = 0;
  if (!leaderMode)
    ground = GroundAhead(p.position, p.direction, LookAhead(p));
  else if (l != 0)
    ground = GroundAhead(leader[l].position, leader[l].direction, LookAhead(leader[l]));
  if (ground == 1) {
    ground = 0;
    speedFactor = 2;
  }
  // Only the humans' avatars in play meet obstacles; ground of kind 3 is open to all.
  if (!playing || p.computer || ground == 3) ground = 0;

  if (ground != 0) {
    p.target = p.position;
    LeaveWay(p);
    if (l != 0) {
      leader[l].target = leader[l].position;
      LeaveWay(leader[l]);
    }
  } else {
    if (WalkToTarget(p, speedFactor * avatarSpeed, avatarArrive) && i == currentPlayer)
      targetCross = leaderMode ? leader[l].target : p.target;
    FollowWay(p);
    // In the editor the leader played through is moved here; in play its own step moves it.
    if (!playing && l != 0) {
      WalkToTarget(leader[l], avatarSpeed, avatarArrive);
      FollowWay(leader[l]);
    }
  }
  p.standing = playing && p.position == p.target;
}

void LoadTriggerLevel(const Trigger& t) {
  // The load replaces the trigger table: keep the name apart first.
  std::string name = t.text;
  LoadLevel(name);
}

void FireTrigger(bool leaderMode) {
  Vector3 at = leaderMode ? leader[playerLeader[currentPlayer]].position : player[currentPlayer].position;
  int found = TriggerAt(at.x, at.z);
  if (found == 0) {
    triggerText.clear();
    return;
  }
  const Trigger& t = trigger[found];
  switch (t.kind) {
    case triggerMessage:
      triggerText = t.text;
      break;
    case triggerLevelChange:
      if (playing && !leaderMode)
        LoadTriggerLevel(t);
      else
        triggerText = t.text;
      break;
    case triggerLevelAfterVictory:
      if (!playing)
        triggerText = t.text;
      else if (!leaderMode && status == statusVictory)
        LoadTriggerLevel(t);
      break;
    default:
      break;
  }
}

// The waypoint after w on its route: w + 1 when it belongs to the same route, else the route's
// first (lowest-index) waypoint.
int NextWaypoint(int w) {
  int route = waypoint[w].route;
  if (w + 1 <= waypointCount && waypoint[w + 1].route == route) return w + 1;
  int first = 1;
  while (first < w && waypoint[first].route != route) ++first;
  return first;
}

Vector3 OnTheGround(Vector3 p) { return Vector3(p.x, 0, p.z); }

// Starts a wait of the timer's current value. The timer drops the time that passed since its
// last wait, so that the whole wait is spent here.
void BeginWait(TLSMOOTHER& timer) {
  timer.SetTarget(0);
  timer.Advance(0);
}

// Counts a wait down; true while it lasts.
bool KeepWaiting(TLSMOOTHER& timer) { return !timer.Advance(1); }

Vector3 IdlePoint(Vector3 home) {
  float z = home.z - wanderRadius + randomShare(2 * wanderRadius);
  float x = home.x - wanderRadius + randomShare(2 * wanderRadius);
  return Vector3(x, 0, z);
}

// The next target of a unit whose wait ended, and its heading and step towards it: a unit with
// nowhere to go keeps its target, and so faces heading 0 with no step.
void ChooseUnitTarget(Unit& u) {
  if (u.waypoint != 0) {
    u.waypoint = NextWaypoint(u.waypoint);
    u.target = OnTheGround(waypoint[u.waypoint].position);
  } else if (u.type == 1) {
    u.target = u.position == u.home ? IdlePoint(u.home) : u.home;
  }
  Vector3 direction = u.target - u.position;
  direction.normalize();
  u.heading = heading(direction.x, direction.z);
  u.step = direction * unitStep;
}

}  // namespace

bool CanStand(Vector3 at) { return CellCrossable(CellUnder(at)); }

bool SendTo(Player& p, Vector3 to) { return SendAlongWay(p, to); }
bool SendTo(Leader& l, Vector3 to) { return SendAlongWay(l, to); }

void MoveAvatars() {
  MeasureFrame();
  bool leaderMode = LeaderMode();
  targetCross.reset();
  for (int i = 1; i <= playerCount; ++i) MoveAvatar(i, leaderMode);
  FireTrigger(leaderMode);
}

void MoveUnit(Unit& u) {
  if (Distance3DSquared(u.target, u.position) > figureArrive) {
    StepTowards(u.position, u.target, u.step * paceFrames);
    return;
  }
  u.position = u.target;
  if (!u.waiting) {
    if (u.waypoint != 0 && waypoint[u.waypoint].kind > 0)
      u.waitTimer->SetCurrent(waypointWait[waypoint[u.waypoint].kind]);
    else if (u.type == 1)
      u.waitTimer->SetCurrent(randomShare(idleWaitMax));
    BeginWait(*u.waitTimer);
    u.waiting = true;
  }
  u.waiting = KeepWaiting(*u.waitTimer);
  if (!u.waiting) ChooseUnitTarget(u);
}

void MoveLeader(Leader& l) {
  bool committed = l.owner != 0 && l.conversion->GetCurrent() >= 100;
  if (committed) {
    WalkToTarget(l, avatarSpeed, figureArrive);
    FollowWay(l);
    l.standing = l.position == l.target;
    return;
  }
  if (l.waypoint == 0) return;
  if (Distance3DSquared(l.target, l.position) > figureArrive) {
    StepTowards(l.position, l.target, l.direction * (leaderRouteStep * paceFrames));
    return;
  }
  l.position = l.target;
  int kind = waypoint[l.waypoint].kind;
  if (kind > 0 && !l.waiting) {
    l.waitTimer->SetCurrent(waypointWait[kind]);
    BeginWait(*l.waitTimer);
    l.waiting = true;
  }
  if (l.waiting) l.waiting = KeepWaiting(*l.waitTimer);
  if (l.waiting) return;
  l.waypoint = NextWaypoint(l.waypoint);
  l.lastMoveTime = gameClock->GetCurrent();
  l.target = OnTheGround(waypoint[l.waypoint].position);
  l.direction = l.target - l.position;
  l.direction.normalize();
  l.heading = heading(l.direction.x, l.direction.z);
}

void SwitchFigure() {
  int p = currentPlayer;
  playerLeaderFlag[p] += 1;
  int k = 0;
  for (int l = 1; l <= leaderCount; ++l) {
    if (leader[l].owner != p || !leader[l].conversion || leader[l].conversion->GetCurrent() < 100) continue;
    k += 1;
    if (k == playerLeaderFlag[p]) playerLeader[p] = l;
  }
  if (playerLeaderFlag[p] > k) {
    playerLeaderFlag[p] = 0;
    playerLeader[p] = 0;
  }
  if (k == 0) Tell("You have won no leader yet: win one over to walk as it");
}

void ResetMovement() {
  lastWalkTime = -1;
  paceFrames = 0;
  speedFactor = 1;
  triggerText.clear();
  targetCross.reset();
  findPath = true;
  orderFellShort = false;
  // Room for the turns of any way on the shipped levels, taken now so that play does not grow
  // the heap as ever longer ways are found.
  auto clear = [](Way& way) {
    way.now = Vector3();
    way.rest.clear();
    way.rest.reserve(wayRoom);
  };
  std::for_each(std::begin(playerWay), std::end(playerWay), clear);
  std::for_each(std::begin(leaderWay), std::end(leaderWay), clear);
}
