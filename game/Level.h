// Level files and the small text-file helpers they share with the menu tables.
//
// A level is one line of fields, each followed by ";". An editor level holds what the editor
// places; a complete level (a saved game) starts with the field "complete" and adds the state of
// play. After the optional "complete" come sections, each a keyword, a count and that many
// records, in this order when written (read in any order): "building", "waypoint", "leader",
// "unit", "player", "district", "ground", "trigger", and in a complete level "zone", "current"
// and "status". Positions of waypoints, leaders, units and players are written times ten, other
// floats as they are, all truncated towards zero. Levels live in the folder data/ under the
// working directory; every level name is relative to it.
#pragma once
#include <string>

// The text last read by ReadTextFile, and the text last made by FormatLevel.
extern std::string fileText;
extern std::string levelText;

// The field table filled by SplitFields: lines 1..fieldTableLines of fields 1..fieldTableFields
// each (enough for a complete level with every table full); fields beyond are dropped.
constexpr int fieldTableLines = 10;
constexpr int fieldTableFields = 6699;

// Sets fileText to the whole file ("" when it cannot be read). Line ends written as "\r\n" read
// as "\n", as a text-mode read does.
void ReadTextFile(const std::string& path);
// Replaces the file by the text. The old file stays whole when the new one cannot be written;
// that failure is reported and gives false.
bool WriteTextFile(const std::string& path, const std::string& text);
// True when the path names a file that can be opened for reading.
bool FileExists(const std::string& path);

// Splits fileText into the field table at every ";" (next field) and line break (next line);
// text after the last separator is dropped. Returns the number of line breaks plus 1.
int SplitFields();
// A cell of the field table; "" beyond what was stored.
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
// WriteTextFile.
void WriteLevel(const std::string& path, bool complete);

// "data/" + name.
std::string DataPath(const std::string& name);
// False when the name climbs out of the data folder ("..").
bool InsideDataFolder(const std::string& name);
// Replaces the world by the level data/name and builds it: stop, reset, read, build. With
// startInGame set the level is also saved, in editor form, as data/current.txt. A name that
// leaves the data folder is reported and loads nothing.
void LoadLevel(const std::string& name);
