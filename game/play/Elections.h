// SPDX-FileCopyrightText: 2026 The Tessaloom and Cantovar authors
// SPDX-License-Identifier: Zlib
// Elections, pause and victory: the game's status word, the election the current player calls in
// its own town hall, and the HUD texts that report them.
#pragma once
#include <string>

// Seconds of game clock an election lasts.
constexpr float electionDuration = 30;

// The game clock's value when the election under way began.
extern float electionStart;
// The district kind under the current player while it stands at its target in a zone it owns,
// else 0; set by every playing frame, kept while paused or not playing.
extern int standingDistrictKind;

// The zones player p owns.
int ZonesOwned(int p);
// The current player holds strictly more than half of the zones.
bool HasMajority();
// The w key: starts (or restarts) an election when the game is playing, the current player
// stands in a town-hall district of its own and holds the majority.
void CallElection();
// Ends an election whose time is up: victory when the majority is still held, else back to
// normal.
void UpdateElection();
// Pauses or resumes play (not after a victory); resuming ends an election without a result.
// Gauges, timers, locks and the game clock drop the time that passes while paused.
void TogglePause();

// The status line: the text of the status, with the whole seconds left during an election.
std::string StatusText();
// The HUD line of the district the current player stands in.
const std::string& BonusText();

// No election under way, no district under the player.
void ResetElections();
