// SPDX-FileCopyrightText: 2026 The Tessaloom and Cantovar authors
// SPDX-License-Identifier: Zlib
// Level files.
//
// A level is one line of fields, each followed by ";". An editor level holds what the editor
// places; a complete level (a saved game) starts with the field "complete" and adds the state of
// play. After the optional "complete" come sections, each a keyword, a count and that many
// records, in this order when written (read in any order): "building", "waypoint", "leader",
// "unit", "player", "district", "ground", "trigger", and in a complete level "zone", "current"
// and "status". Positions of waypoints, leaders, units and players are written times ten, other
// floats as they are, all truncated towards zero. Where level files live and how one replaces the
// world is the business of the save and load room (SaveLoad.h).
#pragma once
#include <string>

#include "game/world/TextFile.h"

// The texts of the level reader and writer; empty at start.
struct LevelTexts {
  std::string fileText;   // the text last read by ReadTextFile
  std::string levelText;  // the text last made by FormatLevel
  FieldTable levelFields;  // fileText split by SplitFields
};
extern LevelTexts level;

// Sets fileText to the whole file (see ReadText).
void ReadTextFile(const std::string& path);
// Splits fileText into the level reader's field table (see FieldTable::Split).
int SplitFields();
// A cell of the level reader's field table; "" beyond what was stored.
const std::string& Field(int line, int field);

// Reads the level in line 1 of the field table into the world tables (replacing counts and
// records), rebuilds the HUD label and, for a complete level, the map grids. Keywords are looked
// for at field positions 1..3417 only. Counts beyond a table's capacity keep the first records
// and drop the others; indices out of their table's range read as 0. True for a complete level.
bool ParseLevel();
// Writes the world tables into levelText, in complete form (a saved game) or editor form.
void FormatLevel(bool complete);

// Reads the file at path into the world tables: ReadTextFile, SplitFields, ParseLevel. True for a
// complete level.
bool ReadLevel(const std::string& path);
// Writes the world tables to the file at path, in complete or editor form: FormatLevel,
// WriteTextFile (whose error it returns).
std::error_code WriteLevel(const std::string& path, bool complete);
