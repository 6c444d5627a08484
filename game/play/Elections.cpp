// SPDX-FileCopyrightText: 2026 The Tessaloom and Cantovar authors
// SPDX-License-Identifier: Zlib
#include "game/play/Elections.h"

#include "game/play/News.h"
#include "game/world/HudText.h"
#include "game/world/World.h"

float electionStart;
int standingDistrictKind;

int ZonesOwned(int p) {
  int owned = 0;
  for (int z = 1; z <= zoneCount; ++z) owned += zone[z].owner == p;
  return owned;
}

bool HasMajority() { return 2 * ZonesOwned(currentPlayer) > zoneCount; }

void CallElection() {
  if (!playing) return;
  if (!HasMajority()) {
    Tell("Hold " + IntToText(zoneCount / 2 + 1) + " of the " + IntToText(zoneCount) + " zones first: you hold " +
         IntToText(ZonesOwned(currentPlayer)));
    return;
  }
  if (standingDistrictKind != districtTownHall) {
    Tell("Stand in your own town hall");
    return;
  }
  electionStart = gameClock->GetCurrent();
  status = statusElection;
}

void UpdateElection() {
  if (status != statusElection) return;
  if (gameClock->GetCurrent() - electionStart < electionDuration) return;
  status = HasMajority() ? statusVictory : statusRunning;
}

void TogglePause() {
  if (status == statusVictory) return;
  paused = !paused;
  status = paused ? statusPaused : statusRunning;
  // Play does not advance the timers while paused.
  HoldWorldTimers();
  gameClock->Advance(0);
}

std::string StatusText() {
  std::string text = hudText[status];
  if (status == statusElection)
    text += IntToText(TruncateToInt(electionDuration - gameClock->GetCurrent() + electionStart));
  return text;
}

const std::string& BonusText() { return bonusText[standingDistrictKind]; }

void ResetElections() {
  electionStart = 0;
  standingDistrictKind = 0;
}
