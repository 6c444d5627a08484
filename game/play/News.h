// SPDX-FileCopyrightText: 2026 The Tessaloom and Cantovar authors
// SPDX-License-Identifier: Zlib
// The message line: short news of what happens in play (a zone taken or lost, an election called
// or ended, an order refused, a game saved), each shown for the seconds it takes to read, one
// after the other; the last ones told can be shown again. And the line that tells how many people
// of the zone the current figure stands in are still to be won.
#pragma once
#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "game/world/World.h"

// Seconds of game clock a message stays on the line: 2 and 0.06 a character, the time to read it.
// With the setting ReadableMessages off, every message stays 4 seconds and the next one told
// takes its place at once.
constexpr float newsReadingStart = 2, newsReadingPerCharacter = 0.06f, newsDuration = 4;
// Messages told while the line is taken wait for it, at most this many: beyond, the one that
// has waited longest is dropped, so that what the line shows is never long out of date.
constexpr size_t newsWaitingCapacity = 4;
// How many of the last messages told can be shown again.
constexpr size_t newsRecalled = 5;

// Characters each string of the news has room for from the start, so that news told all game
// long takes no more memory (a longer text still fits, in more).
constexpr size_t newsTextRoom = 256;

// An empty text with room for newsTextRoom characters.
inline std::string RoomyText() {
  std::string text;
  text.reserve(newsTextRoom);
  return text;
}

// The last texts added, at most n, the first added first, in strings kept from one text to the
// next.
template <size_t n>
struct TextList {
  std::array<std::string, n> texts;
  size_t count = 0;

  TextList() {
    for (std::string& text : texts) text = RoomyText();
  }

  bool Empty() const { return count == 0; }
  const std::string& First() const { return texts[0]; }
  const std::string& Last() const { return texts[count - 1]; }
  // Adds a text after the others; when the list is full the first goes to make room.
  void Add(const std::string& text) {
    if (count == n) DropFirst();
    texts[count++] = text;
  }
  void DropFirst() {
    std::rotate(texts.begin(), texts.begin() + 1, texts.begin() + static_cast<std::ptrdiff_t>(count));
    --count;
  }
  std::vector<std::string> All() const { return {texts.begin(), texts.begin() + static_cast<std::ptrdiff_t>(count)}; }
};

// What was told in one world (one build, reset or load): a fresh value tells nothing.
struct Told {
  int world = 0;  // world.builds when it was told
  std::string message = RoomyText();  // on the line since shownAt, until its time is over
  float shownAt = 0;
  TextList<newsWaitingCapacity> waiting;  // told while the line was taken, the first told first
  TextList<newsRecalled> recent;          // the last messages told, the oldest first
  bool recalled = false;  // the recent messages are shown instead of the line until recallEnds
  float recallEnds = 0;
};

// The message line and what the last watch saw; a fresh value is no message and nothing watched.
struct News {
  Told told;
  int watchedWorld = -1;  // the world the last watch saw (world.builds; -1 for none)
  std::array<int, zoneCapacity + 1> lastOwner = {};  // and its zones' owners and status
  int lastStatus = 0;
};
extern News news;

// Seconds of game clock a message stays on the line.
float NewsDuration(const std::string& text);
// Puts a text on the message line: at once when the line is free, else after the messages told
// before it (with ReadableMessages off, at once in place of the one shown). A text the same as
// the last one told is not told twice: shown now, it starts its time again. Every text told is
// written to the debug output.
void Tell(const std::string& text);
// The text on the message line now: "" once every message told has had its time, or once the
// world was built or reset (a load too) after they were told.
std::string NewsLine();
// Shows the last messages told again, in place of the line, for the time it takes to read them;
// shown, hides them.
void RecallNews();
// The texts the message line shows now, one box each: the recalled messages ("No news yet" when
// there are none), or the line's message, or nothing.
std::vector<std::string> NewsShown();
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
