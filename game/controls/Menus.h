// SPDX-FileCopyrightText: 2026 The Tessaloom and Cantovar authors
// SPDX-License-Identifier: Zlib
// The key menus. Every command of the editor and the game is reached by typing a short sequence
// of keys; the sequences live in three tables of the data folder (see TLFindDataFile): menu1.csv
// (the editor menu), menu2.csv (the menu of a selected object) and menu3.csv (the game menu). A table
// is split like a level file: cells end at ";", rows at a line break (a last row without one is
// lost); the first 10 rows of 100 cells are kept. A cell is selected by its first character
// (lowered); its number, when it has one, is the command that landing on it runs.
#pragma once
#include <string>

constexpr int menuCount = 3;
constexpr int menuRowCapacity = 10;
constexpr int menuColumnCapacity = 100;

// The three tables and the keyboard's place in each; a fresh value is three empty tables, each
// at its first cell, and no menu driving the keyboard. Index 0 of every dimension holds nothing.
struct Menus {
  std::string menuCell[menuCount + 1][menuRowCapacity + 1][menuColumnCapacity + 1];
  int menuRows[menuCount + 1] = {};
  int menuRow[menuCount + 1] = {1, 1, 1, 1};  // position in each menu, from 1
  int menuCol[menuCount + 1] = {1, 1, 1, 1};
  int menuCommand[menuCount + 1] = {};     // command found by the last key (0 once it has run)
  int pendingCommand[menuCount + 1] = {};  // command that Enter runs next
  int currentMenu = 0;                     // the menu the keyboard drives, 1..3
};
static_assert(menuCount == 3, "the first cells of Menus::menuRow and menuCol count the menus");
extern Menus menus;

// Reads menu n (1..3) from its file and puts it back at its first cell. A missing file keeps
// the cells the menu had.
void LoadMenu(int n);

// Moves through the current menu with one typed character: a key that matches a cell of the
// current choice moves one row down in that cell's column (wrapping after the last row). When
// the cell reached is a command, menuCommand holds it and the menu goes back to its first cell.
// A key that moves the selection ticks (Effect::menuMove). Returns the command reached, 0 for
// none.
int MoveThroughMenu(int key);
