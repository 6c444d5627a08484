// SPDX-FileCopyrightText: 2026 The Tessaloom and Cantovar authors
// SPDX-License-Identifier: Zlib
#include "game/play/News.h"

#include <array>
#include <cctype>

#include "engine/core/TLEngine.h"
#include "game/play/Conversion.h"
#include "game/world/SaveLoad.h"
#include "game/world/World.h"

namespace {

std::string message;
float toldAt;

// What the last watch saw: the world it watched (worldsLoaded; -1 for none), owners and status.
int watchedWorld = -1;
std::array<int, zoneCapacity + 1> lastOwner;
int lastStatus;

const std::array<std::string, districtKindLast + 1> zoneKindName = {
    "", "the town hall", "the union quarter", "the school quarter", "the office quarter", "the castle",
    "the business quarter"};

// Who a player is in the news.
std::string Who(int p) { return p == currentPlayer ? "You" : "The " + className[player[p].id]; }

std::string Capitalised(std::string text) {
  if (!text.empty()) text[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(text[0])));
  return text;
}

void Remember() {
  watchedWorld = worldsLoaded;
  for (int z = 1; z <= zoneCount; ++z) lastOwner[z] = zone[z].owner;
  lastStatus = status;
}

// What changed hands since the last watch, joined.
std::string ZoneNews() {
  std::string news;
  for (int z = 1; z <= zoneCount; ++z) {
    int before = lastOwner[z], now = zone[z].owner;
    if (before == now) continue;
    std::string line = now != 0 ? Who(now) + " took " + ZoneName(z) : Who(before) + " lost " + ZoneName(z);
    news += news.empty() ? line : "; " + line;
  }
  return news;
}

std::string StatusNews() {
  if (status == lastStatus) return "";
  if (status == statusElection) return "Election called: hold the majority for 30 seconds";
  if (lastStatus == statusElection && status == statusVictory) return "You won the election";
  if (lastStatus == statusElection && status == statusRunning) return "The election ended without a victory";
  return "";
}

}  // namespace

void Tell(const std::string& text) {
  // Whole-program tests follow the game through its news.
  TLDebugOutput(("[Cantovar] news: " + text).c_str());
  message = text;
  toldAt = gameClock ? gameClock->GetCurrent() : 0;
}

std::string NewsLine() {
  if (message.empty() || !gameClock || gameClock->GetCurrent() - toldAt > newsDuration) return "";
  return message;
}

void WatchForNews() {
  if (watchedWorld != worldsLoaded) {
    Remember();
    return;
  }
  std::string news = ZoneNews(), statusNews = StatusNews();
  if (!statusNews.empty()) news += news.empty() ? statusNews : "; " + statusNews;
  if (!news.empty()) Tell(news);
  Remember();
}

std::string ZoneName(int z) {
  int kind = zone[z].kind;
  if (kind < districtTownHall || kind > districtKindLast) return "zone " + IntToText(z);
  return zoneKindName[kind];
}

std::string ZonePeopleLine(Vector3 at) {
  int z = ZoneAt(at.x, at.z);
  if (z < 1 || z > zoneCount) return "";
  int toWin = 0;
  for (int u = 1; u <= unitCount; ++u) toWin += unit[u].zone == z && unit[u].allegiance != currentPlayer;
  if (toWin == 0) return "";
  return Capitalised(ZoneName(z)) + ": " + IntToText(toWin) + (toWin == 1 ? " person" : " people") + " still to win";
}

void ResetNews() {
  message.clear();
  toldAt = 0;
  watchedWorld = -1;
}
