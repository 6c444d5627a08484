// SPDX-FileCopyrightText: 2026 The Tessaloom and Cantovar authors
// SPDX-License-Identifier: Zlib
#include "game/play/Elections.h"

#include "game/play/News.h"
#include "game/world/HudText.h"
#include "game/world/Settings.h"
#include "game/world/World.h"

Elections elections;

int ZonesOwned(int p) {
  int owned = 0;
  for (int z = 1; z <= world.zoneCount; ++z) owned += world.zone[z].owner == p;
  return owned;
}

bool HasMajority(int p) { return 2 * ZonesOwned(p) > world.zoneCount; }

namespace {

std::string ZonesNeeded() { return IntToText(world.zoneCount / 2 + 1); }

bool HoldsATownHall() {
  for (int z = 1; z <= world.zoneCount; ++z)
    if (world.zone[z].kind == districtTownHall && world.zone[z].owner == world.currentPlayer) return true;
  return false;
}

bool HasVictoryGate() {
  for (int t = 1; t <= world.triggerCount; ++t)
    if (world.trigger[t].kind == triggerLevelAfterVictory) return true;
  return false;
}

// What w answers in a game going on: the goal line tells it through a pause too.
ElectionAnswer AskInPlay(int p) {
  if (!world.playing) return {};
  if (settings.guideHud) {
    if (world.status == statusElection) return {false, "The election is under way: keep your zones"};
    if (world.status == statusVictory) return {false, "You have won: walk through an open gate"};
  }
  if (!HasMajority(p))
    return {false, "Hold " + ZonesNeeded() + " of the " + IntToText(world.zoneCount) + " zones first: you hold " +
                       IntToText(ZonesOwned(p))};
  if (elections.standingDistrictKind[p] != districtTownHall) return {false, "Stand in your own town hall"};
  return {true, ""};
}

}  // namespace

// An election under way would only start its seconds again, and a new one after a victory would
// close the gates the victory opened: the guiding game refuses both, and w while paused. Without
// it w is taken as it first was.
ElectionAnswer AskForElection(int p) {
  if (world.playing && settings.guideHud && world.paused) return {false, "The game is paused"};
  return AskInPlay(p);
}

void CallElection(int p) {
  ElectionAnswer answer = AskForElection(p);
  if (!answer.starts) {
    if (!answer.refusal.empty() && p == world.currentPlayer) Tell(answer.refusal);
    return;
  }
  elections.caller = p;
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
    elections.caller = world.currentPlayer;
  }
  if (gameClock.GetCurrent() - elections.electionStart < electionDuration) return;
  world.status = HasMajority(elections.caller) ? statusVictory : statusRunning;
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

const std::string& BonusText() { return bonusText[elections.standingDistrictKind[world.currentPlayer]]; }

const std::string& GuidedBonusText() {
  if (elections.standingDistrictKind[world.currentPlayer] == districtTownHall && !AskForElection(world.currentPlayer).starts)
    return bonusText[0];
  return BonusText();
}

std::string GoalText() {
  if (!world.playing) return "";
  std::string zones = "Zones " + IntToText(ZonesOwned(world.currentPlayer)) + " / " + IntToText(world.zoneCount) + " - ";
  if (world.status == statusVictory && !world.paused)
    return zones + (HasVictoryGate() ? "Victory! Walk through the open gate" : "Victory!");
  if (world.status == statusElection && !world.paused) return zones + "keep " + ZonesNeeded() + " until the election ends";
  if (!HasMajority(world.currentPlayer)) return zones + "hold " + ZonesNeeded() + " to call an election";
  if (AskInPlay(world.currentPlayer).starts) return zones + "Majority! Press w to hold the election";
  if (!HoldsATownHall()) return zones + "Majority! Win your town hall, then press w there";
  return zones + "Majority! Go to your town hall and press w";
}
