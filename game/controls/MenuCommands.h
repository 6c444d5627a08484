// SPDX-FileCopyrightText: 2026 The Tessaloom and Cantovar authors
// SPDX-License-Identifier: Zlib
// The commands of the three key menus, by number: the numbers the menu files carry and the
// executors act on.
//
// A menu file (data/menu1.csv, menu2.csv, menu3.csv; see Menus.h) is a table of cells. A key that
// matches a cell's first character moves one row down that cell's column; the cell reached there
// either offers the next choice or holds, as its leading decimal digits, the number of the
// command that reaching it runs (a cell without leading digits runs nothing). In the shipped
// files each column of choices ends on such a number: in menu3.csv the column of "l:load" ends
// on 1, so the keys m then l run gameLoad.
#pragma once
#include "game/controls/Menus.h"

// The number the cell that closes a menu holds: no menu defines it, so reaching it only puts the
// menu back at its first cell.
constexpr int menuClose = 19;

// Menu 1, the editor menu. A create... command arms a creation that the next right release
// places (one row each of the creations table in Editor.cpp); the others act at once, or once
// the file name they ask for is typed.
enum EditorCommand {
  createSmallBuilding = 1,  // 2 x 2, height 3
  createMediumBuilding = 2,  // 3 x 2, height 5
  createTallBuilding = 3,  // 3 x 3, height 8
  createRoamingWorker = 4,
  createStandingWorker = 5,
  createMessage = 6,  // a trigger that shows its text
  createDoor = 7,  // a trigger that loads a level
  createRoute = 8,  // a waypoint that starts a new route
  editorLoad = 9,
  editorSave = 10,
  createWaypoint = 11,  // a waypoint on the current route
  editorBuild = 12,
  editorStop = 13,
  createSmallDistrict = 14,  // 3 x 3
  createMediumDistrict = 15,  // 5 x 5
  createLargeDistrict = 16,  // 10 x 10
  editorNextPlayer = 17,
  editorRepeat = 18,
  createRoad = 20,
  createLake = 21,
  createPark = 22,
  editorNextColour = 23,
  createWorkerLeader = 24,
  createWorkerLeaderType2 = 25,
  editorSwitchFigure = 26,
  editorReset = 27,
  editorComputer = 28,
  createAnyUnit = 29,  // a roaming unit of a random class
  createShortStop = 30,  // a waypoint on the current route where figures wait 10 seconds
  createLongStop = 31,  // and 60 seconds
  createAnyLeader = 32,  // a leader of a random class
  editorMorePlayers = 33,
  editorFewerPlayers = 34,
  createVictoryDoor = 35,  // a trigger that loads a level once the game is won
  editorSaveGame = 36
};

// Menu 2, the selected object's menu.
enum SelectionCommand {
  selectionWider = 1, selectionNarrower, selectionDeeper, selectionShallower, selectionHigher,
  selectionLower, selectionDelete, selectionDeselect, selectionNextKind, selectionDuplicate,
  selectionNextClass, selectionEditText
};

// Menu 3, the game menu.
enum GameCommand { gameLoad = 1, gameSave, gameOverlay, gamePause, gameSwitchFigure, gameQuit, gameRecallNews };

// The last command of each menu (index 0 holds nothing).
constexpr int lastMenuCommand[menuCount + 1] = {0, editorSaveGame, selectionEditText, gameRecallNews};

// Whether menu `menu` defines command `command`: every number from 1 to the menu's last but
// menuClose.
constexpr bool MenuDefines(int menu, int command) {
  return menu >= 1 && menu <= menuCount && command >= 1 && command <= lastMenuCommand[menu] &&
         command != menuClose;
}
