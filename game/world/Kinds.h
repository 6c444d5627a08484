// SPDX-FileCopyrightText: 2026 The Tessaloom and Cantovar authors
// SPDX-License-Identifier: Zlib
// What the world is made of, without the world itself: the tables' capacities, the kinds of
// things and their names, and the build-time switch between the game and the editor. What only
// needs these includes this header, so that a change to a record of the world does not rebuild it.
#pragma once
#include <array>
#include <string>

// Capacities: the number of usable slots of each table.
constexpr int buildingCapacity = 100;
constexpr int waypointCapacity = 200;
constexpr int leaderCapacity = 100;
constexpr int unitCapacity = 200;
constexpr int playerCapacity = 5;
constexpr int districtCapacity = 100;
constexpr int groundCapacity = 100;
constexpr int triggerCapacity = 20;
constexpr int zoneCapacity = 20;

// Enumerations. Social classes and player colours run 1..5, 0 meaning none (neutral).
enum SocialClass { classNone, classWorker, classTeacher, classEmployee, classNoble, classChairman };
constexpr int classLast = classChairman;
enum PlayerColour { colourNeutral, colourBlue, colourRed, colourGreen, colourViolet, colourYellow };
constexpr int colourLast = colourYellow;
enum DistrictKind {
  districtOrdinary, districtTownHall, districtUnion, districtRectorat, districtCE, districtCastle,
  districtCouncil
};
constexpr int districtKindLast = districtCouncil;
enum TriggerKind { triggerMessage = 1, triggerLevelChange = 2, triggerLevelAfterVictory = 3 };
constexpr int triggerKindLast = triggerLevelAfterVictory;
constexpr int groundKindLast = 3;
constexpr int waypointKindLast = 2;
enum Status { statusRunning, statusElection, statusPaused, statusVictory };
constexpr int statusLast = statusVictory;

// Static texts, index 0 always empty.
extern const std::array<std::string, 6> className;
extern const std::array<std::string, 7> districtKindName;
// 1..5 the plain figure stems in class order; 5 * colour + class the stem in that colour.
extern const std::array<std::string, 31> imageStem;
extern const std::array<std::string, 4> triggerIcon;

// Build-time switch: true in Cantovar (start in the game with "current.txt", every level loaded
// is saved as the start level), false in CantovarEditor (start in the editor, empty world).
// Each program defines it in a source file of its own.
extern const bool startInGame;
