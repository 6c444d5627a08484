// SPDX-FileCopyrightText: 2026 The Tessaloom and Cantovar authors
// SPDX-License-Identifier: Zlib
#include "game/play/News.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>

#include "engine/core/TLEngine.h"
#include "game/play/Conversion.h"
#include "game/world/Settings.h"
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

float ReadingTime(size_t characters) { return newsReadingStart + newsReadingPerCharacter * static_cast<float>(characters); }

// What was told in an earlier world is over: a level loaded, the world built or reset.
void ForgetEarlierWorld() {
  if (news.told.world != world.builds) news.told = {.world = world.builds};
}

// Takes the messages whose time is over off the line, each waiting one following the one before
// it as soon as that one's time is over: the line is the same whenever it is looked at.
void PassTime(float now) {
  Told& told = news.told;
  while (!told.message.empty() && now - told.shownAt > NewsDuration(told.message)) {
    if (told.waiting.Empty()) {
      told.message.clear();
      break;
    }
    told.shownAt += NewsDuration(told.message);
    told.message = told.waiting.First();
    told.waiting.DropFirst();
  }
}

bool Recalled(float now) { return news.told.recalled && now <= news.told.recallEnds; }

}  // namespace

float NewsDuration(const std::string& text) {
  if (!settings.readableMessages) return newsDuration;
  return ReadingTime(text.size());
}

void Tell(const std::string& text) {
  // Whole-program tests follow the game through its news.
  TLDebugOutput(("[Cantovar] news: " + text).c_str());
  ForgetEarlierWorld();
  Told& told = news.told;
  float now = gameClock.GetCurrent();
  PassTime(now);
  const std::string& last = told.waiting.Empty() ? told.message : told.waiting.Last();
  if (text == last) {
    if (told.waiting.Empty()) told.shownAt = now;
    return;
  }
  if (told.message.empty() || !settings.readableMessages) {
    told.message = text;
    told.shownAt = now;
    told.waiting.count = 0;
  } else {
    told.waiting.Add(text);
  }
  told.recent.Add(text);
}

std::string NewsLine() {
  if (news.told.world != world.builds) return "";
  PassTime(gameClock.GetCurrent());
  return news.told.message;
}

void RecallNews() {
  ForgetEarlierWorld();
  Told& told = news.told;
  float now = gameClock.GetCurrent();
  if (Recalled(now)) {
    told.recalled = false;
    return;
  }
  size_t characters = 0;
  for (size_t i = 0; i < told.recent.count; ++i) characters += told.recent.texts[i].size();
  told.recalled = true;
  told.recallEnds = now + ReadingTime(characters);
}

std::vector<std::string> NewsShown() {
  if (news.told.world == world.builds && Recalled(gameClock.GetCurrent())) {
    if (news.told.recent.Empty()) return {"No news yet"};
    return news.told.recent.All();
  }
  std::string line = NewsLine();
  if (line.empty()) return {};
  return {line};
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

namespace {

// The box of the districts of zone z; of every district for z = 0.
MapBox DistrictsOf(int z) {
  MapBox extent;
  for (int d = 1; d <= world.districtCount; ++d)
    if (z == 0 || world.district[d].zone == z) extent.Add(world.district[d]);
  return extent;
}

// An ordinary zone by where its middle lies from the middle of the level's districts, north
// being +z and east +x: "the north-west quarter", or "the central quarter" near the middle.
std::string QuarterName(int z) {
  static const std::array<std::string, 8> towards = {"east", "north-east", "north", "north-west",
                                                     "west", "south-west", "south", "south-east"};
  MapBox level = DistrictsOf(0), zone = DistrictsOf(z);
  auto offset = [](float zoneLow, float zoneHigh, float low, float high) {
    return ((zoneLow + zoneHigh) - (low + high)) / std::max(high - low, 1.0f);  // -1 .. 1
  };
  float east = offset(zone.x0, zone.x1, level.x0, level.x1), north = offset(zone.z0, zone.z1, level.z0, level.z1);
  if (std::max(std::fabs(east), std::fabs(north)) < 0.3f) return "the central quarter";
  int eighth = static_cast<int>(std::lround(std::atan2(north, east) / (3.14159265f / 4)));
  return "the " + towards[static_cast<size_t>((eighth + 8) % 8)] + " quarter";
}

// A public building's zone is named by its kind.
bool NamedByKind(int z) { return world.zone[z].kind >= districtTownHall && world.zone[z].kind <= districtKindLast; }

// A zone's name before names that two zones share are told apart.
std::string PlainZoneName(int z) { return NamedByKind(z) ? zoneKindName[world.zone[z].kind] : QuarterName(z); }

}  // namespace

std::string ZoneName(int z) {
  if (z < 1 || z > world.zoneCount) return "zone " + IntToText(z);
  if (!settings.guideHud) return NamedByKind(z) ? zoneKindName[world.zone[z].kind] : "zone " + IntToText(z);
  // Zones that share a name are numbered in the order of their zones.
  std::string name = PlainZoneName(z);
  int sharing = 0, rank = 0;
  for (int other = 1; other <= world.zoneCount; ++other) {
    if (PlainZoneName(other) != name) continue;
    ++sharing;
    if (other <= z) ++rank;
  }
  return sharing > 1 ? name + " " + IntToText(rank) : name;
}

namespace {

int PeopleToWin(int z) {
  int toWin = 0;
  for (int u = 1; u <= world.unitCount; ++u) toWin += world.unit[u].zone == z && world.unit[u].allegiance != world.currentPlayer;
  return toWin;
}

std::string PeopleText(int count) { return IntToText(count) + (count == 1 ? " person" : " people") + " still to win"; }

}  // namespace

std::string ZonePeopleLine(Vector3 at) {
  int z = ZoneAt(at.x, at.z);
  if (z < 1 || z > world.zoneCount) return "";
  int toWin = PeopleToWin(z);
  if (toWin == 0) return "";
  return Capitalised(ZoneName(z)) + ": " + PeopleText(toWin);
}

std::string ZoneLine(Vector3 at) {
  int z = ZoneAt(at.x, at.z);
  if (z < 1 || z > world.zoneCount) return "";
  std::string line = Capitalised(ZoneName(z)) + ": ";
  int owner = world.zone[z].owner;
  if (owner == 0) {
    int toWin = PeopleToWin(z);
    return line + (toWin == 0 ? "nobody's" : PeopleText(toWin));
  }
  line += owner == world.currentPlayer ? "yours" : "the " + className[world.player[owner].id] + "'s";
  if (int seconds = ProtectionSeconds(z); seconds > 0) return line + ", protected for " + IntToText(seconds) + " s";
  if (owner == world.currentPlayer) return line + ", not protected";
  return line + ": " + PeopleText(PeopleToWin(z));
}

int ProtectionSeconds(int z) { return static_cast<int>(std::ceil(ZoneLock(z))); }
