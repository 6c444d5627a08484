// SPDX-FileCopyrightText: 2026 The Tessaloom and Cantovar authors
// SPDX-License-Identifier: Zlib
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "assets/sounds/SoundArt.h"
#include "assets/sounds/Wav.h"
#include "game/controls/Menus.h"
#include "game/sound/Sound.h"
#include "game/screen/Commands.h"
#include "game/world/Level.h"
#include "game/world/World.h"
#include "tests/game/GameFixture.h"

namespace {

std::vector<std::pair<int, int>> commandsRun;

void RecordCommand(int menu, int command) { commandsRun.emplace_back(menu, command); }

class MenuTest : public GameFixture {
 protected:
  MenuTest() {
    commandsRun.clear();
    SetCommandExecutor(RecordCommand);
  }
  ~MenuTest() override { SetCommandExecutor(nullptr); }

  // Writes the table as menu n and loads it.
  void Load(int n, const std::string& table) {
    WriteData("menu" + IntToText(n) + ".csv", table);
    LoadMenu(n);
  }
  void Type(const std::string& keys) {
    for (char key : keys) NavigateMenu(static_cast<unsigned char>(key));
  }
  using Commands = std::vector<std::pair<int, int>>;
};

// "m" opens the choice of row 2 (as wide as row 1): a leads to command 7, b to a second choice
// (c: 12), Z to command 3.
const char* const menu =
    "m;x;x;x;\n"
    "a;b;Z;\n"
    "7;c;3;\n"
    ";12;;\n";

TEST_F(MenuTest, LoadMenuFillsTheCellsAndStartsAtTheFirst) {
  menus.menuRow[1] = 3;
  menus.menuCol[1] = 2;
  Load(1, menu);
  EXPECT_EQ(menus.menuRows[1], 4);
  EXPECT_EQ(menus.menuCell[1][2][3], "Z");
  EXPECT_EQ(menus.menuCell[1][4][2], "12");
  EXPECT_EQ(menus.menuCell[1][4][3], "");
  EXPECT_EQ(menus.menuRow[1], 1);
  EXPECT_EQ(menus.menuCol[1], 1);
}

TEST_F(MenuTest, ARowWithoutALineBreakIsLost) {
  Load(2, "a;b;\n5;6;");
  EXPECT_EQ(menus.menuRows[2], 1);
  EXPECT_EQ(menus.menuCell[2][2][1], "");
}

TEST_F(MenuTest, OnlyTenRowsOfAHundredCellsAreKept) {
  std::string wide;
  for (int c = 1; c <= 105; ++c) wide += "c" + IntToText(c) + ";";
  std::string table;
  for (int r = 1; r <= 12; ++r) table += wide + "\n";
  Load(3, table);
  EXPECT_EQ(menus.menuRows[3], menuRowCapacity);
  EXPECT_EQ(menus.menuCell[3][10][100], "c100");
}

TEST_F(MenuTest, LoadingAMenuLeavesTheLevelReadersTextAndSplitAlone) {
  level.fileText = "building;0;";
  SplitFields();
  Load(1, menu);
  EXPECT_EQ(level.fileText, "building;0;");
  EXPECT_EQ(Field(1, 1), "building");
  EXPECT_EQ(Field(2, 1), "");
}

TEST_F(MenuTest, AMissingFileKeepsTheCellsAndResetsThePosition) {
  Load(1, menu);
  menus.menuRow[1] = 2;
  std::filesystem::remove("data/menu1.csv");
  LoadMenu(1);
  EXPECT_EQ(menus.menuCell[1][1][1], "m");
  EXPECT_EQ(menus.menuRow[1], 1);
  LoadMenu(2);  // never loaded: nothing matches in it
  menus.currentMenu = 2;
  Type("ma7;");
  EXPECT_TRUE(commandsRun.empty());
  EXPECT_EQ(menus.menuRow[2], 1);
}

TEST_F(MenuTest, ASequenceEndingOnANumberRunsItAndStartsAgain) {
  Load(1, menu);
  menus.currentMenu = 1;
  menus.pendingCommand[1] = 9;
  Type("ma");
  EXPECT_EQ(commandsRun, (Commands{{1, 7}}));
  EXPECT_EQ(menus.menuRow[1], 1);
  EXPECT_EQ(menus.menuCol[1], 1);
  EXPECT_EQ(menus.menuCommand[1], 0);
  EXPECT_EQ(menus.pendingCommand[1], 9);

  Type("mb");  // a second choice: nothing runs yet
  EXPECT_EQ(commandsRun.size(), 1u);
  EXPECT_EQ(menus.menuRow[1], 3);
  EXPECT_EQ(menus.menuCol[1], 2);
  Type("c");
  EXPECT_EQ(commandsRun.back(), std::make_pair(1, 12));
}

TEST_F(MenuTest, KeysAreComparedWithTheLoweredFirstCharacter) {
  Load(1, menu);
  menus.currentMenu = 1;
  Type("mZ");
  EXPECT_TRUE(commandsRun.empty());
  EXPECT_EQ(menus.menuRow[1], 2);
  Type("z");
  EXPECT_EQ(commandsRun, (Commands{{1, 3}}));
}

TEST_F(MenuTest, TheScanOfAChoiceLooksAtTheRowAboveIt) {
  // In row 1 the row above is empty: only the cell at the current column can match.
  Load(1, "m;n;\na;b;c;\n5;6;7;\n");
  menus.currentMenu = 1;
  Type("n");
  EXPECT_EQ(menus.menuRow[1], 1);
  // In row 2 the scan goes on while row 1 has a cell: "c" in column 3 is out of reach.
  Type("mc");
  EXPECT_TRUE(commandsRun.empty());
  EXPECT_EQ(menus.menuRow[1], 2);
  Type("b");
  EXPECT_EQ(commandsRun, (Commands{{1, 6}}));
}

TEST_F(MenuTest, OneKeyCanMatchAgainInTheRowItReached) {
  // "a" matches row 1 column 1, then row 2 column 2 during the same scan.
  Load(1, "a;x;\nx;a;\n5;9;\n");
  menus.currentMenu = 1;
  Type("a");
  EXPECT_EQ(commandsRun, (Commands{{1, 9}}));
}

TEST_F(MenuTest, AMatchOnTheLastRowWrapsToTheFirst) {
  Load(1, "a;x;\nb;c;\n");
  menus.currentMenu = 1;
  Type("a");
  EXPECT_EQ(menus.menuRow[1], 2);
  Type("c");
  EXPECT_EQ(menus.menuRow[1], 1);
  EXPECT_EQ(menus.menuCol[1], 2);  // the next scan of row 1 starts in the column of the match
  Type("x");
  EXPECT_EQ(menus.menuRow[1], 2);
  EXPECT_TRUE(commandsRun.empty());
}

TEST_F(MenuTest, KeysDriveTheCurrentMenuOnly) {
  Load(1, menu);
  Load(2, "q;\n21;\n");
  Load(3, menu);
  menus.currentMenu = 2;
  Type("mabzq");
  EXPECT_EQ(commandsRun, (Commands{{2, 21}}));
  EXPECT_EQ(menus.menuRow[1], 1);
  EXPECT_EQ(menus.menuRow[3], 1);
  // Each menu keeps its place while another one is driven.
  menus.currentMenu = 1;
  Type("mb");
  menus.currentMenu = 3;
  Type("ma");
  menus.currentMenu = 1;
  Type("c");
  EXPECT_EQ(commandsRun, (Commands{{2, 21}, {3, 7}, {1, 12}}));
}

TEST_F(MenuTest, CellsWithoutANumberRunNothing) {
  Load(1, "a;\nword;\n");
  menus.currentMenu = 1;
  Type("a");
  EXPECT_TRUE(commandsRun.empty());
  EXPECT_EQ(menus.menuRow[1], 2);
}

TEST_F(MenuTest, TheRealExecutorIsRestored) {
  SetCommandExecutor(nullptr);
  Load(1, menu);
  menus.currentMenu = 1;
  Type("ma");
  EXPECT_TRUE(commandsRun.empty());
  EXPECT_EQ(menus.menuRow[1], 1);
}

TEST_F(MenuTest, EachKeyThatMovesTheSelectionTicks) {
  // The tick as the build writes it, played into SDL's output that plays into nothing (the
  // tests' SDL_AUDIODRIVER).
  std::filesystem::create_directory("sounds");
  ASSERT_TRUE(WriteWav("sounds/menu-move.wav", MakeEffect(Effect::menuMove)));
  StartSound();
  Load(1, menu);
  menus.currentMenu = 1;
  struct Case {
    const char* keys;
    size_t ticks;
  } cases[] = {{"m", 1}, {"q", 0}, {"x", 0}, {"ma", 2}, {"mq", 1}, {"mbc", 3}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keys);
    LoadMenu(1);
    DebugCapture output;
    Type(c.keys);
    std::string text = output.Text();
    size_t ticks = 0;
    for (size_t at = 0; (at = text.find("[Cantovar] sound menu-move.wav", at)) != std::string::npos; ++at) ++ticks;
    EXPECT_EQ(ticks, c.ticks);
  }
  StopSound();
}

}  // namespace
