// SPDX-FileCopyrightText: 2026 The Tessaloom and Cantovar authors
// SPDX-License-Identifier: Zlib
#include "game/screen/Keyboard.h"

#include "engine/core/TLEngine.h"
#include "engine/debugmenu/TLDebugMenu.h"
#include "game/controls/Menus.h"
#include "game/controls/TextEntry.h"
#include "game/controls/View.h"
#include "game/play/Elections.h"
#include "game/screen/Commands.h"
#include "game/screen/Frame.h"
#include "game/world/World.h"

int mykey;

namespace {

constexpr int keyTab = 9, keyEnter = 13, keyComma = 44, keyElection = 119, keySuperscriptTwo = 178;

// The keys that act before the menu sees them; the developer keys only in the editor program.
void FixedKey(int key) {
  switch (key) {
    case keyTab:
      if (!startInGame && ++gridSpacing > 10) gridSpacing = 1;
      break;
    case keyEnter: {
      EndTextEntry();
      int command = pendingCommand[currentMenu];
      pendingCommand[currentMenu] = 0;
      ExecuteCommand(currentMenu, command);
      break;
    }
    case keyComma:
      if (!startInGame) overlayShown = !overlayShown;
      break;
    case keyElection:
      CallElection();
      break;
    case keySuperscriptTwo:
      if (!startInGame) {
        debugMenuShown = !debugMenuShown;
        if (TLDebugMenuInstance) TLDebugMenuInstance->SetVisible(debugMenuShown);
      }
      break;
    default:
      break;
  }
}

}  // namespace

void HandleKey(int key) {
  static TLDEBUGTREENODE* keyboardNode = TLDEBUGMENU::GetOrCreateTreeNode("Keyboard");
  keyboardNode->Register("mykey", &mykey);
  if (textEntry && key != keyEnter) {
    EditText(key);
    return;
  }
  FixedKey(key);
  NavigateMenu(key);
}

void ResetKeyboard() { mykey = 0; }
