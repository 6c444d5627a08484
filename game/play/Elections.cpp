#include "game/play/Elections.h"

#include "game/world/HudText.h"
#include "game/world/World.h"

float electionStart;
int standingDistrictKind;

bool HasMajority() {
  int owned = 0;
  for (int z = 1; z <= zoneCount; ++z)
    if (zone[z].owner == currentPlayer) ++owned;
  return 2 * owned > zoneCount;
}

void CallElection() {
  if (standingDistrictKind != districtTownHall || !playing) return;
  if (!HasMajority()) return;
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
