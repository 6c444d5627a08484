/*
 * Routes each typed character: while a text entry is open every key but Enter edits editText,
 * otherwise the fixed keys act and then the current menu moves. Enter closes the entry and runs
 * the command left in pendingCommand, which on that second run finds the text through TextEntered.
 */
#include "game/Keyboard.h"

#include "engine/core/TLEngine.h"
#include "engine/debugmenu/TLDebugMenu.h"
#include "game/Commands.h"
#include "game/Elections.h"
#include "game/GameSetup.h"
#include "game/Menus.h"
#include "game/World.h"

std::string editText;
std::string lastFileName;

namespace {

constexpr int keyBackspace = 8, keyTab = 9, keyEnter = 13, keyComma = 44, keyElection = 119, keySuperscriptTwo = 178;

// The entry open is for a level field: its text may not hold a field or line separator.
bool levelFieldEntry;

void EditText(int key) {
  if (levelFieldEntry && (key == ';' || key == '\n')) return;
  if (key == keyBackspace) {
    if (!editText.empty()) editText.pop_back();
  } else {
    editText += static_cast<char>(key);
  }
}

// The keys that act before the menu sees them; the developer keys only in the editor program.
void FixedKey(int key) {
  switch (key) {
    case keyTab:
      if (!startInGame && ++gridSpacing > 10) gridSpacing = 1;
      break;
    case keyEnter: {
      // The entry is closed before the command runs, so a command that calls TextEntered with
      // editText rubbed out to empty opens the entry again.
      textEntry = levelFieldEntry = false;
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
  // Enter passes through even during an entry, so FixedKey can close it.
  if (textEntry && key != keyEnter) {
    EditText(key);
    return;
  }
  FixedKey(key);
  NavigateMenu(key);
}

bool TextEntered(int menu, int command, const std::string& prefill, bool levelField) {
  if (!editText.empty()) return true;
  textEntry = true;
  levelFieldEntry = levelField;
  pendingCommand[menu] = command;
  editText = prefill;
  return false;
}

void SwitchFigure() {
  int p = currentPlayer;
  playerLeaderFlag[p] += 1;
  // k numbers, in index order, the player's leaders whose conversion has reached 100, and the flag
  // is the number wanted. For example, if leaders 2 and 5 qualify, flag 1 picks 2 and flag 2 picks
  // 5. Flag 3 then exceeds k = 2 and resets both to 0, back to the player's own figure.
  int k = 0;
  for (int l = 1; l <= leaderCount; ++l) {
    if (leader[l].owner != p || !leader[l].conversion || leader[l].conversion->GetCurrent() < 100) continue;
    k += 1;
    if (k == playerLeaderFlag[p]) playerLeader[p] = l;
  }
  if (playerLeaderFlag[p] > k) {
    playerLeaderFlag[p] = 0;
    playerLeader[p] = 0;
  }
}
