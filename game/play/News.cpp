// SPDX-FileCopyrightText: 2026 The Tessaloom and Cantovar authors
// SPDX-License-Identifier: Zlib
#include "game/play/News.h"

#include <array>
#include <cctype>

#include "engine/core/TLEngine.h"
#include "game/play/Conversion.h"
#include "game/world/World.h"

News news;

namespace {

const std::array<std::string, districtKindLast + 1> zoneKindName = {
    "", "the town hall", "the union quarter", "the school quarter", "the office quarter", "the castle",
    "the business quarter"};

// Who a player is in the news.
std::string Who(int p) { return p == world.currentPlayer ? "You" : "The " + className[world.player[p].id]; }

std::string Capitalised(std::string text) {
  if (!text.empty()) text[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(text[0])));
  return text;
}

void Remember() {
  news.watchedWorld = world.builds;
  for (int z = 1; z <= world.zoneCount; ++z) news.lastOwner[z] = world.zone[z].owner;
  news.lastStatus = world.status;
}

// What changed hands since the last watch, joined.
std::string ZoneNews() {
  std::string told;
  for (int z = 1; z <= world.zoneCount; ++z) {
    int before = news.lastOwner[z], now = world.zone[z].owner;
    if (before == now) continue;
    std::string line = now != 0 ? Who(now) + " took " + ZoneName(z) : Who(before) + " lost " + ZoneName(z);
    told += told.empty() ? line : "; " + line;
  }
  return told;
}

std::string StatusNews() {
  if (world.status == news.lastStatus) return "";
  if (world.status == statusElection) return "Election called: hold the majority for 30 seconds";
  if (news.lastStatus == statusElection && world.status == statusVictory) return "You won the election";
  if (news.lastStatus == statusElection && world.status == statusRunning) return "The election ended without a victory";
  return "";
}

}  // namespace

void Tell(const std::string& text) {
  // Whole-program tests follow the game through its news.
  TLDebugOutput(("[Cantovar] news: " + text).c_str());
  news.message = text;
  news.toldAt = gameClock.GetCurrent();
  news.toldInWorld = world.builds;
}

std::string NewsLine() {
  if (news.message.empty() || news.toldInWorld != world.builds || gameClock.GetCurrent() - news.toldAt > newsDuration)
    return "";
  return news.message;
}

void WatchForNews() {
  if (news.watchedWorld != world.builds) {
    Remember();
    return;
  }
  std::string news = ZoneNews(), statusNews = StatusNews();
  if (!statusNews.empty()) news += news.empty() ? statusNews : "; " + statusNews;
  if (!news.empty()) Tell(news);
  Remember();
}

std::string ZoneName(int z) {
  int kind = world.zone[z].kind;
  if (kind < districtTownHall || kind > districtKindLast) return "zone " + IntToText(z);
  return zoneKindName[kind];
}

std::string ZonePeopleLine(Vector3 at) {
  int z = ZoneAt(at.x, at.z);
  if (z < 1 || z > world.zoneCount) return "";
  int toWin = 0;
  for (int u = 1; u <= world.unitCount; ++u) toWin += world.unit[u].zone == z && world.unit[u].allegiance != world.currentPlayer;
  if (toWin == 0) return "";
  return Capitalised(ZoneName(z)) + ": " + IntToText(toWin) + (toWin == 1 ? " person" : " people") + " still to win";
}
