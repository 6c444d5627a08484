// SPDX-FileCopyrightText: 2026 The Tessaloom and Cantovar authors
// SPDX-License-Identifier: Zlib
// The message line: short news of what happens in play (a zone taken or lost, an election called
// or ended, an order refused), each shown for a few seconds of game time; and the line that tells
// how many people of the zone the current figure stands in are still to be won.
#pragma once
#include <array>
#include <string>

#include "game/world/World.h"

// Seconds of game clock a message stays on the line.
constexpr float newsDuration = 4;

// The message line and what the last watch saw; a fresh value is no message and nothing watched.
struct News {
  std::string message;
  float toldAt = 0;
  int toldInWorld = 0;    // the world the message was told in (world.builds)
  int watchedWorld = -1;  // the world the last watch saw (world.builds; -1 for none)
  std::array<int, zoneCapacity + 1> lastOwner = {};  // and its zones' owners and status
  int lastStatus = 0;
};
extern News news;

// Puts a text on the message line from now.
void Tell(const std::string& text);
// The text on the message line now: "" once its time is over, or once the world was built or
// reset (a load too) after it was told.
std::string NewsLine();
// Compares the zones' owners and the status with those of the last call and tells what changed;
// after the world was built or reset (a load too) it starts afresh and tells nothing.
void WatchForNews();

// A zone as the news and the HUD name it: a public building's zone by its kind ("the town hall",
// "the school quarter"...), an ordinary one by where it lies on the level ("the north-west
// quarter", "the central quarter"), and a number after names that several zones share ("the east
// quarter 2"). Without the guiding HUD an ordinary zone is "zone 3".
std::string ZoneName(int z);
// "The school quarter: 3 people still to win" for the zone at a point (where the current figure
// stands); "" outside every zone or when every one of its people is won.
std::string ZonePeopleLine(Vector3 at);
// The guiding HUD's line of the zone at a point: its name, whose it is, and its protection or the
// people still to win ("The east quarter: yours, protected for 20 s", "The town hall: 3 people
// still to win"); "" outside every zone.
std::string ZoneLine(Vector3 at);
// A zone's protection in whole seconds, rounded up: 0 once it has none.
int ProtectionSeconds(int z);
