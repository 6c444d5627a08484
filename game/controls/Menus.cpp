// SPDX-FileCopyrightText: 2026 The Tessaloom and Cantovar authors
// SPDX-License-Identifier: Zlib
#include "game/controls/Menus.h"

#include <algorithm>
#include <cctype>

#include "engine/core/TLFolders.h"
#include "game/sound/Sound.h"
#include "game/world/TextFile.h"
#include "game/world/World.h"

Menus menus;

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
    menus.menuRows[n] = std::min(table.Split(ReadText(name)) - 1, menuRowCapacity);
    for (int r = 1; r <= menus.menuRows[n]; ++r)
      for (int c = 1; c <= menuColumnCapacity; ++c) menus.menuCell[n][r][c] = table.Field(r, c);
  }
  menus.menuCol[n] = 1;
  menus.menuRow[n] = 1;
}

int MoveThroughMenu(int key) {
  int m = menus.currentMenu;
  bool moved = false;
  // Scan the cells of the current choice from the current column; the choice goes on while the
  // row above the one reached has a cell in the next column.
  for (int q = menus.menuCol[m];;) {
    if (key == CellKey(menus.menuCell[m][menus.menuRow[m]][q])) {
      menus.menuRow[m] += 1;
      menus.menuCol[m] = q;
      moved = true;
      if (menus.menuRow[m] > menus.menuRows[m]) menus.menuRow[m] = 1;
    }
    q += 1;
    if (q >= menuColumnCapacity || menus.menuCell[m][menus.menuRow[m] - 1][q].empty()) break;
  }
  if (moved) PlayEffect(Effect::menuMove);
  menus.menuCommand[m] = TextToInt(menus.menuCell[m][menus.menuRow[m]][menus.menuCol[m]]);
  if (menus.menuCommand[m] != 0) {
    menus.menuCol[m] = 1;
    menus.menuRow[m] = 1;
  }
  return menus.menuCommand[m];
}
