// SPDX-FileCopyrightText: 2026 The Tessaloom and Cantovar authors
// SPDX-License-Identifier: Zlib
#include "game/controls/Menus.h"

#include <algorithm>
#include <cctype>

#include "engine/core/TLFolders.h"
#include "game/world/TextFile.h"
#include "game/world/World.h"

std::string menuCell[menuCount + 1][menuRowCapacity + 1][menuColumnCapacity + 1];
int menuRows[menuCount + 1];
int menuRow[menuCount + 1], menuCol[menuCount + 1];
int menuCommand[menuCount + 1];
int pendingCommand[menuCount + 1];
int currentMenu;

namespace {

// The key that selects a cell; an empty cell has none.
int CellKey(const std::string& cell) {
  return cell.empty() ? -1 : std::tolower(static_cast<unsigned char>(cell[0]));
}

}  // namespace

void LoadMenu(int n) {
  std::string name = TLFindDataFile("menu" + IntToText(n) + ".csv");
  if (FileExists(name)) {
    FieldTable table;
    menuRows[n] = std::min(table.Split(ReadText(name)) - 1, menuRowCapacity);
    for (int r = 1; r <= menuRows[n]; ++r)
      for (int c = 1; c <= menuColumnCapacity; ++c) menuCell[n][r][c] = table.Field(r, c);
  }
  menuCol[n] = 1;
  menuRow[n] = 1;
}

int MoveThroughMenu(int key) {
  int m = currentMenu;
  // Scan the cells of the current choice from the current column; the choice goes on while the
  // row above the one reached has a cell in the next column.
  for (int q = menuCol[m];;) {
    if (key == CellKey(menuCell[m][menuRow[m]][q])) {
      menuRow[m] += 1;
      menuCol[m] = q;
      if (menuRow[m] > menuRows[m]) menuRow[m] = 1;
    }
    q += 1;
    if (q >= menuColumnCapacity || menuCell[m][menuRow[m] - 1][q].empty()) break;
  }
  menuCommand[m] = TextToInt(menuCell[m][menuRow[m]][menuCol[m]]);
  if (menuCommand[m] != 0) {
    menuCol[m] = 1;
    menuRow[m] = 1;
  }
  return menuCommand[m];
}

void ResetMenus() {
  for (int m = 0; m <= menuCount; ++m) {
    for (auto& row : menuCell[m])
      for (std::string& cell : row) cell.clear();
    menuRows[m] = menuCommand[m] = pendingCommand[m] = 0;
    menuRow[m] = menuCol[m] = 1;
  }
  currentMenu = 0;
}
