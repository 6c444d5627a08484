// SPDX-FileCopyrightText: 2026 The Tessaloom and Cantovar authors
// SPDX-License-Identifier: Zlib
#include "game/play/Movement.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <vector>

#include "game/play/ComputerPlayers.h"
#include "game/play/News.h"
#include "game/play/PathFinder.h"

#include "game/world/SaveLoad.h"
#include "game/world/World.h"

Movement movement;

std::vector<Vector3> Way::ReservedTurns() {
  std::vector<Vector3> turns;
  turns.reserve(64);
  return turns;
}

namespace {

void MeasureFrame() {
  float now = gameClock.GetCurrent();
  float seconds = movement.lastWalkTime < 0 ? paceFrame : std::clamp(now - movement.lastWalkTime, 0.0f, longestStep);
  movement.lastWalkTime = now;
  movement.paceFrames = seconds / paceFrame;
}

Way& WayOf(const Player& p) { return movement.playerWay[&p - world.player]; }
Way& WayOf(const Leader& l) { return movement.leaderWay[&l - world.leader]; }

// Whether a figure's walk orders go round what stops walkers; a leader walks for a human.
bool FindsWay(const Player& p) { return FindsPath(p.computer); }
bool FindsWay(const Leader&) { return FindsPath(false); }

float Distance3DSquared(Vector3 a, Vector3 b) { return distance3DSquared(a.x, a.y, a.z, b.x, b.y, b.z); }

// The ground grid's cell under a point; it may lie outside the grid.
Cell CellUnder(Vector3 at) {
  return {TruncateToInt(at.x - static_cast<float>(world.groundGridOriginX)),
          TruncateToInt(at.z - static_cast<float>(world.groundGridOriginZ))};
}

Vector3 CellCentre(Cell c) {
  return Vector3(static_cast<float>(world.groundGridOriginX + c.x) + 0.5f, 0, static_cast<float>(world.groundGridOriginZ + c.z) + 0.5f);
}

// A ground kind, 100 + a building, or 0 (also outside the ground grid).
int GroundOf(Cell c) {
  if (c.x < 1 || c.x >= gridSize || c.z < 1 || c.z >= gridSize) return 0;
  return world.groundGrid[c.z][c.x];
}

// Ground of kind 2 and buildings stop a human's avatar; the rest is open.
bool Crossable(int ground) { return ground != 2 && ground < 100; }

// The ground `reach` map units ahead of a figure.
int GroundAhead(Vector3 position, Vector3 direction, float reach) { return GroundOf(CellUnder(position + direction * reach)); }

// How far ahead a figure looks for ground that stops it: one map unit; on a found way no further
// than the point it walks to, since the way turns there before the ground beyond it.
template <class Figure>
float LookAhead(const Figure& f) {
  if (!FindsWay(f)) return 1;
  return std::min(1.0f, std::sqrt(Distance3DSquared(f.target, f.position)));
}

bool CellCrossable(Cell c) { return Crossable(GroundOf(c)); }

// The cells ways are searched on: those under the ground that stops walkers, with a ring of open
// cells round them, on the ground grid's own cells whatever its origin. Every cell outside is
// open, so no shortest way needs to leave it. None when nothing stops walkers.
std::optional<Area> WayArea() {
  Vector3 low(std::numeric_limits<float>::max(), 0, std::numeric_limits<float>::max());
  Vector3 high(std::numeric_limits<float>::lowest(), 0, std::numeric_limits<float>::lowest());
  auto take = [&](Vector3 corner, int sizeX, int sizeZ) {
    low = Vector3(std::min(low.x, corner.x - static_cast<float>(sizeX)), 0, std::min(low.z, corner.z - static_cast<float>(sizeZ)));
    high = Vector3(std::max(high.x, corner.x), 0, std::max(high.z, corner.z));
  };
  for (int b = 1; b <= world.buildingCount; ++b) take(world.building[b].corner, world.building[b].sizeX, world.building[b].sizeZ);
  for (int g = 1; g <= world.groundCount; ++g)
    if (!Crossable(world.ground[g].kind)) take(world.ground[g].corner, world.ground[g].sizeX, world.ground[g].sizeZ);
  // Only the grid's cells from 1 on can stop walkers.
  Cell first = CellUnder(low), last = CellUnder(high);
  first = {std::max(first.x, 1), std::max(first.z, 1)};
  last = {std::min(last.x, gridSize - 1), std::min(last.z, gridSize - 1)};
  if (first.x > last.x || first.z > last.z) return std::nullopt;
  return Area{{first.x - 1, first.z - 1}, {last.x + 1, last.z + 1}};
}

// The part of the line from a to b over the area's cells; false when it misses them. An end
// inside stays exactly as it is.
bool ClipToArea(Vector3& a, Vector3& b, const Area& area) {
  float t0 = 0, t1 = 1;
  auto clip = [&](float from, float delta, int origin, int low, int high) {
    float lowest = static_cast<float>(origin + low), highest = static_cast<float>(origin + high + 1);
    if (delta == 0) return from >= lowest && from <= highest;
    float enter = (lowest - from) / delta, leave = (highest - from) / delta;
    if (enter > leave) std::swap(enter, leave);
    t0 = std::max(t0, enter);
    t1 = std::min(t1, leave);
    return t0 <= t1;
  };
  Vector3 delta = b - a;
  if (!clip(a.x, delta.x, world.groundGridOriginX, area.low.x, area.high.x) ||
      !clip(a.z, delta.z, world.groundGridOriginZ, area.low.z, area.high.z))
    return false;
  if (t1 < 1) b = a + delta * t1;
  if (t0 > 0) a = a + delta * t0;
  return true;
}

// Whether every cell the straight line from a to b touches is open, so that a figure walking it,
// looking ahead along it, meets no ground that stops it. Only the cells of the area can be closed.
bool LineOpen(Vector3 a, Vector3 b, const Area& area) {
  if (!ClipToArea(a, b, area)) return true;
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
  float originX = static_cast<float>(world.groundGridOriginX), originZ = static_cast<float>(world.groundGridOriginZ);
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
// Outside the area of closed ground a figure walks straight. Returns whether `to` is reached.
bool FindWay(Vector3 from, Vector3 to, std::vector<Vector3>& way) {
  static PathFinder finder;
  way.clear();
  std::optional<Area> area = WayArea();
  if (!area) {
    way.push_back(to);
    return true;
  }
  auto inArea = [&area](Cell c) { return Cell{std::clamp(c.x, area->low.x, area->high.x), std::clamp(c.z, area->low.z, area->high.z)}; };
  Cell start = inArea(CellUnder(from)), goal = inArea(CellUnder(to));
  FoundPath found = finder.Find(CellCrossable, *area, start, goal);
  // A figure already in the cell nearest to a point it cannot reach stays where it is.
  if (found.cells.empty() && !found.reached && start == CellUnder(from)) return false;
  std::vector<Vector3> points{CellCentre(start)};
  for (Cell c : Turns(found.cells, start)) points.push_back(CellCentre(c));
  if (found.reached) points.push_back(to);
  std::vector<Vector3> kept;
  Vector3 at = from;
  // A point is kept when the line from the last one kept cannot reach past it.
  for (size_t i = 0; i < points.size(); ++i) {
    if (i + 1 < points.size() && LineOpen(at, points[i + 1], *area)) continue;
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

// Stops a figure where it stands; it leaves its way.
template <class Figure>
void StopHere(Figure& f) {
  f.target = f.position;
  WayOf(f).rest.clear();
}

template <class Figure>
bool SendAlongWay(Figure& f, Vector3 to) {
  f.lastMoveTime = gameClock.GetCurrent();
  Way& way = WayOf(f);
  way.rest.clear();
  bool reached = true;
  if (FindsWay(f))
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
  float now = gameClock.GetCurrent();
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

// Player i's figure walks as a leader. Alone every figure walks in the current player's mode, as
// the game always has; together each side in its own, as every computer sees it.
bool LeaderMode(int i) { return world.playerLeaderFlag[world.together ? i : world.currentPlayer] != 0; }

void MoveAvatar(int i, bool leaderMode) {
  Player& p = world.player[i];
  int l = leaderMode ? world.playerLeader[i] : 0;
  int ground = 0;
  if (!leaderMode)
    ground = GroundAhead(p.position, p.direction, LookAhead(p));
  else if (l != 0)
    ground = GroundAhead(world.leader[l].position, world.leader[l].direction, LookAhead(world.leader[l]));
  if (ground == 1) {
    ground = 0;
    movement.speedFactor = 2;
  }
  // Only the humans' avatars in play meet obstacles; ground of kind 3 is open to all.
  if (!world.playing || p.computer || ground == 3) ground = 0;

  if (ground != 0) {
    StopHere(p);
    if (l != 0) StopHere(world.leader[l]);
  } else {
    if (WalkToTarget(p, movement.speedFactor * avatarSpeed, avatarArrive) && i == world.currentPlayer)
      movement.targetCross = leaderMode ? world.leader[l].target : p.target;
    FollowWay(p);
    // In the editor the leader played through is moved here; in play its own step moves it.
    if (!world.playing && l != 0) {
      WalkToTarget(world.leader[l], avatarSpeed, avatarArrive);
      FollowWay(world.leader[l]);
    }
  }
  p.standing = world.playing && p.position == p.target;
}

void LoadTriggerLevel(const Trigger& t) {
  // The load replaces the trigger table: keep the name apart first.
  std::string name = t.text;
  LoadLevel(name);
}

void FireTrigger(bool leaderMode) {
  Vector3 at = leaderMode ? world.leader[world.playerLeader[world.currentPlayer]].position : world.player[world.currentPlayer].position;
  int found = TriggerAt(at.x, at.z);
  if (found == 0) {
    movement.triggerText.clear();
    return;
  }
  const Trigger& t = world.trigger[found];
  switch (t.kind) {
    case triggerMessage:
      movement.triggerText = t.text;
      break;
    case triggerLevelChange:
      if (GateOpen(t) && !leaderMode)
        LoadTriggerLevel(t);
      else
        movement.triggerText = t.text;
      break;
    case triggerLevelAfterVictory:
      if (!world.playing)
        movement.triggerText = t.text;
      else if (GateOpen(t) && !leaderMode)
        LoadTriggerLevel(t);
      break;
    default:
      break;
  }
}

// The waypoint after w on its route: w + 1 when it belongs to the same route, else the route's
// first (lowest-index) waypoint.
int NextWaypoint(int w) {
  int route = world.waypoint[w].route;
  if (w + 1 <= world.waypointCount && world.waypoint[w + 1].route == route) return w + 1;
  int first = 1;
  while (first < w && world.waypoint[first].route != route) ++first;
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
    u.target = OnTheGround(world.waypoint[u.waypoint].position);
  } else if (u.type == 1) {
    u.target = u.position == u.home ? IdlePoint(u.home) : u.home;
  }
  Vector3 direction = u.target - u.position;
  direction.normalize();
  u.heading = heading(direction.x, direction.z);
  u.step = direction * unitStep;
}

}  // namespace

bool IsGate(const Trigger& t) { return t.kind == triggerLevelChange || t.kind == triggerLevelAfterVictory; }

bool GateOpen(const Trigger& t) {
  if (world.together || !world.playing) return false;
  return t.kind == triggerLevelChange || (t.kind == triggerLevelAfterVictory && world.status == statusVictory);
}

bool CanStand(Vector3 at) { return CellCrossable(CellUnder(at)); }

bool SendTo(Player& p, Vector3 to) { return SendAlongWay(p, to); }
bool SendTo(Leader& l, Vector3 to) { return SendAlongWay(l, to); }

Vector3 WayEnd(const Player& p) {
  const Way& way = WayOf(p);
  return way.rest.empty() ? way.now : way.rest.front();
}

void Halt(Player& p) { StopHere(p); }

void MoveAvatars() {
  MeasureFrame();
  movement.targetCross.reset();
  for (int i = 1; i <= world.playerCount; ++i) MoveAvatar(i, LeaderMode(i));
  FireTrigger(LeaderMode(world.currentPlayer));
}

void MoveUnit(Unit& u) {
  if (Distance3DSquared(u.target, u.position) > figureArrive) {
    StepTowards(u.position, u.target, u.step * movement.paceFrames);
    return;
  }
  u.position = u.target;
  if (!u.waiting) {
    if (u.waypoint != 0 && world.waypoint[u.waypoint].kind > 0)
      u.waitTimer.SetCurrent(waypointWait[world.waypoint[u.waypoint].kind]);
    else if (u.type == 1)
      u.waitTimer.SetCurrent(randomShare(idleWaitMax));
    BeginWait(u.waitTimer);
    u.waiting = true;
  }
  u.waiting = KeepWaiting(u.waitTimer);
  if (!u.waiting) ChooseUnitTarget(u);
}

void MoveLeader(Leader& l) {
  bool committed = l.owner != 0 && WonBy(l, l.owner);
  if (committed) {
    WalkToTarget(l, avatarSpeed, figureArrive);
    FollowWay(l);
    l.standing = l.position == l.target;
    return;
  }
  if (l.waypoint == 0) return;
  if (Distance3DSquared(l.target, l.position) > figureArrive) {
    StepTowards(l.position, l.target, l.direction * (leaderRouteStep * movement.paceFrames));
    return;
  }
  l.position = l.target;
  int kind = world.waypoint[l.waypoint].kind;
  if (kind > 0 && !l.waiting) {
    l.waitTimer.SetCurrent(waypointWait[kind]);
    BeginWait(l.waitTimer);
    l.waiting = true;
  }
  if (l.waiting) l.waiting = KeepWaiting(l.waitTimer);
  if (l.waiting) return;
  l.waypoint = NextWaypoint(l.waypoint);
  l.lastMoveTime = gameClock.GetCurrent();
  l.target = OnTheGround(world.waypoint[l.waypoint].position);
  l.direction = l.target - l.position;
  l.direction.normalize();
  l.heading = heading(l.direction.x, l.direction.z);
}

void SwitchFigure(int p) {
  world.playerLeaderFlag[p] += 1;
  int k = 0;
  for (int l = 1; l <= world.leaderCount; ++l) {
    if (!WonBy(world.leader[l], p)) continue;
    k += 1;
    if (k == world.playerLeaderFlag[p]) world.playerLeader[p] = l;
  }
  if (world.playerLeaderFlag[p] > k) {
    world.playerLeaderFlag[p] = 0;
    world.playerLeader[p] = 0;
  }
  if (k == 0 && p == world.currentPlayer) Tell("You have won no leader yet: win one over to walk as it");
}
