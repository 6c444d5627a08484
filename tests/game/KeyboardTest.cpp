// SPDX-FileCopyrightText: 2026 The Tessaloom and Cantovar authors
// SPDX-License-Identifier: Zlib
// The keyboard dispatch, the text entry and the game menu, in the game (startInGame set).
#include <filesystem>

#include "game/controls/MenuCommands.h"
#include "game/controls/Menus.h"
#include "game/controls/TextEntry.h"
#include "game/controls/View.h"
#include "game/play/Elections.h"
#include "game/play/News.h"
#include "game/screen/Commands.h"
#include "game/screen/Frame.h"
#include "game/screen/Keyboard.h"
#include "game/world/HudText.h"
#include "game/world/Level.h"
#include "game/world/SaveLoad.h"
#include "game/world/Settings.h"
#include "tests/game/ScreenFixture.h"

namespace {

// Runs with one human player, numbered 1 and current, so every key and command below acts for
// player 1.
class KeyboardTest : public ScreenFixture {
 protected:
  KeyboardTest() {
    world.playerCount = 1;
    world.currentPlayer = 1;
    world.player[1].id = 1;
  }

  static void Keys(const std::string& keys) {
    // Goes through unsigned char so a byte such as "\xb2" reaches HandleKey as 178, the same code
    // the tests send directly, rather than as a negative value.
    for (char key : keys) HandleKey(static_cast<unsigned char>(key));
  }

  // A small world: one building, one unit of player 1 and one player.
  static void SmallWorld() {
    world.buildingCount = 1;
    // Fields in member order: style 2, height 5, sizes 3 and 2, then the corner (12, 7); the save
    // test reads them back as 2;5;12;7;3;2.
    world.building[1] = Building{2, 5, 3, 2, Vector3(12, 0, 7), 0, 0};
    world.unitCount = 1;
    world.unit[1].socialClass = classTeacher;
    world.unit[1].position = Vector3(4.5f, 0, 6.5f);
    ReplaceSmoother(world.unit[1].conversion);
    ReplaceSmoother(world.unit[1].waitTimer);
    world.playerCount = 1;
    world.player[1].position = Vector3(3, 0, 4);
  }
};

TEST_F(KeyboardTest, DuringATextEntryKeysEditTheText) {
  entry.textEntry = true;
  // A backspace on an empty text is ignored: "a\b\b" leaves "" rather than going wrong.
  Keys("a\b\b");
  EXPECT_EQ(entry.editText, "");
  Keys("ab\bc");
  EXPECT_EQ(entry.editText, "ac");
  // 178 is typed into the text, not taken as the developer key, and does not end the entry.
  HandleKey(178);
  EXPECT_EQ(entry.editText, "ac\xb2");
  EXPECT_TRUE(entry.textEntry);
}

TEST_F(KeyboardTest, WCallsAnElectionUnlessATextIsBeingTyped) {
  world.playing = true;
  // Set up so w can call an election: play running, a standing district kind for the current
  // player and one zone it owns.
  elections.standingDistrictKind[world.currentPlayer] = districtTownHall;
  world.zoneCount = 1;
  world.zone[1].owner = 1;
  entry.textEntry = true;
  HandleKey('w');
  EXPECT_EQ(entry.editText, "w");
  EXPECT_EQ(world.status, statusRunning);
  entry.textEntry = false;
  HandleKey('w');
  EXPECT_EQ(world.status, statusElection);
}

TEST_F(KeyboardTest, InTheGameTheDeveloperKeysOnlyMoveThroughTheMenu) {
  // Each key leads to the quit command.
  for (std::string key : {"\t", ",", "\xb2"}) {
    // Row 1 holds the key and row 2 the command under it, 6 being quit, so the key must reach the
    // menu instead of its developer action.
    WriteData("menu3.csv", key + ";\n6;\n");
    LoadMenu(3);
    world.quitRequested = false;
    HandleKey(static_cast<unsigned char>(key[0]));
    EXPECT_TRUE(world.quitRequested) << static_cast<int>(static_cast<unsigned char>(key[0]));
  }
  EXPECT_EQ(view.gridSpacing, 5);
  EXPECT_FALSE(frame.overlayShown);
  EXPECT_FALSE(frame.debugMenuShown);
}

TEST_F(KeyboardTest, EnterEndsTheEntryAndRunsTheWaitingCommandOnce) {
  entry.textEntry = true;
  // Command 3 of the game menu toggles the overlay, so overlayShown proves it ran.
  menus.pendingCommand[3] = 3;
  HandleKey(13);
  EXPECT_FALSE(entry.textEntry);
  EXPECT_TRUE(frame.overlayShown);
  EXPECT_EQ(menus.pendingCommand[3], 0);
  // The first Enter cleared the waiting command, so this one runs command 0 and the overlay is not
  // toggled back off.
  HandleKey(13);  // nothing waits: command 0 does nothing
  EXPECT_TRUE(frame.overlayShown);
}

TEST_F(KeyboardTest, SavingAsksForANameWhilePausedThenWritesTheCompleteGameUnderData) {
  SmallWorld();
  // Command 2 only opens the entry, pauses and waits; nothing is written until Enter.
  ExecuteCommand(3, 2);
  EXPECT_TRUE(entry.textEntry);
  EXPECT_EQ(menus.pendingCommand[3], 2);
  EXPECT_TRUE(world.paused);
  EXPECT_FALSE(std::filesystem::exists("data/save1.txt"));

  Keys("save1.txt\r");
  EXPECT_FALSE(entry.textEntry);
  EXPECT_FALSE(world.paused);
  EXPECT_EQ(entry.editText, "");
  EXPECT_EQ(saveLoad.lastFileName, "save1.txt");
  // Formatting the same world again gives the text the save must have written.
  FormatLevel(true);
  EXPECT_EQ(ReadData("save1.txt"), level.levelText);
  // rfind at 0 tests that the text starts with the complete marker and the building record.
  EXPECT_EQ(level.levelText.rfind("complete;building;1;2;5;12;7;3;2;", 0), 0u) << level.levelText;

  // The next entry suggests the last name.
  ExecuteCommand(3, 2);
  EXPECT_EQ(entry.editText, "save1.txt");
  // Three backspaces drop "txt" from the suggested name, leaving "save1." before "bak" is typed.
  Keys("\b\b\bbak\r");
  EXPECT_EQ(ReadData("save1.bak"), level.levelText);
}

// The entry says what the name is for; without the readable messages it says "Enter : ".
TEST_F(KeyboardTest, TheEntrySaysWhatItIsFor) {
  struct Case {
    int menu, command;
    const char* prompt;
  } cases[] = {
      {3, gameLoad, "Load game: "},        {3, gameSave, "Save game as: "},
      {1, editorLoad, "Load level: "},     {1, editorSave, "Save level as: "},
      {1, editorSaveGame, "Save game as: "},
  };
  for (bool readable : {true, false}) {
    settings.readableMessages = readable;
    for (const Case& c : cases) {
      SCOPED_TRACE(c.prompt);
      ExecuteCommand(c.menu, c.command);
      ASSERT_TRUE(entry.textEntry);
      EXPECT_EQ(EntryPrompt(), readable ? c.prompt : "Enter : ");
      // Closes the entry so the next case starts with none open; it returns true only when one was
      // open.
      EXPECT_TRUE(CancelTextEntry());
    }
  }
}

// A save that writes its file says so on the message line; one that does not says nothing there
// and tells why on the bottom-left line.
TEST_F(KeyboardTest, EachSaveOfATypedNameSaysWhereItWentOrWhyNot) {
  SmallWorld();
  // A file named blocked makes data/blocked/x.txt impossible to create, for the last case.
  WriteData("blocked", "a file where a folder should be");
  struct Case {
    int menu, command;
    const char* name;
    const char* news;
    const char* problem;
  } cases[] = {
      {3, gameSave, "game.txt", "Saved to game.txt", ""},
      {1, editorSave, "level.txt", "Saved to level.txt", ""},
      {1, editorSaveGame, "game.sav", "Saved to game.sav", ""},
      {3, gameSave, "../out.txt", "", "Cannot use ../out.txt: a file name may not leave the data folder"},
      {1, editorSave, "blocked/x.txt", "", "Cannot save data/blocked/x.txt: "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    news = {};
    menus.currentMenu = c.menu;  // Enter runs what waits in the current menu
    ExecuteCommand(c.menu, c.command);
    // As many backspaces as the suggested name has, that being the previous case's name, so only
    // c.name remains.
    Keys(std::string(entry.editText.size(), '\b') + c.name + "\r");
    EXPECT_EQ(NewsLine(), c.news);
    // Only a prefix is compared: the system's own reason follows the colon.
    EXPECT_EQ(hud.selectionText.substr(0, std::string(c.problem).size()), c.problem);
    EXPECT_EQ(std::string(c.problem).empty(), hud.selectionText.empty()) << hud.selectionText;
    // A file exists exactly when the message line reports a save; ../out.txt would be read from
    // beside data/ and is absent too.
    EXPECT_EQ(ReadData(c.name).empty(), std::string(c.news).empty());
  }
}

TEST_F(KeyboardTest, ANameTypedInAPausedGameLeavesItPaused) {
  SmallWorld();
  // Command 4 pauses first, so the save's own pause and resume must leave the game paused.
  ExecuteCommand(3, 4);
  ASSERT_TRUE(world.paused);
  ExecuteCommand(3, 2);
  EXPECT_TRUE(world.paused);
  Keys("save2.txt\r");
  EXPECT_TRUE(world.paused);
  EXPECT_EQ(world.status, statusPaused);
  EXPECT_TRUE(std::filesystem::exists("data/save2.txt"));
}

TEST_F(KeyboardTest, EscapeWhileTypingCancelsTheEntryAndResumesWhatItPaused) {
  SmallWorld();
  EXPECT_FALSE(CancelTextEntry());  // nothing typed: Escape is left to quit the program
  for (bool pausedBefore : {false, true}) {
    // The second round starts paused; the first leaves the game running, which the check below
    // proves.
    if (pausedBefore) ExecuteCommand(3, 4);
    ExecuteCommand(3, 2);
    Keys("gone.txt");
    EXPECT_TRUE(CancelTextEntry());
    EXPECT_FALSE(entry.textEntry);
    EXPECT_EQ(entry.editText, "");
    EXPECT_EQ(menus.pendingCommand[3], 0);
    EXPECT_EQ(world.paused, pausedBefore);
    // Cancel also cleared the waiting command, so Enter has nothing to run.
    HandleKey(13);  // Enter no longer saves
    EXPECT_FALSE(std::filesystem::exists("data/gone.txt"));
  }
}

TEST_F(KeyboardTest, AnErasedNameOpensTheEntryAgain) {
  saveLoad.lastFileName = "old.txt";
  ExecuteCommand(3, 2);
  // Seven backspaces erase the seven letters of "old.txt"; Enter on an empty name reopens the
  // entry with the last name suggested.
  Keys(std::string(7, '\b') + "\r");
  EXPECT_TRUE(entry.textEntry);
  EXPECT_EQ(entry.editText, "old.txt");
  EXPECT_EQ(menus.pendingCommand[3], 2);
}

TEST_F(KeyboardTest, NamesThatLeaveTheDataFolderAreRefused) {
  SmallWorld();
  for (const char* name : {"../outside.txt", "sub/../../outside.txt", ".."}) {
    // The name is taken from editText, as if already typed, so ExecuteCommand uses it at once
    // without opening an entry.
    entry.editText = name;
    ExecuteCommand(3, 2);
    EXPECT_EQ(hud.selectionText, "Cannot use " + std::string(name) + ": a file name may not leave the data folder");
    EXPECT_TRUE(recorder.reports.empty());
    EXPECT_EQ(saveLoad.lastFileName, name);
    EXPECT_EQ(entry.editText, "");
  }
  EXPECT_FALSE(std::filesystem::exists("outside.txt"));

  // Now the file really exists outside data/, so only the name check can stop the load: the small
  // world's building stays.
  folder.Write("outside.txt", "building;0;");
  entry.editText = "../outside.txt";
  ExecuteCommand(3, 1);
  EXPECT_EQ(world.buildingCount, 1);
  EXPECT_FALSE(world.playing);
}

TEST_F(KeyboardTest, LoadingAGameReplacesTheWorldAndPlaysIt) {
  SmallWorld();
  world.unit[1].allegiance = world.unit[1].owner = 1;
  world.unit[1].conversion.SetCurrent(100);
  FormatLevel(true);
  WriteData("game.txt", level.levelText);
  WriteData("editor.txt", "building;0;waypoint;0;leader;0;unit;0;player;1;2;0;50;0;60;district;0;ground;0;trigger;0;");
  ClearWorld();
  gameClock = {};

  ExecuteCommand(3, 1);
  EXPECT_TRUE(world.paused);
  Keys("game.txt\r");
  EXPECT_FALSE(world.paused);
  EXPECT_TRUE(world.playing);
  EXPECT_TRUE(world.ready);
  EXPECT_EQ(world.buildingCount, 1);
  ASSERT_EQ(world.unitCount, 1);
  EXPECT_EQ(world.unit[1].allegiance, 1);
  EXPECT_EQ(world.unit[1].conversion.GetCurrent(), 100);

  // A level without "complete" is played as it is.
  entry.editText = "editor.txt";
  ExecuteCommand(3, 1);
  EXPECT_TRUE(world.playing);
  EXPECT_EQ(world.buildingCount, 0);
  // Player id 2 comes from the editor file's player record 2;0;50;0;60.
  EXPECT_EQ(world.player[1].id, 2);
  EXPECT_EQ(saveLoad.lastFileName, "editor.txt");
}

TEST_F(KeyboardTest, LoadingAMissingFileOnlyConsumesTheName) {
  SmallWorld();
  entry.editText = "missing.txt";
  ExecuteCommand(3, 1);
  EXPECT_EQ(world.buildingCount, 1);
  EXPECT_FALSE(world.playing);
  EXPECT_EQ(saveLoad.lastFileName, "missing.txt");
  EXPECT_EQ(entry.editText, "");
  // The world is kept; only the name is recorded and the system's reason shown on the HUD.
  EXPECT_EQ(hud.selectionText, "Cannot load data/missing.txt: No such file or directory");
}

TEST_F(KeyboardTest, TheOtherGameCommands) {
  ExecuteCommand(3, 3);
  EXPECT_TRUE(frame.overlayShown);
  ExecuteCommand(3, 3);
  EXPECT_FALSE(frame.overlayShown);
  ExecuteCommand(3, 4);
  EXPECT_TRUE(world.paused);
  EXPECT_EQ(world.status, statusPaused);
  ExecuteCommand(3, 4);
  EXPECT_FALSE(world.paused);
  EXPECT_EQ(world.status, statusRunning);
  ExecuteCommand(3, 7);
  EXPECT_EQ(NewsShown(), std::vector<std::string>{"No news yet"});
  ExecuteCommand(3, 7);
  EXPECT_TRUE(NewsShown().empty());
  ExecuteCommand(3, 8);  // not a game command
  ExecuteCommand(1, 6);  // menu 1 is the editor's
  EXPECT_FALSE(world.quitRequested);
  ExecuteCommand(3, 6);
  EXPECT_TRUE(world.quitRequested);
}

TEST_F(KeyboardTest, SwitchFigureStepsThroughTheFullyConvertedLeadersAndBack) {
  world.leaderCount = 8;
  for (int l = 1; l <= world.leaderCount; ++l) {
    ReplaceSmoother(world.leader[l].conversion);
    world.leader[l].owner = 1;
    world.leader[l].conversion.SetCurrent(50);
  }
  // Leaders 3 and 7 are player 1's and fully converted; 5 is fully converted but player 2's, and
  // the rest stand at 50, so only 3 and 7 can be switched to.
  world.leader[3].conversion.SetCurrent(100);
  world.leader[7].conversion.SetCurrent(100);
  world.leader[5].owner = 2;
  world.leader[5].conversion.SetCurrent(100);
  std::vector<int> cycle;
  for (int i = 0; i < 4; ++i) {
    ExecuteCommand(3, 5);
    cycle.push_back(world.playerLeader[1]);
    EXPECT_EQ(world.playerLeaderFlag[1], (i + 1) % 3);
  }
  // After 7 the switch returns to the player's own figure, leader 0, and the flag, going 1, 2, 0,
  // 1, follows as (i + 1) % 3.
  EXPECT_EQ(cycle, (std::vector<int>{3, 7, 0, 3}));
}

TEST_F(KeyboardTest, TheGameMenuSavesWithTheKeysOfItsTable) {
  // In this table each row holds the keys that move to the next row and the last row the commands:
  // g then s reaches command 2, save, and g then q command 6, quit.
  WriteData("menu3.csv",
            "g;x;\n"
            "s;q;\n"
            "2;6;\n");
  LoadMenu(3);
  SmallWorld();
  for (char key : std::string("gsmy.txt\r")) {
    Type(std::string(1, key));
    Frame();
  }
  EXPECT_FALSE(ReadData("my.txt").empty());
  // Back at row 1 after the save ran, so g starts the next sequence.
  EXPECT_EQ(menus.menuRow[3], 1);
  Type("g");
  Frame();
  Type("q");
  // Frame returns false once quit is requested.
  EXPECT_FALSE(Frame());
}

}  // namespace
