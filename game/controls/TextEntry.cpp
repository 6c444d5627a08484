// SPDX-FileCopyrightText: 2026 The Tessaloom and Cantovar authors
// SPDX-License-Identifier: Zlib
#include "game/controls/TextEntry.h"

#include "game/controls/MenuCommands.h"
#include "game/controls/Menus.h"
#include "game/play/Elections.h"
#include "game/play/News.h"
#include "game/world/SaveLoad.h"
#include "game/world/Settings.h"
#include "game/world/World.h"

TextEntry entry;

namespace {

constexpr int keyBackspace = 8;

struct Prompt {
  int menu, command;
  const char* text;
};
constexpr Prompt prompts[] = {
    {3, gameLoad, "Load game: "},           {3, gameSave, "Save game as: "},
    {1, editorLoad, "Load level: "},        {1, editorSave, "Save level as: "},
    {1, editorSaveGame, "Save game as: "},  {2, selectionEditText, "Trigger text: "},
    {joinEntryMenu, joinEntryCommand, "Join address: "},
};
constexpr char plainPrompt[] = "Enter : ";

// Resumes only a game this entry held, and clears the mark so a second call does nothing.
void ResumeAfterEntry() {
  if (entry.pausedForEntry) ResumePlay();
  entry.pausedForEntry = false;
}

}  // namespace

// entryMenu records whose pendingCommand belongs to the entry, for CancelTextEntry and
// EntryPrompt.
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
    // People do not go on moving while the name is typed; in a game played together they do, as
    // on the others' computers.
    if (!world.paused && world.status != statusVictory && !world.together) {
      HoldPlay();
      entry.pausedForEntry = true;
    }
    return false;
  }
  // On the second pass the held game resumes before the command does its load or save.
  ResumeAfterEntry();
  return true;
}

bool CancelTextEntry() {
  if (!entry.textEntry) return false;
  menus.pendingCommand[entry.entryMenu] = 0;
  // This resume must come before the reset, since entry = {} clears pausedForEntry.
  ResumeAfterEntry();
  entry = {};
  return true;
}

std::string TakeEnteredText() {
  std::string text = entry.editText;
  // Clearing the text makes the next TextEntered call open a fresh entry instead of reusing this
  // text.
  entry.editText.clear();
  return text;
}

void SaveUnderEnteredName(bool (*save)(const std::string& name)) {
  // The name is taken before saving, so it is gone whether or not the save succeeds.
  std::string name = TakeEnteredText();
  if (save(name)) Tell("Saved to " + name);
}

std::string EntryPrompt() {
  if (!settings.readableMessages) return plainPrompt;
  // Looks up the pair of entryMenu and the command waiting in it, and the first matching row gives
  // the text.
  int command = menus.pendingCommand[entry.entryMenu];
  for (const Prompt& prompt : prompts)
    if (prompt.menu == entry.entryMenu && prompt.command == command) return prompt.text;
  return plainPrompt;
}

void EditText(int key) {
  if (entry.levelFieldEntry && (key == ';' || key == '\n')) return;
  if (key == keyBackspace) {
    if (!entry.editText.empty()) entry.editText.pop_back();
  } else {
    entry.editText += static_cast<char>(key);
  }
}

// editText, entryMenu and pausedForEntry stay, so the command run again finds its text and
// FileNameEntered can resume the game it held.
void EndTextEntry() { entry.textEntry = entry.levelFieldEntry = false; }
