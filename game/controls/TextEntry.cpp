// SPDX-FileCopyrightText: 2026 The Tessaloom and Cantovar authors
// SPDX-License-Identifier: Zlib
#include "game/controls/TextEntry.h"

#include "game/controls/Menus.h"
#include "game/play/Elections.h"
#include "game/world/SaveLoad.h"
#include "game/world/World.h"

bool textEntry;
std::string editText;

namespace {

constexpr int keyBackspace = 8;

// The entry open is for a level field: its text may not hold a field or line separator.
bool levelFieldEntry;
// The menu whose command waits for the entry.
int entryMenu;
// The entry paused a running game, which it resumes when it ends.
bool pausedForEntry;

void ResumeAfterEntry() {
  if (pausedForEntry) TogglePause();
  pausedForEntry = false;
}

}  // namespace

bool TextEntered(int menu, int command, const std::string& prefill, bool levelField) {
  if (!editText.empty()) return true;
  textEntry = true;
  levelFieldEntry = levelField;
  entryMenu = menu;
  pendingCommand[menu] = command;
  editText = prefill;
  return false;
}

bool FileNameEntered(int menu, int command) {
  if (!TextEntered(menu, command, lastFileName)) {
    // People do not go on moving while the name is typed.
    if (!paused && status != statusVictory) {
      TogglePause();
      pausedForEntry = true;
    }
    return false;
  }
  ResumeAfterEntry();
  return true;
}

bool CancelTextEntry() {
  if (!textEntry) return false;
  pendingCommand[entryMenu] = 0;
  ResumeAfterEntry();
  ResetTextEntry();
  return true;
}

std::string TakeEnteredText() {
  std::string text = editText;
  editText.clear();
  return text;
}

void EditText(int key) {
  if (levelFieldEntry && (key == ';' || key == '\n')) return;
  if (key == keyBackspace) {
    if (!editText.empty()) editText.pop_back();
  } else {
    editText += static_cast<char>(key);
  }
}

void EndTextEntry() { textEntry = levelFieldEntry = false; }

void ResetTextEntry() {
  EndTextEntry();
  editText.clear();
  entryMenu = 0;
  pausedForEntry = false;
}
