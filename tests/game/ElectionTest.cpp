// SPDX-FileCopyrightText: 2026 The Tessaloom and Cantovar authors
// SPDX-License-Identifier: Zlib
#include "game/controls/MenuCommands.h"
#include "game/controls/Menus.h"
#include "game/controls/TextEntry.h"
#include "game/play/Elections.h"
#include "game/play/News.h"
#include "game/screen/Commands.h"
#include "game/screen/Keyboard.h"
#include "game/world/Level.h"
#include "game/world/SaveLoad.h"
#include "game/world/Settings.h"
#include "game/world/WorldBuild.h"
#include "tests/game/PlayFixture.h"

namespace {

class ElectionTest : public PlayFixture {
 protected:
  // A town hall (zone 1, centre (8.5, 8.5)), a castle (zone 2, centre (18.5, 8.5)) and
  // `plainZones` ordinary zones apart from each other; the current player stands in the town
  // hall. The first `owned` zones are its own.
  void BuildTown(int plainZones, int owned) {
    ClearPlay();
    AddPlayer(8.5f, 8.5f);
    AddPlayer(90, 90);
    AddDistrict(districtTownHall, 10, 10);
    AddDistrict(districtCastle, 20, 10);
    for (int i = 0; i < plainZones; ++i) AddDistrict(districtOrdinary, 30 + 10 * i, 10);
    BuildWorld();
    for (int z = 1; z <= owned; ++z) Own(z, 1);
    Frames(2);  // the player stands in its district from the first frame on
  }

  // Typed in the game menu.
  static void Keys(const std::string& keys) {
    menus.currentMenu = 3;
    for (char key : keys) HandleKey(static_cast<unsigned char>(key));
  }
};

TEST_F(ElectionTest, WStartsAnElectionOnlyInAnOwnTownHallWithTheMajority) {
  struct Case {
    const char* what;
    int plainZones, owned;
    bool ownsTownHall;
    Vector3 at;
    bool walking, playing;
    int district;  // standingDistrictKind
    bool starts;
    const char* told;  // why w was refused
  } cases[] = {
      {"3 of 5 zones, in its town hall", 3, 3, true, {8.5f, 0, 8.5f}, false, true, districtTownHall, true, ""},
      {"2 of 4 zones", 2, 2, true, {8.5f, 0, 8.5f}, false, true, districtTownHall, false,
       "Hold 3 of the 4 zones first: you hold 2"},
      {"3 of 5, in its castle", 3, 3, true, {18.5f, 0, 8.5f}, false, true, districtCastle, false,
       "Stand in your own town hall"},
      {"3 of 5, walking in its town hall", 3, 3, true, {8.5f, 0, 8.5f}, true, true, 0, false,
       "Stand in your own town hall"},
      {"3 of 5, in the editor", 3, 3, true, {8.5f, 0, 8.5f}, false, false, districtTownHall, false, ""},
      {"3 of 5 but not the town hall", 3, 3, false, {8.5f, 0, 8.5f}, false, true, 0, false,
       "Stand in your own town hall"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    BuildTown(c.plainZones, c.owned);
    if (!c.ownsTownHall) {
      Own(1, 0);
      Own(c.owned + 1, 1);
    }
    world.player[1].position = world.player[1].target = c.at;
    if (c.walking) world.player[1].target = Vector3(8.5f, 0, 9.5f);
    Frame();
    EXPECT_EQ(elections.standingDistrictKind[world.currentPlayer], c.district);
    world.playing = c.playing;
    news = {};
    // The guiding HUD offers w exactly when it works.
    EXPECT_EQ(GuidedBonusText() == "Press w to hold an election", c.starts);
    CallElection(world.currentPlayer);
    EXPECT_EQ(world.status, c.starts ? statusElection : statusRunning);
    EXPECT_EQ(NewsLine(), c.told);
  }
}

TEST_F(ElectionTest, TheDistrictLineNamesTheBonusOrTheElection) {
  BuildTown(3, 3);
  EXPECT_EQ(BonusText(), "Press w to hold an election");
  world.player[1].position = world.player[1].target = Vector3(18.5f, 0, 8.5f);
  Frame();
  EXPECT_EQ(BonusText(), "You have a 50% bonus over nobles");
  world.player[1].target = Vector3(18.5f, 0, 9.5f);
  Frame();
  EXPECT_EQ(BonusText(), "");
}

// The goal line: the zones held of all, and what to do next.
TEST_F(ElectionTest, TheGoalLineTellsTheZonesHeldAndTheNextStep) {
  struct Case {
    const char* what;
    int owned;             // the first zones of 5: the town hall, the castle, plain ones
    bool ownsTownHall;     // else the town hall goes to nobody and the next zone to the player
    bool inTownHall;       // else the player stands in the castle
    Status status;
    bool victoryDoor;      // the level has a door that victory opens
    const char* goal;
  } cases[] = {
      {"1 of 5", 1, true, true, statusRunning, true, "Zones 1 / 5 - hold 3 to call an election"},
      {"3 of 5 without the town hall", 3, false, false, statusRunning, true,
       "Zones 3 / 5 - Majority! Win your town hall, then press w there"},
      {"3 of 5, in the castle", 3, true, false, statusRunning, true, "Zones 3 / 5 - Majority! Go to your town hall and press w"},
      {"3 of 5, in the town hall", 3, true, true, statusRunning, true, "Zones 3 / 5 - Majority! Press w to hold the election"},
      {"3 of 5, in the town hall, paused", 3, true, true, statusPaused, true,
       "Zones 3 / 5 - Majority! Press w to hold the election"},
      {"during the election", 3, true, true, statusElection, true, "Zones 3 / 5 - keep 3 until the election ends"},
      {"after the victory", 3, true, true, statusVictory, true, "Zones 3 / 5 - Victory! Walk through the open gate"},
      {"after the victory, no door", 3, true, true, statusVictory, false, "Zones 3 / 5 - Victory!"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    BuildTown(3, c.owned);
    if (c.victoryDoor) AddTrigger(triggerLevelAfterVictory, "next.txt", 90, 90);
    if (!c.ownsTownHall) {
      Own(1, 0);
      Own(c.owned + 1, 1);
    }
    if (!c.inTownHall) world.player[1].position = world.player[1].target = Vector3(18.5f, 0, 8.5f);
    Frame();
    world.status = c.status;
    world.paused = c.status == statusPaused;
    EXPECT_EQ(GoalText(), c.goal);
  }
  world.playing = false;
  EXPECT_EQ(GoalText(), "");
}

TEST_F(ElectionTest, TheElectionEndsInVictoryOnlyWhenTheMajorityIsKept) {
  for (bool kept : {true, false}) {
    SCOPED_TRACE(kept ? "majority kept" : "majority lost");
    BuildTown(3, 3);
    CallElection(world.currentPlayer);
    EXPECT_EQ(StatusText(), "Election in : 30");
    Frames(13, 1000);
    EXPECT_EQ(StatusText(), "Election in : 17");
    if (!kept) Own(3, 0);  // 2 of 5: 2 x 2 > 5 fails
    Frames(16, 1000);
    EXPECT_EQ(world.status, statusElection);
    Frames(2, 1000);
    EXPECT_EQ(world.status, kept ? statusVictory : statusRunning);
    EXPECT_EQ(StatusText(), kept ? "VICTORY !" : "");
  }
}

// w works only while the game plays on: an election under way keeps its seconds, a victory keeps
// its open gates, and a paused game stays as it is; the news says why, and the district line
// offers w only when it works.
TEST_F(ElectionTest, WIsRefusedDuringAnElectionAfterVictoryAndWhilePaused) {
  BuildTown(3, 3);
  EXPECT_TRUE(AskForElection(world.currentPlayer).starts);
  EXPECT_EQ(GuidedBonusText(), "Press w to hold an election");
  CallElection(world.currentPlayer);
  Frames(20, 1000);
  struct Case {
    const char* what;
    Status status;
    const char* told;
  } cases[] = {
      {"during the election", statusElection, "The election is under way: keep your zones"},
      {"after the victory", statusVictory, "You have won: walk through an open gate"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    if (c.status == statusVictory) Frames(11, 1000);
    ASSERT_EQ(world.status, c.status);
    news = {};
    EXPECT_EQ(GuidedBonusText(), "");
    std::string before = StatusText();
    CallElection(world.currentPlayer);
    EXPECT_EQ(world.status, c.status);
    EXPECT_EQ(NewsLine(), c.told);
    EXPECT_EQ(StatusText(), before);  // the election's seconds go on
  }
}

// Without the guiding HUD w is taken as it first was: during an election it starts the seconds
// again, and after a victory it calls a new election.
TEST_F(ElectionTest, WithoutTheGuideWRestartsTheCountdownAndStartsANewElectionAfterVictory) {
  BuildTown(3, 3);
  ASSERT_TRUE(SetSetting("GuideHud", "0"));
  CallElection(world.currentPlayer);
  Frames(20, 1000);
  CallElection(world.currentPlayer);
  EXPECT_EQ(StatusText(), "Election in : 30");
  Frames(31, 1000);
  EXPECT_EQ(world.status, statusVictory);
  CallElection(world.currentPlayer);
  EXPECT_EQ(world.status, statusElection);
}

TEST_F(ElectionTest, PausingEndsAnElectionWithoutResultAndVictoryCannotBePaused) {
  BuildTown(3, 3);
  CallElection(world.currentPlayer);
  Frames(20, 1000);
  TogglePause();
  EXPECT_TRUE(world.paused);
  EXPECT_EQ(StatusText(), "game paused");
  Frames(5, 1000);
  TogglePause();
  EXPECT_FALSE(world.paused);
  EXPECT_EQ(world.status, statusRunning);
  Frames(20, 1000);
  EXPECT_EQ(world.status, statusRunning);

  // w while paused, with the conditions met on the last frame, changes nothing.
  TogglePause();
  news = {};
  CallElection(world.currentPlayer);
  EXPECT_EQ(world.status, statusPaused);
  EXPECT_EQ(NewsLine(), "The game is paused");
  EXPECT_EQ(GuidedBonusText(), "");
  TogglePause();
  EXPECT_EQ(world.status, statusRunning);
  EXPECT_EQ(GuidedBonusText(), "Press w to hold an election");

  CallElection(world.currentPlayer);
  Frames(31, 1000);
  ASSERT_EQ(world.status, statusVictory);
  TogglePause();
  EXPECT_FALSE(world.paused);
  EXPECT_EQ(StatusText(), "VICTORY !");
}

TEST_F(ElectionTest, NothingCatchesUpThePausedTime) {
  BuildTown(3, 3);
  world.player[1].position = world.player[1].target = Vector3(8.5f, 0, 9.8f);
  world.zone[2].lock.SetCurrent(20);  // the castle, which nobody guards
  int converted = AddUnit(classWorker, 8.5f, 10.5f);  // outside every zone
  int waiting = AddUnit(classWorker, 50, 50);
  world.unit[converted].conversion.Advance(0);
  world.unit[waiting].waitTimer.SetCurrent(5);
  world.unit[waiting].waitTimer.Advance(0);
  world.unit[waiting].waiting = true;
  Frame(1000);
  // 0.5 x 2.0 x 1 x 1 x 50 = 50 a second.
  EXPECT_FLOAT_EQ(world.unit[converted].conversion.GetCurrent(), 50);
  EXPECT_FLOAT_EQ(world.unit[waiting].waitTimer.GetCurrent(), 4);
  EXPECT_FLOAT_EQ(world.zone[2].lock.GetCurrent(), 19);

  TogglePause();
  Frames(10, 1000);
  EXPECT_FLOAT_EQ(world.unit[converted].conversion.GetCurrent(), 50);
  TogglePause();
  Frame(100);
  EXPECT_NEAR(world.unit[converted].conversion.GetCurrent(), 55, 1e-3);
  EXPECT_NEAR(world.unit[waiting].waitTimer.GetCurrent(), 3.9f, 1e-4);
  EXPECT_NEAR(world.zone[2].lock.GetCurrent(), 18.9f, 1e-4);
}

// Typing a file name holds the game without ending the election: the seconds left wait for the
// name, and no news says that the election ended (a save says only where it went).
TEST_F(ElectionTest, AnElectionSurvivesASaveAndAnEntryCancelled) {
  for (bool cancelled : {false, true}) {
    SCOPED_TRACE(cancelled ? "cancelled with Escape" : "saved");
    BuildTown(3, 3);
    CallElection(world.currentPlayer);
    Frames(10, 1000);
    news = {};
    ExecuteCommand(3, gameSave);
    EXPECT_TRUE(world.paused);
    EXPECT_EQ(StatusText(), "game paused");
    Frames(5, 1000);
    const std::string name = cancelled ? "cancelled.txt" : "election.txt";
    Keys(name);
    if (cancelled)
      EXPECT_TRUE(CancelTextEntry());
    else
      Keys("\r");
    EXPECT_FALSE(world.paused);
    EXPECT_EQ(world.status, statusElection);
    // The file holds the election under way.
    EXPECT_EQ(ReadData(name).find(";status;1;") != std::string::npos, !cancelled) << ReadData(name);
    Frame(1000);
    EXPECT_EQ(StatusText(), "Election in : 19");
    EXPECT_EQ(NewsLine(), cancelled ? "" : "Saved to election.txt");
    Frames(20, 1000);
    EXPECT_EQ(world.status, statusVictory);
  }
}

// A saved game comes back paused exactly when it was saved paused, and the status line says so;
// an election saved under way starts its 30 seconds again.
TEST_F(ElectionTest, ALoadTakesThePauseStateItsGameWasSavedIn) {
  BuildTown(3, 3);
  FormatLevel(true);
  WriteData("running.txt", level.levelText);
  TogglePause();
  FormatLevel(true);
  WriteData("paused.txt", level.levelText);
  TogglePause();
  CallElection(world.currentPlayer);
  FormatLevel(true);
  WriteData("election.txt", level.levelText);
  Frames(20, 1000);

  struct Case {
    const char* file;
    bool pausedBefore, paused;
    const char* status;  // the status line after a frame
  } cases[] = {
      {"paused.txt", false, true, "game paused"},
      {"paused.txt", true, true, "game paused"},
      {"running.txt", true, false, ""},
      {"election.txt", true, false, "Election in : 30"},
      {"election.txt", false, false, "Election in : 30"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.file) + (c.pausedBefore ? " into a paused game" : ""));
    if (world.paused != c.pausedBefore) TogglePause();
    ExecuteCommand(3, gameLoad);
    Keys(std::string(entry.editText.size(), '\b') + c.file + "\r");
    EXPECT_EQ(world.paused, c.paused);
    Frame();
    EXPECT_EQ(StatusText(), c.status);
    EXPECT_EQ(NewsLine(), "");
    Frames(5, 1000);
  }
  Frames(30, 1000);
  EXPECT_EQ(world.status, statusVictory);
}

// While paused the status line says so, also when the status read from a saved game is an
// election.
TEST_F(ElectionTest, TheStatusLineSaysGamePausedExactlyWhileTheGameIsPaused) {
  BuildTown(3, 3);
  TogglePause();
  world.status = statusElection;
  EXPECT_EQ(StatusText(), "game paused");
  TogglePause();
  EXPECT_EQ(StatusText(), "");
}

}  // namespace
