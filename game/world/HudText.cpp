// SPDX-FileCopyrightText: 2026 The Tessaloom and Cantovar authors
// SPDX-License-Identifier: Zlib
#include "game/world/HudText.h"

#include "game/world/World.h"

const std::array<std::string, 4> hudText = {"", "Election in : ", "game paused", "VICTORY !"};
// Indexed by DistrictKind: the town hall (1) holds the election hint, and from the union (2) to
// the council (6) each kind k names the bonus over class k - 1, workers to chairmen.
const std::array<std::string, 7> bonusText = {
    "",
    "Press w to hold an election",
    "You have a 50% bonus over workers",
    "You have a 50% bonus over teachers",
    "You have a 50% bonus over employees",
    "You have a 50% bonus over nobles",
    "You have a 50% bonus over chairmen"};

Hud hud;

void UpdatePlayingAsText() {
  const Player& p = world.player[world.currentPlayer];
  hud.playingAsText = "Playing as " + className[p.id];
  if (p.computer) hud.playingAsText += " (ia)";
}

std::string LeaderText() {
  int l = world.playerLeader[world.currentPlayer];
  // A flag of 0, or a leader index outside 1..leaderCount, such as one left over from a larger
  // table, gives no line.
  if (world.playerLeaderFlag[world.currentPlayer] == 0 || l < 1 || l > world.leaderCount) return "";
  return "Acting through your " + className[world.leader[l].socialClass] + " leader: switch figure to go back";
}
