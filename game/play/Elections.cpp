// SPDX-FileCopyrightText: 2026 The Tessaloom and Cantovar authors
// SPDX-License-Identifier: Zlib
#include "game/play/Elections.h"

#include "game/play/News.h"
#include "game/world/HudText.h"
#include "game/world/World.h"

Elections elections;

int ZonesOwned(int p) {
  int owned = 0;
  for (int z = 1; z <= world.zoneCount; ++z) owned += world.zone[z].owner == p;
  return owned;
}

bool HasMajority() { return 2 * ZonesOwned(world.currentPlayer) > world.zoneCount; }

void CallElection() {
  if (!world.playing) return;
  if (!HasMajority()) {
    Tell("Hold " + IntToText(world.zoneCount / 2 + 1) + " of the " + IntToText(world.zoneCount) + " zones first: you hold " +
         IntToText(ZonesOwned(world.currentPlayer)));
    return;
  }
  if (elections.standingDistrictKind != districtTownHall) {
    Tell("Stand in your own town hall");
    return;
  }
  elections.electionStart = gameClock.GetCurrent();
  elections.electionWorld = world.builds;
  world.status = statusElection;
}

void UpdateElection() {
  if (world.status != statusElection) return;
  // A saved game keeps that an election was under way, not since when: it starts again.
  if (elections.electionWorld != world.builds) {
    elections.electionStart = gameClock.GetCurrent();
    elections.electionWorld = world.builds;
  }
  if (gameClock.GetCurrent() - elections.electionStart < electionDuration) return;
  world.status = HasMajority() ? statusVictory : statusRunning;
}

void TogglePause() {
  if (world.status == statusVictory) return;
  world.paused = !world.paused;
  world.status = world.paused ? statusPaused : statusRunning;
  // Play does not advance the timers while paused.
  HoldWorldTimers();
  gameClock.Advance(0);
}

void HoldPlay() {
  elections.heldStatus = world.status;
  elections.heldAt = gameClock.GetCurrent();
  TogglePause();
}

void ResumePlay() {
  TogglePause();
  world.status = elections.heldStatus;
  elections.electionStart += gameClock.GetCurrent() - elections.heldAt;
}

std::string StatusText() {
  // w while paused may start an election that the next resume ends: the line tells the pause.
  if (world.paused) return hudText[statusPaused];
  std::string text = hudText[world.status];
  if (world.status == statusElection)
    text += IntToText(TruncateToInt(electionDuration - gameClock.GetCurrent() + elections.electionStart));
  return text;
}

const std::string& BonusText() { return bonusText[elections.standingDistrictKind]; }
