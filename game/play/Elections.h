// SPDX-FileCopyrightText: 2026 The Tessaloom and Cantovar authors
// SPDX-License-Identifier: Zlib
// Elections, pause and victory: the game's status word, the election the current player calls in
// its own town hall, and the HUD texts that report them.
#pragma once
#include <string>

#include "game/world/Kinds.h"

// Seconds of game clock an election lasts.
constexpr float electionDuration = 30;

// The election under way and the ground under the current player; a fresh value is no election
// and no district.
struct Elections {
  float electionStart = 0;  // the game clock's value when the election under way began
  // The world the election was called in (world.builds): one read from a saved game has no
  // start of its own in this run.
  int electionWorld = 0;
  // What a hold of play (HoldPlay) gives back when it ends: the status, and the game clock's
  // value when play was held.
  int heldStatus = 0;
  float heldAt = 0;
  // The district kind under each player while it stands at its target in a zone it owns, else 0;
  // set by every playing frame, kept while paused or not playing.
  int standingDistrictKind[playerCapacity + 1] = {};
  // The player that called the election under way.
  int caller = 0;
};
extern Elections elections;

// The zones player p owns.
int ZonesOwned(int p);
// Player p holds strictly more than half of the zones.
bool HasMajority(int p);
// What the w key of player p would do now: start an election, or not and why. The w key and the
// HUD's prompt both ask this, so the prompt shows exactly when w works.
struct ElectionAnswer {
  bool starts = false;
  std::string refusal;  // why not, for the news; "" when it starts or while nothing plays
};
ElectionAnswer AskForElection(int p);
// The w key of player p: starts an election when the game plays on (no election under way, not
// won, not paused), p stands in a town-hall district of its own and holds the majority; otherwise
// the news says why not when p is the current player.
void CallElection(int p);
// Ends an election whose time is up: victory when its caller still holds the majority, else back
// to normal. An election that a load brought starts its seconds from its first playing frame, as
// the current player's.
void UpdateElection();
// Pauses or resumes play (not after a victory); resuming ends an election without a result.
// Gauges, timers, locks and the game clock drop the time that passes while paused.
void TogglePause();
// Pauses play for a while (a file name being typed) without ending what goes on: ResumePlay
// gives the status back, and an election its seconds left. Only for a game neither paused nor
// won.
void HoldPlay();
void ResumePlay();

// The status line: "game paused" while the game is paused, else the text of the status, with the
// whole seconds left during an election.
std::string StatusText();
// The HUD line of the district the current player stands in.
const std::string& BonusText();
// The guiding HUD's district line: the bonus of the district, the w prompt only when w would
// start an election.
const std::string& GuidedBonusText();
// The goal line while playing: the zones held of all and the next step, for example
// "Zones 2 / 5 - hold 3 to call an election"; "" when nothing plays.
std::string GoalText();
