// SPDX-FileCopyrightText: 2026 The Tessaloom and Cantovar authors
// SPDX-License-Identifier: Zlib
// Walking: the players' avatars (their own figures, or in leader mode the leaders they play
// through), the units on their routes or idling round their home, the leaders on their routes or
// their side's orders, and the trigger under the current player's figure.
#pragma once
#include <optional>
#include <string>
#include <vector>

#include "game/world/World.h"

constexpr float avatarSpeed = 6;        // map units per second of an avatar or committed leader
constexpr float avatarArrive = 0.02f;   // squared distance under which an avatar is at its target
constexpr float figureArrive = 0.01f;   // the same for units and leaders
// The pace of units and route-walking leaders is given per pace frame, a sixtieth of a second of
// game clock, whatever the frame rate: a frame walks as many pace frames as it lasted.
constexpr float paceFrame = 1.0f / 60;
// A frame counts for at most this many seconds (a pause, a load or a hitch does not make people
// jump).
constexpr float longestStep = 0.1f;
constexpr float unitStep = 0.005f;      // map units a unit walks per pace frame
// Map units a leader walking its route covers per pace frame: the units' pace, far below the
// width of the arrival circle (0.2), so a leader walking straight at its waypoint always lands
// inside it.
constexpr float leaderRouteStep = unitStep;
constexpr float wanderRadius = 0.5f;    // half side of the square where a type 1 unit idles
constexpr float idleWaitMax = 10;       // an idling unit waits randomShare(idleWaitMax) seconds
constexpr float waypointWait[] = {0, 10, 60};  // seconds of wait at a waypoint, by its kind

// The rest of the way a figure follows: the point it walks to now, and the points after it, the
// next one last. A figure whose target is no longer `now` (a load, a stop) has left its way.
struct Way {
  Vector3 now;
  // Room for the turns of any way on the shipped levels, taken at once so that play does not
  // grow the heap as ever longer ways are found.
  std::vector<Vector3> rest = ReservedTurns();

  static std::vector<Vector3> ReservedTurns();
};

// The walking of the run; a fresh value is the state at program start: speed 1, no trigger text,
// no cross, no frame measured yet, no way to follow.
struct Movement {
  // 1 at start; 2 for the rest of the run once an avatar has walked towards ground of kind 1.
  float speedFactor = 1;
  // The text of the trigger under the current player's figure, "" when none.
  std::string triggerText;
  // Where the figure the current player acts through walked to in the last movement step; none
  // when it stood or was blocked. The map drawing marks it with a cross.
  std::optional<Vector3> targetCross;
  // The current player's last walk order was to a point no way leads to: its figure walks to the
  // nearest point it can reach, and the HUD says so until the next order.
  bool orderFellShort = false;

  // The game clock at the last frame's walk (negative before the first), and how many pace
  // frames this frame's walk lasts.
  float lastWalkTime = -1;
  float paceFrames = 0;
  Way playerWay[playerCapacity + 1];
  Way leaderWay[leaderCapacity + 1];
};
extern Movement movement;


// Sends a figure (a player's own, or a leader) to a point: along the shortest way round the
// ground it cannot cross, or straight where its orders do not go round (see FindsPath). Returns
// false when no way leads there (a point on a building, say) and the figure goes to the point it
// can reach nearest to it in straight-line distance instead.
bool SendTo(Player& p, Vector3 to);
bool SendTo(Leader& l, Vector3 to);
// Calls visit with the figure player p acts through: its leader in leader mode, else its avatar.
template <class Visit>
void VisitFigure(int p, Visit visit) {
  if (world.playerLeaderFlag[p] != 0)
    visit(world.leader[world.playerLeader[p]]);
  else
    visit(world.player[p]);
}
// Where the way a player's own figure was last sent along ends.
Vector3 WayEnd(const Player& p);
// Stops a player's own figure where it stands, off its way.
void Halt(Player& p);

// Whether a human's figure can stand at a point: no building and no ground that stops walkers.
bool CanStand(Vector3 at);

// A gate is a trigger that loads a level: a door, or a door opened by victory.
bool IsGate(const Trigger& t);
// A gate lets the current player's own figure through: while playing, always for a door, after
// the victory for a door opened by victory; never in a game played together, which ends on its
// level.
bool GateOpen(const Trigger& t);

// Moves every player's figure, blocks human avatars at ground they cannot cross, sets
// targetCross and fires the trigger under the current player's figure. Also runs in the editor.
// The first walk of a frame: it measures how long the frame's steps are.
void MoveAvatars();
// The walking step of a unit, or of a leader, that was not converted this frame: as many pace
// frames as the frame lasted, never past the target.
void MoveUnit(Unit& u);
void MoveLeader(Leader& l);

// Steps player p to the next leader it has fully converted, in index order, and after the last
// one back to its own figure; the news tells the current player when it has won none.
void SwitchFigure(int p);
