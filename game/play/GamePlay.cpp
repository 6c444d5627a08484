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
    UpdateLeaders();
    UpdateUnits();
    UpdateElection();
    WatchForNews();
    WatchForSounds();
  }
}

int PlayFor(double seconds, uint32_t lastStep) {
  constexpr double step = 1.0 / stepsPerSecond;
  if (world.paused) {
    steps.owedSeconds = 0;
    return 0;
  }
  steps.owedSeconds += seconds;
  int played = 0;
  while (steps.owedSeconds >= step && played < maxStepsPerFrame && gameTime.steps < lastStep && !world.paused) {
    steps.owedSeconds -= step;
    PlayStep();
    ++played;
  }
  if (played == maxStepsPerFrame) steps.owedSeconds = 0;
  return played;
}
