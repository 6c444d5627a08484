// SPDX-FileCopyrightText: 2026 The Tessaloom and Cantovar authors
// SPDX-License-Identifier: Zlib
#include "game/screen/Commands.h"

#include "game/controls/MenuCommands.h"
#include "game/controls/Menus.h"
#include "game/controls/TextEntry.h"
#include "game/editor/Editor.h"
#include "game/play/Movement.h"
#include "game/play/News.h"
#include "game/play/Orders.h"
#include "game/screen/Frame.h"
#include "game/world/SaveLoad.h"
#include "game/world/World.h"

namespace {

// NavigateMenu calls through this; SetCommandExecutor restores ExecuteCommand on nullptr, so it is
// never null.
CommandExecutor commandExecutor = ExecuteCommand;

void ExecuteGameCommand(int command) {
  switch (command) {
    case gameLoad:
      // Another world on one computer would part it from the others.
      if (world.together) Tell("A game played together cannot load another");
      else if (FileNameEntered(3, command)) LoadGame(TakeEnteredText());
      break;
    case gameSave:
      if (FileNameEntered(3, command)) SaveUnderEnteredName(SaveGame);
      break;
    case gameOverlay: frame.overlayShown = !frame.overlayShown; break;
    // Pause and switch go through the order stream, so a game played together applies them on
    // every computer alike.
    case gamePause: GiveOrder(OrderKind::pause); break;
    case gameSwitchFigure: GiveOrder(OrderKind::switchFigure); break;
    case gameQuit: world.quitRequested = true; break;
    case gameRecallNews: RecallNews(); break;
    default: break;
  }
}

}  // namespace

// The checks are independent; a menu other than 1, 2 or 3 runs nothing.
void ExecuteCommand(int menu, int command) {
  if (menu == 1) ExecuteEditorCommand(command);
  if (menu == 2) ExecuteSelectionCommand(command);
  if (menu == 3) ExecuteGameCommand(command);
}

void NavigateMenu(int key) {
  // Read before the move, so the command and its reset use the menu the key was typed in.
  int m = menus.currentMenu;
  // Zero means the key reached no command, so nothing runs.
  if (MoveThroughMenu(key) == 0) return;
  commandExecutor(m, menus.menuCommand[m]);
  // Cleared once run, so the same command is not run again.
  menus.menuCommand[m] = 0;
}

void SetCommandExecutor(CommandExecutor executor) {
  commandExecutor = executor ? executor : ExecuteCommand;
}
