// SPDX-FileCopyrightText: 2026 The Tessaloom and Cantovar authors
// SPDX-License-Identifier: Zlib
#include "game/play/GamePlay.h"

#include "game/play/ComputerPlayers.h"
#include "game/play/Conversion.h"
#include "game/play/Elections.h"
#include "game/play/Movement.h"
#include "game/play/News.h"
#include "game/world/World.h"

void PlayFrame() {
  if (paused) return;
  if (playing) {
    UpdateComputerPlayers();
    UpdateZoneInfluence();
  }
  MoveAvatars();
  if (playing) {
    UpdateLeaders();
    UpdateUnits();
    UpdateElection();
    WatchForNews();
  }
}
