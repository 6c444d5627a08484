#include "game/play/Movement.h"

#include <algorithm>

#include "game/world/SaveLoad.h"
#include "game/world/World.h"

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

float Distance3DSquared(Vector3 a, Vector3 b) { return distance3DSquared(a.x, a.y, a.z, b.x, b.y, b.z); }

// The ground one map unit ahead of a figure: a ground kind, 100 + a building, or 0 (also
// outside the ground grid).
int GroundAhead(Vector3 position, Vector3 direction) {
  Vector3 ahead = position + direction;
  int x = TruncateToInt(ahead.x - static_cast<float>(groundGridOriginX));
  int z = TruncateToInt(ahead.z - static_cast<float>(groundGridOriginZ));
  if (x < 1 || x >= gridSize || z < 1 || z >= gridSize) return 0;
  return groundGrid[z][x];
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
    ground = GroundAhead(p.position, p.direction);
  else if (l != 0)
    ground = GroundAhead(leader[l].position, leader[l].direction);
  if (ground == 1) {
    ground = 0;
    speedFactor = 2;
  }
  // Only the humans' avatars in play meet obstacles; ground of kind 3 is open to all.
  if (!playing || p.computer || ground == 3) ground = 0;

  if (ground != 0) {
    p.target = p.position;
    if (l != 0) leader[l].target = leader[l].position;
  } else {
    if (WalkToTarget(p, speedFactor * avatarSpeed, avatarArrive) && i == currentPlayer)
      targetCross = leaderMode ? leader[l].target : p.target;
    // In the editor the leader played through is moved here; in play its own step moves it.
    if (!playing && l != 0) WalkToTarget(leader[l], avatarSpeed, avatarArrive);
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
}

void ResetMovement() {
  lastWalkTime = -1;
  paceFrames = 0;
  speedFactor = 1;
  triggerText.clear();
  targetCross.reset();
}
