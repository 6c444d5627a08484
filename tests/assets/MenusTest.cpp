// SPDX-FileCopyrightText: 2026 The Tessaloom and Cantovar authors
// SPDX-License-Identifier: Zlib
// The shipped key menus: every command of each menu is reached by a short sequence of keys,
// every key that does something is named on the HUD when it can be typed, and no sequence
// leaves the menu stuck.
#include <map>
#include <set>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "game/controls/MenuCommands.h"
#include "game/controls/Menus.h"
#include "game/screen/Commands.h"
#include "tests/game/GameFixture.h"

namespace {

const std::string shippedData = ASSETS_DATA;

int commandRun;
void RecordCommand(int, int command) { commandRun = command; }

using State = std::pair<int, int>;  // row, column

class MenusTest : public GameFixture {
 protected:
  MenusTest() {
    SetCommandExecutor(RecordCommand);
    for (int n = 1; n <= menuCount; ++n) {
      std::string name = "menu" + std::to_string(n) + ".csv";
      WriteData(name, ReadFile(shippedData + "/" + name));
      LoadMenu(n);
    }
  }
  ~MenusTest() override { SetCommandExecutor(nullptr); }

  // Types one key in menu m at a state; the command it runs (0 none) and the state after it.
  static std::pair<int, State> Type(int m, State at, int key) {
    menus.currentMenu = m;
    menus.menuRow[m] = at.first;
    menus.menuCol[m] = at.second;
    commandRun = 0;
    NavigateMenu(key);
    return {commandRun, State{menus.menuRow[m], menus.menuCol[m]}};
  }

  // The cells the HUD draws at a state: those of the current row from the current column up to
  // the column before the next filled cell of the row above.
  static std::vector<std::string> Shown(int m, State at) {
    auto [r, c0] = at;
    int last = c0 + 1;
    while (last < menuColumnCapacity && menus.menuCell[m][r - 1][last].empty()) ++last;
    last = last < menuColumnCapacity ? last - 1 : menuColumnCapacity - 1;
    std::vector<std::string> shown;
    for (int c = c0; c <= last; ++c)
      if (!menus.menuCell[m][r][c].empty()) shown.push_back(menus.menuCell[m][r][c]);
    return shown;
  }
  // Whether the HUD names the key as a choice, written "k:" at the start of a word.
  static bool Named(const std::vector<std::string>& shown, int key) {
    std::string choice = std::string(1, static_cast<char>(key)) + ":";
    for (const std::string& line : shown)
      if (line.rfind(choice, 0) == 0 || line.find(" " + choice) != std::string::npos) return true;
    return false;
  }

  struct Walk {
    std::map<State, std::string> states;  // every state reached, with the keys that reach it
    std::map<int, std::string> commands;  // every command reached, with its shortest keys
  };
  // Tries every key at every state reached from a state, nearest states first.
  static Walk Explore(int m, State start = {1, 1}) {
    Walk walk;
    std::vector<State> todo = {start};
    walk.states[start] = "";
    for (size_t i = 0; i < todo.size(); ++i) {
      State at = todo[i];
      for (int key = 1; key < 256; ++key) {
        auto [command, next] = Type(m, at, key);
        std::string keys = walk.states[at] + static_cast<char>(key);
        if (command != 0)
          walk.commands.emplace(command, keys);
        else if (walk.states.emplace(next, keys).second)
          todo.push_back(next);
      }
    }
    return walk;
  }
};

TEST_F(MenusTest, EveryCommandIsReachedWithFewKeys) {
  for (int m = 1; m <= menuCount; ++m) {
    SCOPED_TRACE("menu " + std::to_string(m));
    Walk walk = Explore(m);
    std::set<int> reached;
    for (const auto& [command, keys] : walk.commands) {
      reached.insert(command);
      EXPECT_LE(keys.size(), 3u) << "command " << command << ": " << keys;
    }
    std::set<int> expected = {menuClose};
    for (int command = 1; command <= lastMenuCommand[m]; ++command)
      if (MenuDefines(m, command)) expected.insert(command);
    EXPECT_EQ(reached, expected);
  }
}

TEST_F(MenusTest, EveryKeyThatDoesSomethingIsNamedOnTheHud) {
  for (int m = 1; m <= menuCount; ++m) {
    Walk walk = Explore(m);
    for (const auto& [at, keys] : walk.states) {
      SCOPED_TRACE("menu " + std::to_string(m) + " after \"" + keys + "\"");
      std::vector<std::string> shown = Shown(m, at);
      ASSERT_FALSE(shown.empty());
      for (int key = 1; key < 256; ++key) {
        auto [command, next] = Type(m, at, key);
        if (command != 0 || next != at) {
          EXPECT_TRUE(Named(shown, key)) << "key " << char(key);
        }
      }
    }
  }
}

TEST_F(MenusTest, EveryStateLeadsBackToTheStartAndTheMenuKeyClosesAnOpenMenu) {
  for (int m = 1; m <= menuCount; ++m) {
    SCOPED_TRACE("menu " + std::to_string(m));
    Walk walk = Explore(m);
    for (const auto& [at, keys] : walk.states)
      EXPECT_FALSE(Explore(m, at).commands.empty()) << "stuck after \"" << keys << "\"";
    // The first line at rest names the key that opens the menu; typed again it closes it.
    EXPECT_EQ(Shown(m, {1, 1}).front().rfind("m:", 0), 0u);
    auto [none, open] = Type(m, {1, 1}, 'm');
    EXPECT_EQ(none, 0);
    EXPECT_EQ(Type(m, open, 'm').first, menuClose);
  }
}

TEST_F(MenusTest, TheGameMenuKeysAreTheDocumentedOnes) {
  std::map<std::string, int> documented = {
      {"ml", gameLoad},         {"ms", gameSave}, {"mo", gameOverlay}, {"mp", gamePause},
      {"mf", gameSwitchFigure}, {"mr", gameRecallNews}, {"mqy", gameQuit}, {"mqn", menuClose}};
  for (const auto& [keys, command] : documented) {
    State at{1, 1};
    int run = 0;
    for (char key : keys) std::tie(run, at) = Type(3, at, key);
    EXPECT_EQ(run, command) << keys;
  }
  // The keys the game also reads on their own never move the game menu.
  for (int key : {int{'w'}, 8, 9, 13, int{','}, 178})
    EXPECT_EQ(Type(3, {1, 1}, key), std::make_pair(0, State{1, 1})) << key;
}

}  // namespace
