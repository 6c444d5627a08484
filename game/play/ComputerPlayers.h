// SPDX-FileCopyrightText: 2026 The Tessaloom and Cantovar authors
// SPDX-License-Identifier: Zlib
// The computer players, which choose people to win over, walk next to them and stand there while
// they convert.
#pragma once
#include <string>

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

enum TargetKind { targetUnit = 1, targetLeader = 2 };

// How hard the computer players play (the game setting Difficulty). Classic plays the game's own
// rules; normal and easy leave a newcomer time to learn the keys and room to win; hard is classic
// with computer players that win people over faster than the rules give them and go to break the
// majority of a rival.
struct Difficulty {
  float rest;        // seconds a computer player rests after a won target (its thinkDelay)
  float startDelay;  // seconds it waits after a level is loaded before it chooses a first target
  float reach;       // farthest squared distance of a person it chooses
  float strength;    // times the conversion rates of the computer players and their leaders
  bool breaks;       // a computer player goes for the zones of a rival that holds a majority
};
extern Difficulty difficulty;
// Sets the difficulty by name: "easy", "normal", "hard" or "classic" (any letter case); false,
// and nothing changed, for any other name.
bool SetDifficulty(const std::string& name);
// What the difficulty multiplies player p's conversion rates by (1 for a human player).
float ConversionStrength(int p);

// How much player p wants to win unit or leader `index` (kind 1 or 2), at squared distance
// `distance` from it, whose nearest other player is at squared distance `rivalDistance`; 0 or
// less: not worth it.
float ScoreTarget(int kind, int p, int index, float distance, float rivalDistance);
// Normal difficulty, no level started yet (as at program start, before the settings are read).
void ResetComputerPlayers();
// Every computer-driven player chooses a target when it is free, walks to it and keeps it while
// it converts it. The first call after a level load starts the level: the players take the
// difficulty's rest, and the computer ones wait its start delay.
void UpdateComputerPlayers();
