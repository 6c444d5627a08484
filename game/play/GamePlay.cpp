// SPDX-FileCopyrightText: 2026 The Tessaloom and Cantovar authors
// SPDX-License-Identifier: Zlib
#include "game/play/GamePlay.h"

#include "game/play/ComputerPlayers.h"
#include "game/play/Conversion.h"
#include "game/play/Elections.h"
#include "game/play/Movement.h"
#include "game/play/News.h"
#include "game/sound/Sound.h"
#include "game/world/World.h"

Steps steps;

uint32_t NextStepMilliseconds() {
  uint64_t next = gameTime.steps + 1;
  // Each length is the difference of two truncated running totals, so the lengths always add up to
  // the exact total; 64 bits keep steps times 1000 from overflowing.
  return static_cast<uint32_t>(next * 1000 / stepsPerSecond - uint64_t{gameTime.steps} * 1000 / stepsPerSecond);
}

void PlayStep(uint32_t milliseconds) {
  if (world.paused) return;
  gameTime.steps += 1;
  gameTime.milliseconds += milliseconds;
  gameClock.Advance(1);
  if (world.playing) {
    UpdateComputerPlayers();
    UpdateZoneInfluence();
  }
  MoveAvatars();
  if (world.playing) {
    // Conversion runs after MoveAvatars because that call sets each player's standing flag, which
    // the nearest-converter searches read.
    UpdateLeaders();
    UpdateUnits();
    UpdateElection();
    WatchForNews();
    WatchForSounds();
  }
}

int PlayFor(double seconds, uint32_t lastStep) {
  if (world.paused) {
    // The owed time is dropped, so resuming does not replay the paused time at once.
    steps.tick.Drop();
    return 0;
  }
  steps.tick.Add(seconds);
  int played = 0;
  // Pausing is checked again before each step, so a step that pauses play ends the loop.
  while (gameTime.steps < lastStep && !world.paused && steps.tick.Take()) {
    PlayStep();
    ++played;
  }
  return played;
}
