// SPDX-FileCopyrightText: 2026 The Tessaloom and Cantovar authors
// SPDX-License-Identifier: Zlib
#include <cmath>
#include <filesystem>
#include <string>

#include "engine/core/TLFolders.h"
#include "game/controls/Menus.h"
#include "game/play/ComputerPlayers.h"
#include "game/world/HudText.h"
#include "game/world/Level.h"
#include "game/world/SaveLoad.h"
#include "game/world/World.h"
#include "tests/game/GameFixture.h"

namespace {

using LevelTest = GameFixture;

std::string Repeat(const std::string& text, int times) {
  std::string all;
  for (int i = 0; i < times; ++i) all += text;
  return all;
}

// A complete level with one record in every section and values that survive a round trip.
const char* const savedGame =
    "complete;"
    "building;1;2;5;12;7;2;3;1;2;"
    "waypoint;1;3;1;15;0;-25;"
    "leader;1;2;4;100;0;200;1;3;55;7;1;1;"
    "unit;1;1;5;79;0;0;1;2;0;99;0;0;0;"
    "player;2;1;0;20;0;0;4;1;-10;0;5;"
    "district;1;0;4;4;20;30;1;"
    "ground;1;2;2;2;5;5;"
    "trigger;1;1;hello;3;3;8;9;"
    "zone;1;2;0;3;12;18;28;"
    "current;2;2;0;0;1;1;"
    "status;1;";

// The same level in editor form.
const char* const savedGameEdited =
    "building;1;2;5;12;7;2;3;"
    "waypoint;1;3;1;15;0;-25;"
    "leader;1;2;4;100;0;200;"
    "unit;1;1;5;79;0;0;"
    "player;2;1;0;20;0;0;4;1;-10;0;5;"
    "district;1;0;4;4;20;30;"
    "ground;1;2;2;2;5;5;"
    "trigger;1;1;hello;3;3;8;9;";

// What FormatLevel(false) writes for an empty world: every editor section with a count of 0.
const char* const emptyEditorLevel =
    "building;0;waypoint;0;leader;0;unit;0;player;0;district;0;ground;0;trigger;0;";

TEST_F(LevelTest, SplitFieldsCutsAtSeparatorsAndDropsTheTail) {
  level.fileText = "a;b;\nc;;d";
  EXPECT_EQ(SplitFields(), 2);
  EXPECT_EQ(Field(1, 1), "a");
  EXPECT_EQ(Field(1, 2), "b");
  EXPECT_EQ(Field(1, 3), "");
  EXPECT_EQ(Field(2, 1), "c");
  EXPECT_EQ(Field(2, 2), "");
  EXPECT_EQ(Field(2, 3), "");  // "d" has no separator after it

  level.fileText = "";
  // An empty text still counts as one line, and fields left from the previous split are cleared.
  EXPECT_EQ(SplitFields(), 1);
  EXPECT_EQ(Field(1, 1), "");  // the earlier split is gone
  EXPECT_EQ(Field(0, 1), "");
  EXPECT_EQ(Field(1, 0), "");
}

TEST_F(LevelTest, SplitFieldsKeepsWhatTheTableHoldsAndCountsEveryLine) {
  // One field more than a table line holds, then 12 lines: the final newline leaves an empty 14th
  // line, so the count includes lines past the table even though their fields are not kept.
  level.fileText = Repeat("f;", fieldTableFields) + "beyond;\n" + Repeat("row;\n", 12);
  EXPECT_EQ(SplitFields(), 14);
  EXPECT_EQ(Field(1, fieldTableFields), "f");
  EXPECT_EQ(Field(1, fieldTableFields + 1), "");
  EXPECT_EQ(Field(fieldTableLines, 1), "row");
  EXPECT_EQ(Field(fieldTableLines + 1, 1), "");
}

TEST_F(LevelTest, TextFilesReadWriteAndExist) {
  // WriteTextFile returns an error condition, empty on success, so EXPECT_FALSE means the write
  // worked.
  EXPECT_FALSE(WriteTextFile("data/a.txt", "one;two;\n"));
  EXPECT_EQ(ReadData("a.txt"), "one;two;\n");
  // No .tmp file is left behind after a write.
  EXPECT_FALSE(std::filesystem::exists("data/a.txt.tmp"));
  EXPECT_TRUE(FileExists("data/a.txt"));
  EXPECT_FALSE(FileExists("data/missing.txt"));
  // FileExists is false for a folder, which ReadError reports as is_a_directory.
  EXPECT_FALSE(FileExists("data"));
  EXPECT_EQ(ReadError("data/missing.txt"), std::errc::no_such_file_or_directory);
  EXPECT_EQ(ReadError("data"), std::errc::is_a_directory);

  ReadTextFile("data/a.txt");
  EXPECT_EQ(level.fileText, "one;two;\n");
  WriteData("dos.csv", "a;b;\r\nc;\r\n\rd");
  ReadTextFile("data/dos.csv");
  // \r\n pairs become \n, while a lone \r is kept.
  EXPECT_EQ(level.fileText, "a;b;\nc;\n\rd");
  ReadTextFile("data/missing.txt");
  EXPECT_EQ(level.fileText, "");
}

TEST_F(LevelTest, AFailedWriteKeepsTheOldFileAndSaysWhy) {
  WriteData("level.txt", "old;");
  {
    // The limit holds only inside this block; the 2000-byte text exceeds it, and the old file must
    // survive the failure.
    FileSizeLimit fullDisk(1000);  // a full disk: the new text does not fit
    EXPECT_EQ(WriteTextFile("data/level.txt", std::string(2000, 'n')), std::errc::file_too_large);
  }
  EXPECT_EQ(ReadData("level.txt"), "old;");
  std::filesystem::create_directory("data/folder.txt");
  EXPECT_EQ(WriteTextFile("data/folder.txt", "new;"), std::errc::is_a_directory);
  WriteData("file", "");
  EXPECT_EQ(WriteTextFile("data/file/level.txt", "new;"), std::errc::not_a_directory);
  // A missing folder is made.
  EXPECT_FALSE(WriteTextFile("data/new/level.txt", "new;"));
  EXPECT_EQ(ReadData("new/level.txt"), "new;");
}

TEST_F(LevelTest, ReadsTheSmallEditorLevelAndWritesItBackTheSame) {
  const std::string text = "building;1;0;3;12;7;2;2;waypoint;0;leader;0;unit;0;player;1;1;0;20;0;0;"
                           "district;0;ground;0;trigger;0;";
  // Parse returns false for an editor level, one without the complete marker.
  EXPECT_FALSE(Parse(text));
  EXPECT_EQ(world.buildingCount, 1);
  EXPECT_EQ(world.building[1].style, 0);
  EXPECT_EQ(world.building[1].height, 3);
  EXPECT_EQ(world.building[1].corner, Vector3(12, 0, 7));
  EXPECT_EQ(world.building[1].sizeX, 2);
  EXPECT_EQ(world.building[1].sizeZ, 2);
  EXPECT_EQ(world.playerCount, 1);
  EXPECT_EQ(world.player[1].id, 1);
  EXPECT_FALSE(world.player[1].computer);
  // Player positions are stored in tenths: 20;0;0 reads as (2, 0, 0), while building corners are
  // whole cells, 12;7 as (12, 0, 7).
  EXPECT_EQ(world.player[1].position, Vector3(2, 0, 0));
  EXPECT_EQ(world.player[1].target, world.player[1].position);
  EXPECT_EQ(world.currentPlayer, 1);
  EXPECT_EQ(hud.playingAsText, "Playing as worker");

  FormatLevel(false);
  EXPECT_EQ(level.levelText, text);
}

TEST_F(LevelTest, ReadsEveryFieldOfASavedGame) {
  // The zone section replaces this stale count with its own, 1.
  world.zoneCount = 5;
  EXPECT_TRUE(Parse(savedGame));

  EXPECT_EQ(world.building[1].style, 2);
  EXPECT_EQ(world.building[1].height, 5);
  EXPECT_EQ(world.building[1].corner, Vector3(12, 0, 7));
  EXPECT_EQ(world.building[1].sizeZ, 3);
  EXPECT_EQ(world.building[1].zone, 1);
  EXPECT_EQ(world.building[1].owner, 2);
  EXPECT_EQ(world.waypoint[1].route, 3);
  EXPECT_EQ(world.waypoint[1].kind, 1);
  // Waypoints too are in tenths: 15;0;-25 reads as (1.5, 0, -2.5).
  EXPECT_EQ(world.waypoint[1].position, Vector3(1.5f, 0, -2.5f));
  Leader& l = world.leader[1];
  EXPECT_EQ(l.type, 2);
  EXPECT_EQ(l.socialClass, classNoble);
  EXPECT_EQ(l.position, Vector3(10, 0, 20));
  EXPECT_EQ(l.target, l.position);
  EXPECT_EQ(l.owner, 1);
  EXPECT_EQ(l.allegiance, 3);
  EXPECT_EQ(l.conversion.GetCurrent(), 55);
  EXPECT_EQ(l.waitTimer.GetCurrent(), 7);
  EXPECT_TRUE(l.waiting);
  EXPECT_EQ(l.waypoint, 1);
  Unit& u = world.unit[1];
  EXPECT_EQ(u.socialClass, classChairman);
  EXPECT_FLOAT_EQ(u.position.x, 7.9f);
  EXPECT_EQ(u.home, u.position);
  EXPECT_EQ(u.zone, 1);
  EXPECT_EQ(u.owner, 2);
  EXPECT_EQ(u.conversion.GetCurrent(), 99);
  EXPECT_FALSE(u.waiting);
  EXPECT_EQ(world.playerCount, 2);
  EXPECT_EQ(world.player[2].id, 4);
  EXPECT_TRUE(world.player[2].computer);
  EXPECT_EQ(world.player[2].position, Vector3(-1, 0, 0.5f));
  EXPECT_EQ(world.district[1].corner, Vector3(20, 0, 30));
  EXPECT_EQ(world.district[1].zone, 1);
  EXPECT_EQ(world.ground[1].kind, 2);
  EXPECT_EQ(world.trigger[1].text, "hello");
  EXPECT_EQ(world.trigger[1].corner, Vector3(8, 0, 9));
  EXPECT_EQ(world.zoneCount, 1);
  EXPECT_EQ(world.zone[1].owner, 2);
  EXPECT_EQ(world.zone[1].nbunit, 3);
  EXPECT_EQ(world.zone[1].lock.GetCurrent(), 12);
  EXPECT_EQ(world.zone[1].centre, Vector3(18, 0, 28));
  EXPECT_EQ(world.currentPlayer, 2);
  EXPECT_EQ(world.playerLeaderFlag[2], 1);
  EXPECT_EQ(world.playerLeader[2], 1);
  EXPECT_EQ(world.status, statusElection);
  EXPECT_EQ(hud.playingAsText, "Playing as noble (ia)");
  // A complete level brings its grids with it.
  EXPECT_EQ(world.groundGridOriginX, 2);
  // Grids are indexed [z - origin - 1][x - origin - 1]; cell (5, 5) holds the ground's kind 2 and
  // the district's cell (20, 30) zone 1.
  EXPECT_EQ(world.groundGrid[5 - world.groundGridOriginZ - 1][5 - world.groundGridOriginX - 1], 2);
  EXPECT_EQ(world.groundGrid[7 - world.groundGridOriginZ - 1][12 - world.groundGridOriginX - 1], 101);
  EXPECT_EQ(world.zoneGrid[30 - world.zoneGridOriginZ - 1][20 - world.zoneGridOriginX - 1], 1);

  FormatLevel(true);
  // The saved text comes back byte for byte; the editor form drops the complete marker, the zone,
  // current and status sections and the extra fields of buildings, leaders, units and districts.
  EXPECT_EQ(level.levelText, savedGame);
  FormatLevel(false);
  EXPECT_EQ(level.levelText, savedGameEdited);
}

TEST_F(LevelTest, ARoundTripKeepsPositionsToOneDecimalTruncated) {
  struct Case {
    float saved, read;
  } cases[] = {{12.37f, 12.3f}, {7.99f, 7.9f}, {-0.05f, 0}, {-12.37f, -12.3f}, {0.3f, 0.3f}, {999.9f, 999.9f}};
  world.unitCount = 1;
  ReplaceSmoother(world.unit[1].conversion);
  ReplaceSmoother(world.unit[1].waitTimer);
  for (const Case& c : cases) {
    world.unit[1].position = Vector3(c.saved, c.saved, c.saved);
    FormatLevel(true);
    Parse(level.levelText);
    EXPECT_FLOAT_EQ(world.unit[1].position.x, c.read) << c.saved;
    EXPECT_FLOAT_EQ(world.unit[1].position.y, c.read) << c.saved;
    EXPECT_FLOAT_EQ(world.unit[1].position.z, c.read) << c.saved;
  }
  world.unit[1].position = Vector3(7.99f, 0, -0.05f);
  FormatLevel(false);
  // 7.99 and -0.05 are written as 79 and 0, after the count, type 0 and class 0.
  EXPECT_NE(level.levelText.find("unit;1;0;0;79;0;0;"), std::string::npos) << level.levelText;
}

TEST_F(LevelTest, SectionsAreReadInAnyOrderAndARepeatReplacesTheFirst) {
  // The first unit section holds two records; the second, after building and player, replaces the
  // count with 1 and rewrites only record 1.
  Parse("unit;2;1;1;10;0;10;2;2;20;0;20;building;0;player;1;1;0;5;0;5;unit;1;2;3;30;0;30;");
  EXPECT_EQ(world.playerCount, 1);
  EXPECT_EQ(world.unitCount, 1);
  EXPECT_EQ(world.unit[1].type, 2);
  EXPECT_EQ(world.unit[1].position, Vector3(3, 0, 3));
  EXPECT_EQ(world.unit[2].position, Vector3(2, 0, 2));  // beyond the count, left as the first read it
}

TEST_F(LevelTest, KeywordsAreLookedForUpToField3417) {
  const std::string players = "player;1;1;0;20;0;0;";
  // 3416 fillers put player at field 3417, the last field where a keyword is still looked for.
  Parse(Repeat("x;", 3416) + players);  // "player" at field 3417
  EXPECT_EQ(world.playerCount, 1);
  Parse(Repeat("x;", 3417) + players);  // at field 3418
  EXPECT_EQ(world.playerCount, 0);
  // A section that starts in time is read to its end, but nothing after it.
  Parse(Repeat("x;", 3410) + "unit;2;1;1;0;0;0;1;2;10;0;10;" + players);
  EXPECT_EQ(world.unitCount, 2);
  EXPECT_EQ(world.unit[2].position, Vector3(1, 0, 1));
  EXPECT_EQ(world.playerCount, 0);
}

TEST_F(LevelTest, FieldBoundariesDecideWhatIsRead) {
  // A last field without its separator is lost.
  Parse("building;1;0;3;12;7;2;2");
  EXPECT_EQ(world.buildingCount, 1);
  EXPECT_EQ(world.building[1].sizeZ, 0);

  // A ";" inside a trigger text shifts every following field.
  Parse("trigger;1;1;hello;world;3;3;10;10;player;1;1;0;20;0;0;");
  EXPECT_EQ(world.trigger[1].text, "hello");
  EXPECT_EQ(world.trigger[1].sizeX, 0);
  EXPECT_EQ(world.trigger[1].sizeZ, 3);
  EXPECT_EQ(world.trigger[1].corner, Vector3(3, 0, 10));
  EXPECT_EQ(world.playerCount, 1);

  // An empty field ends the level.
  Parse("building;0;;player;1;1;0;20;0;0;");
  EXPECT_EQ(world.playerCount, 0);
}

TEST_F(LevelTest, CompleteOnlySectionsAreSkippedInAnEditorLevel) {
  world.zoneCount = 3;
  world.status = statusPaused;
  // Without the complete marker, the zone and status sections are passed over with their fields,
  // and the unit after them is still read.
  EXPECT_FALSE(Parse("zone;1;0;0;0;0;5;5;status;3;unit;1;1;1;10;0;10;"));
  EXPECT_EQ(world.zoneCount, 3);
  EXPECT_EQ(world.status, statusPaused);
  EXPECT_EQ(world.unitCount, 1);
}

TEST_F(LevelTest, FlagsReadTrueOnlyForOne) {
  // type, class, position, zone, owner, allegiance, gauges, then the flag `waiting`
  const std::string before = "1;1;0;0;0;0;0;0;0;0;", after = ";0;";
  // Three unit records whose waiting flags are 1, 2 and x: only the text 1 sets it.
  Parse("complete;unit;3;" + before + "1" + after + before + "2" + after + before + "x" + after);
  EXPECT_TRUE(world.unit[1].waiting);
  EXPECT_FALSE(world.unit[2].waiting);
  EXPECT_FALSE(world.unit[3].waiting);
}

TEST_F(LevelTest, AnEditorLevelGivesFreshFiguresAndKeepsUnnamedFields) {
  world.leaderCount = 1;
  ReplaceSmoother(world.leader[1].conversion);
  world.leader[1].conversion.SetCurrent(50);
  world.leader[1].allegiance = 3;
  world.leader[1].owner = 2;
  world.leader[1].waypoint = 4;
  world.leader[1].standing = world.leader[1].waiting = true;
  world.unitCount = 1;
  ReplaceSmoother(world.unit[1].conversion);
  world.unit[1].waiting = true;
  // Editor records carry no gauges, owner, waypoint or flags, so those are reset and the target is
  // put at the position, 50;0;60 as (5, 0, 6); allegiance, which the record lacks, is kept.
  Parse("leader;1;1;2;50;0;60;unit;1;1;1;0;0;0;");
  EXPECT_FALSE(world.unit[1].waiting);
  Leader& l = world.leader[1];
  EXPECT_EQ(l.conversion.GetCurrent(), 0);
  EXPECT_EQ(l.waitTimer.GetCurrent(), 0);
  EXPECT_EQ(l.owner, 0);
  EXPECT_EQ(l.waypoint, 0);
  EXPECT_EQ(l.allegiance, 3);
  EXPECT_FALSE(l.standing);
  EXPECT_FALSE(l.waiting);
  EXPECT_EQ(l.target, Vector3(5, 0, 6));
  EXPECT_FLOAT_EQ(l.heading + 3.14159f, std::round(l.heading + 3.14159f));
}

TEST_F(LevelTest, TheCurrentSectionNamesTheLeaderEachPlayerActsThrough) {
  world.playerCount = 3;
  world.currentPlayer = 2;
  world.leaderCount = 4;
  for (int i = 1; i <= 4; ++i) {
    ReplaceSmoother(world.leader[i].conversion);
    ReplaceSmoother(world.leader[i].waitTimer);
  }
  world.playerLeaderFlag[2] = 1;
  world.playerLeader[2] = 4;
  FormatLevel(true);
  // The section holds the current player, the player count, then a flag and a leader for each
  // player: 2, 3, then (0, 0), (1, 4), (0, 0).
  EXPECT_NE(level.levelText.find(";current;2;3;0;0;1;4;0;0;status;0;"), std::string::npos) << level.levelText;
}

TEST_F(LevelTest, IndicesOutOfTheirTablesReadAsNone) {
  // Every index here lies outside its table, for example zone 21, waypoint 201 and leader 101;
  // each reads as 0 except the current player, which falls back to 1.
  Parse("complete;"
        "building;1;0;3;12;7;2;2;21;6;"
        "waypoint;1;1;3;0;0;0;"
        "leader;1;1;6;0;0;0;-1;6;0;0;0;201;"
        "unit;1;1;0;0;0;0;-5;9;-1;0;0;0;500;"
        "player;1;6;0;0;0;0;"
        "district;1;7;2;2;5;5;99;"
        "ground;1;4;2;2;5;5;"
        "trigger;1;9;t;3;3;5;5;"
        "zone;1;6;7;0;0;0;0;"
        "current;6;1;1;101;"
        "status;4;");
  EXPECT_EQ(world.building[1].zone, 0);
  EXPECT_EQ(world.building[1].owner, 0);
  EXPECT_EQ(world.waypoint[1].kind, 0);
  EXPECT_EQ(world.leader[1].socialClass, 0);
  EXPECT_EQ(world.leader[1].owner, 0);
  EXPECT_EQ(world.leader[1].allegiance, 0);
  EXPECT_EQ(world.leader[1].waypoint, 0);
  EXPECT_EQ(world.unit[1].zone, 0);
  EXPECT_EQ(world.unit[1].owner, 0);
  EXPECT_EQ(world.unit[1].allegiance, 0);
  EXPECT_EQ(world.unit[1].waypoint, 0);
  EXPECT_EQ(world.player[1].id, 0);
  EXPECT_EQ(world.district[1].kind, 0);
  EXPECT_EQ(world.district[1].zone, 0);
  EXPECT_EQ(world.ground[1].kind, 0);
  EXPECT_EQ(world.trigger[1].kind, 0);
  EXPECT_EQ(world.zone[1].owner, 0);
  EXPECT_EQ(world.zone[1].kind, 0);
  EXPECT_EQ(world.currentPlayer, 1);
  EXPECT_EQ(world.playerLeaderFlag[1], 1);
  EXPECT_EQ(world.playerLeader[1], 0);
  EXPECT_EQ(world.status, 0);
}

TEST_F(LevelTest, TheLastSlotOfEveryTableIsInRange) {
  // Zone 20, player 5, waypoint 200, leader 100 and status 3 are accepted while the values one
  // above them are not, so each bound is inclusive.
  Parse("complete;building;1;0;3;12;7;2;2;20;5;unit;1;1;5;0;0;0;20;5;5;0;0;0;200;"
        "current;5;5;0;0;0;0;0;0;0;0;7;100;status;3;");
  EXPECT_EQ(world.building[1].zone, 20);
  EXPECT_EQ(world.building[1].owner, 5);
  EXPECT_EQ(world.unit[1].waypoint, 200);
  EXPECT_EQ(world.unit[1].allegiance, 5);
  EXPECT_EQ(world.currentPlayer, 5);
  EXPECT_EQ(world.playerLeaderFlag[5], 7);
  EXPECT_EQ(world.playerLeader[5], 100);
  EXPECT_EQ(world.status, statusVictory);
}

TEST_F(LevelTest, ASectionBeyondItsTableKeepsTheFirstRecordsAndDropsTheRest) {
  ReportRecorder recorder;
  std::string triggers;
  // 22 records for a table of triggerCapacity slots; the records past it are still read over, so
  // the player section after them is found.
  for (int i = 1; i <= 22; ++i) triggers += "1;t" + IntToText(i) + ";3;3;5;5;";
  Parse("trigger;22;" + triggers + "player;1;1;0;20;0;0;");
  EXPECT_EQ(world.triggerCount, triggerCapacity);
  EXPECT_EQ(world.trigger[20].text, "t20");
  EXPECT_EQ(world.playerCount, 1);  // read after the dropped records
  EXPECT_EQ(world.player[1].position, Vector3(2, 0, 0));
  ASSERT_EQ(recorder.reports.size(), 1u);
  // One report, at level 0, tells of the dropped records.
  EXPECT_EQ(recorder.reports[0].level, 0);

  // Counts far beyond the fields there are end the level without a long wait.
  EXPECT_TRUE(Parse("complete;unit;2000000000;1;1;0;0;0;player;1;1;0;20;0;0;"));
  EXPECT_EQ(world.unitCount, unitCapacity);
  EXPECT_EQ(world.playerCount, 0);
  Parse("complete;current;1;2000000000;");
  // Player 1 current and 6 players capped to playerCapacity; pair 5 is 9 and 10, pair 6 (11, 12)
  // is passed over and status 2 is still read.
  Parse("complete;current;1;6;1;2;3;4;5;6;7;8;9;10;11;12;status;2;");
  EXPECT_EQ(world.playerCount, playerCapacity);
  EXPECT_EQ(world.playerLeader[5], 10);
  EXPECT_EQ(world.status, statusPaused);

  // A negative count holds nothing.
  Parse("building;-3;player;1;1;0;20;0;0;");
  EXPECT_EQ(world.buildingCount, 0);
  EXPECT_EQ(world.playerCount, 1);
}

TEST(DataFolderTest, NamesMayNotClimbOutOfTheDataFolder) {
  struct Case {
    const char* name;
    bool inside;
  } cases[] = {{"level.txt", true}, {"levels/two.txt", true}, {"..x", true},
               {"x..", true},       {"", true},               {"..", false},
               {"../x.txt", false}, {"a/../../x", false},     {"a/..", false}};
  for (const Case& c : cases) EXPECT_EQ(InsideDataFolder(c.name), c.inside) << c.name;
}

TEST_F(LevelTest, LoadLevelBuildsTheWorldAndSavesItAsTheStartLevelInEditorForm) {
  // LoadLevel reads the file, builds and starts play, and writes the editor form to current.txt,
  // leaving the source untouched.
  WriteData("saved.txt", savedGame);
  world.ready = false;
  LoadLevel("saved.txt");
  EXPECT_EQ(ReadData("current.txt"), savedGameEdited);
  EXPECT_EQ(ReadData("saved.txt"), savedGame);
  EXPECT_TRUE(world.ready);
  EXPECT_TRUE(world.playing);
  EXPECT_EQ(world.status, statusRunning);  // the build starts play afresh
  EXPECT_EQ(world.zoneCount, 1);
  EXPECT_EQ(world.zone[1].nbunit, 0);  // counted afresh: the unit stands outside the district
  EXPECT_EQ(world.zone[1].lock.GetCurrent(), 0);
  EXPECT_EQ(world.currentPlayer, 2);
}

TEST_F(LevelTest, LoadingAMissingLevelGivesAnEmptyWorld) {
  WriteData("current.txt", savedGameEdited);
  LoadLevel("current.txt");
  ASSERT_EQ(world.unitCount, 1);
  world.player[1].target = Vector3(5, 0, 5);
  LoadLevel("missing.txt");
  EXPECT_EQ(world.unitCount, 0);
  EXPECT_EQ(world.playerCount, 0);
  EXPECT_EQ(world.currentPlayer, 1);
  EXPECT_EQ(world.player[1].position, Vector3(5, 0, 5));  // put at its target before the load
  // A missing file still rewrites current.txt, here with the empty world.
  EXPECT_EQ(ReadData("current.txt"), emptyEditorLevel);
}

TEST_F(LevelTest, ALevelNameOutsideTheDataFolderLoadsNothing) {
  ReportRecorder recorder;
  folder.Write("secret.txt", savedGame);
  world.unitCount = 0;
  world.playing = false;
  // The refused name stops the load before anything is read or written, yet the world is marked
  // ready.
  LoadLevel("../secret.txt");
  EXPECT_EQ(world.unitCount, 0);
  EXPECT_FALSE(world.playing);
  EXPECT_TRUE(world.ready);
  EXPECT_FALSE(FileExists("data/current.txt"));
  EXPECT_EQ(hud.selectionText, "Cannot use ../secret.txt: a file name may not leave the data folder");
  EXPECT_TRUE(recorder.reports.empty());  // told on the HUD, never in the dialog
}

}  // namespace

namespace {

// The player's data in a folder of its own, apart from the shipped data/ folder, as for an
// installed game.
class PlayerFolderTest : public GameFixture {
 protected:
  PlayerFolderTest() { TLSetFolders({folder.Path(), playerFolder, folder.Path() + "/config", false}); }
  // Puts back folders rooted at the current directory so the tests after this one find data/
  // there.
  ~PlayerFolderTest() override { TLSetFolders(platform::PortableFolders(".")); }
  std::string ReadPlayers(const std::string& name) { return ReadFile(playerFolder + "/" + name); }

  const std::string playerFolder = folder.Path() + "/player";
};

TEST_F(PlayerFolderTest, LevelsAndMenusAreThePlayersOverTheShippedOnesAndSavesGoToThePlayer) {
  WriteData("current.txt", savedGameEdited);
  // With no player copy, the shipped current.txt is read and the rewrite goes to the player's
  // folder.
  LoadLevel("current.txt");
  EXPECT_EQ(world.unitCount, 1);
  EXPECT_EQ(ReadPlayers("current.txt"), savedGameEdited);  // the folder is made for it

  std::filesystem::create_directories(playerFolder);
  folder.Write("player/current.txt", emptyEditorLevel);
  // The player's copy now wins over the shipped one, which is left as it was.
  LoadLevel("current.txt");
  EXPECT_EQ(world.unitCount, 0);
  EXPECT_EQ(ReadData("current.txt"), savedGameEdited);

  // Both saves go to the player's folder: the game save in complete form, the editing save in
  // editor form of the now empty world.
  SaveGame("game.sav");
  EXPECT_EQ(ReadPlayers("game.sav").rfind("complete;", 0), 0u);
  EXPECT_FALSE(std::filesystem::exists(folder.Path() + "/data/game.sav"));
  SaveForEditing("edit.txt");
  EXPECT_EQ(ReadPlayers("edit.txt"), emptyEditorLevel);

  WriteData("menu3.csv", "a;1;\n");
  LoadMenu(3);
  EXPECT_EQ(menus.menuCell[3][1][1], "a");
  folder.Write("player/menu3.csv", "b;2;\n");
  // The player's menu table is preferred too, and loading it leaves the HUD line empty.
  LoadMenu(3);
  EXPECT_EQ(menus.menuCell[3][1][1], "b");
  EXPECT_EQ(hud.selectionText, "");
}

TEST_F(PlayerFolderTest, AFileThatCannotBeSavedOrLoadedIsToldOnTheHudAndNeverInTheDialog) {
  ReportRecorder recorder;
  DebugCapture output;
  // A plain file named player makes every save into the player's folder fail with Not a directory.
  folder.Write("player", "");  // a file where the player's folder should be
  SaveGame("game.sav");
  EXPECT_EQ(hud.selectionText, "Cannot save " + playerFolder + "/game.sav: Not a directory");
  LoadGame("missing.sav");
  EXPECT_EQ(hud.selectionText, "Cannot load " + folder.Path() + "/data/missing.sav: No such file or directory");
  // The load failure is also written to the debug output.
  EXPECT_NE(output.Text().find("): [Cantovar] Cannot load " + folder.Path() + "/data/missing.sav"), std::string::npos);
  EXPECT_TRUE(recorder.reports.empty());

  // Once a save works, the line is free again.
  std::filesystem::remove(playerFolder);
  SaveGame("game.sav");
  EXPECT_EQ(hud.selectionText, "");
}

}  // namespace
