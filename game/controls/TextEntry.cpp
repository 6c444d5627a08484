// SPDX-FileCopyrightText: 2026 The Tessaloom and Cantovar authors
// SPDX-License-Identifier: Zlib
#include "game/controls/TextEntry.h"

#include "game/controls/Menus.h"
#include "game/play/Elections.h"
#include "game/world/SaveLoad.h"
#include "game/world/World.h"

TextEntry entry;

namespace {

constexpr int keyBackspace = 8;

void ResumeAfterEntry() {
  if (entry.pausedForEntry) ResumePlay();
  entry.pausedForEntry = false;
}

}  // namespace

bool TextEntered(int menu, int command, const std::string& prefill, bool levelField) {
  if (!entry.editText.empty()) return true;
  entry.textEntry = true;
  entry.levelFieldEntry = levelField;
  entry.entryMenu = menu;
  menus.pendingCommand[menu] = command;
  entry.editText = prefill;
  return false;
}

bool FileNameEntered(int menu, int command) {
  if (!TextEntered(menu, command, saveLoad.lastFileName)) {
    // People do not go on moving while the name is typed.
    if (!world.paused && world.status != statusVictory) {
      HoldPlay();
      entry.pausedForEntry = true;
    }
    return false;
  }
  ResumeAfterEntry();
  return true;
}

bool CancelTextEntry() {
  if (!entry.textEntry) return false;
  menus.pendingCommand[entry.entryMenu] = 0;
  ResumeAfterEntry();
  entry = {};
  return true;
}

std::string TakeEnteredText() {
  std::string text = entry.editText;
  entry.editText.clear();
  return text;
}

void EditText(int key) {
  if (entry.levelFieldEntry && (key == ';' || key == '\n')) return;
  if (key == keyBackspace) {
    if (!entry.editText.empty()) entry.editText.pop_back();
  } else {
    entry.editText += static_cast<char>(key);
  }
}

void EndTextEntry() { entry.textEntry = entry.levelFieldEntry = false; }
