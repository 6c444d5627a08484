// SPDX-FileCopyrightText: 2026 The Tessaloom and Cantovar authors
// SPDX-License-Identifier: Zlib
#include "game/screen/Keyboard.h"

#include "engine/core/TLEngine.h"
#include "engine/debugmenu/TLDebugMenu.h"
#include "game/controls/Menus.h"
#include "game/controls/TextEntry.h"
#include "game/controls/View.h"
#include "game/play/Orders.h"
#include "game/screen/Commands.h"
#include "game/screen/Frame.h"
#include "game/world/World.h"

Keyboard keyboard;

namespace {

// These are the character codes HandleKey passes; only the lowercase w (119) calls an election,
// and any other key not listed here only reaches the menu.
constexpr int keyTab = 9, keyEnter = 13, keyComma = 44, keyElection = 119, keySuperscriptTwo = 178;

// The keys that act before the menu sees them; the developer keys only in the editor program.
void FixedKey(int key) {
  switch (key) {
    case keyTab:
      // Steps the spacing 1, 2 … 10 and back to 1: from 10 the increment gives 11, which wraps to
      // 1.
      if (!startInGame && ++view.gridSpacing > 10) view.gridSpacing = 1;
      break;
    case keyEnter: {
      EndTextEntry();
      // The pending command is cleared before it runs, so a command that sets a new pending one
      // for this menu keeps it.
      int command = menus.pendingCommand[menus.currentMenu];
      menus.pendingCommand[menus.currentMenu] = 0;
      ExecuteCommand(menus.currentMenu, command);
      break;
    }
    case keyComma:
      if (!startInGame) frame.overlayShown = !frame.overlayShown;
      break;
    case keyElection:
      GiveOrder(OrderKind::election);
      break;
    case keySuperscriptTwo:
      if (!startInGame) {
        frame.debugMenuShown = !frame.debugMenuShown;
        if (TLDebugMenuInstance) TLDebugMenuInstance->SetVisible(frame.debugMenuShown);
      }
      break;
    default:
      break;
  }
}

}  // namespace

void HandleKey(int key) {
  static TLDEBUGTREENODE* keyboardNode = TLDEBUGMENU::GetOrCreateTreeNode("Keyboard");
  keyboardNode->Register("mykey", &keyboard.mykey);
  // Enter is let through even during an entry, so that FixedKey ends the entry and runs its
  // command.
  if (entry.textEntry && key != keyEnter) {
    EditText(key);
    return;
  }
  FixedKey(key);
  NavigateMenu(key);
}
