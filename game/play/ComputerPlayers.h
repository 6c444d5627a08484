// SPDX-FileCopyrightText: 2026 The Tessaloom and Cantovar authors
// SPDX-License-Identifier: Zlib
// The computer players, which choose people to win over, walk next to them and stand there while
// they convert.
#pragma once
#include <optional>

#include "game/world/World.h"

constexpr int aiSearchDistance = 9801;   // farthest squared distance of a candidate, at hard
constexpr int aiCrowdDistance = 4;       // a candidate this near another player is left alone
constexpr float scoreKindWeight = 0.5f;  // times the kind (unit 1, leader 2)
constexpr float scoreClassWeight = 0.5f; // closeness of the classes
constexpr float scoreNearWeight = 5;     // nearness of the candidate
constexpr float scoreRivalWeight = -2;   // nearness of the nearest rival
constexpr float scoreGaugeWeight = 1;    // a foreign gauge that is nearly empty
constexpr float scoreShareWeight = 5;    // the player's share of the unit's zone
constexpr float scoreBuildingWeight = 0.05f;  // the district kind of the unit's zone
constexpr float scoreLockWeight = 0.3f;  // a weak lock on the unit's zone
constexpr float thinkDelayDefault = 5;   // seconds a computer player rests after a won target
// A person no way leads near enough to win over is left out of a computer player's choices until
// it stands farther than this from where it stood then (a map unit: about a cell, enough to
// change the ground round it).
constexpr float leftOutMove = 1;

enum TargetKind { targetUnit = 1, targetLeader = 2 };

// What each difficulty (the game setting Difficulty) makes of the computer players. Classic plays
// the game's own rules; normal and easy leave a newcomer time to learn the keys and room to win;
// hard is classic with computer players that win people over faster than the rules give them and
// go to break the majority of a rival.
struct DifficultyRules {
  float rest;        // seconds a computer player rests after a won target (its thinkDelay)
  float startDelay;  // seconds it waits after a level is loaded before it chooses a first target
  // Up to this many seconds more of that wait, drawn from the game's chance for each computer
  // player, so that a seed changes when it starts and so whom it chooses first.
  float startSpread;
  float reach;       // farthest squared distance of a person it chooses
  float strength;    // times the conversion rates of the computer players and their leaders
  bool breaks;       // a computer player goes for the zones of a rival that holds a majority
  // The game's own rules: the rest counts from the last choice, so the time the conversion took
  // comes off it; otherwise it starts whole at the win.
  bool restFromChoice;
  // The game's own rules: a computer player walks straight at its point, through what stops the
  // humans (nothing stops it), unless the setting FindPath says otherwise.
  bool walksStraight;
};
// Where a person stood when a computer player found no way near enough to it; none while the
// person is one of its candidates.
using LeftOut = std::optional<Vector3>;
// The level the computer players last started on (worldsLoaded; -1 for none yet, as at start),
// and the people each of them leaves out on it.
struct ComputerPlayers {
  int startedWorld = -1;
  LeftOut unitLeftOut[playerCapacity + 1][unitCapacity + 1];
  LeftOut leaderLeftOut[playerCapacity + 1][leaderCapacity + 1];
};
extern ComputerPlayers computerPlayers;
// The rules of the difficulty played, settings.difficulty.
const DifficultyRules& CurrentRules();
// What the difficulty multiplies player p's conversion rates by (1 for a human player).
float ConversionStrength(int p);
// Whether the walk orders of a computer player (or of a human) go round buildings and ground
// that stops walkers: the setting FindPath when it is set; unset, a human's do, and a computer
// player's unless the difficulty walks it straight.
bool FindsPath(bool computer);

// How much player p wants to win unit or leader `index` (kind 1 or 2), at squared distance
// `distance` from it, whose nearest other player is at squared distance `rivalDistance`; 0 or
// less: not worth it.
float ScoreTarget(int kind, int p, int index, float distance, float rivalDistance);

// Every computer-driven player chooses a target when it is free, walks to it and keeps it while
// it converts it; a target no way leads near enough to is left out and another chosen the next
// frame. The first call after a level load starts the level: the players take the difficulty's
// rest, the computer ones wait its start delay, and none leaves anyone out.
void UpdateComputerPlayers();
