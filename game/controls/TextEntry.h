// SPDX-FileCopyrightText: 2026 The Tessaloom and Cantovar authors
// SPDX-License-Identifier: Zlib
// The text entry: a command that needs a text (a file name, a trigger text) runs in two passes.
// The first opens the entry, pre-filled, and leaves the command for Enter; while the entry is
// open the keys edit the text; Enter ends the entry and runs the command again, which then finds
// the text and does its work.
#pragma once
#include <string>

// The entry's state; a fresh value is no entry open and no text.
struct TextEntry {
  bool textEntry = false;  // keys edit the typed text instead of driving the menus
  std::string editText;    // the text being typed
  bool levelFieldEntry = false;  // the entry is for a level field: no field or line separator
  int entryMenu = 0;             // the menu whose command waits for the entry
  bool pausedForEntry = false;   // the entry held a running game, which it resumes at its end
};
extern TextEntry entry;

// The protocol seen from command `command` of menu `menu`: true when editText holds the text
// the command works on; otherwise opens the entry pre-filled with `prefill`, leaves the command
// for Enter and gives false. An entry for a level field (a trigger's text) refuses ";" and line
// breaks, which would split the level line.
bool TextEntered(int menu, int command, const std::string& prefill, bool levelField = false);
// The file-name entry of the loads and saves of the game: a running game is held while the name
// is typed and resumes as it was when the name is entered, an election under way with the
// seconds it had left (a paused game stays paused); the entry starts with the last name used.
bool FileNameEntered(int menu, int command);
// Escape while typing: the entry closes, its text and waiting command are forgotten and a game
// it held resumes as it was. False (nothing done) when no entry is open.
bool CancelTextEntry();
// The text typed, which the entry forgets.
std::string TakeEnteredText();
// Saves under the name typed with `save` (SaveGame, SaveForEditing), and once the file is written
// says "Saved to NAME" on the message line; a save that fails is told as every file problem is.
void SaveUnderEnteredName(bool (*save)(const std::string& name));

// The entry of the address the title's Join row joins, which waits for no key menu's command.
constexpr int joinEntryMenu = 0, joinEntryCommand = 1;

// What the entry is for, before the text typed: "Save game as: ", "Load game: ", "Load level: ",
// "Save level as: ", "Trigger text: ", "Join address: " by the command waiting for it; "Enter : "
// for any other, and for every entry with the setting ReadableMessages off.
std::string EntryPrompt();

// One key of an open entry (an 8-bit code, not 0): 8 rubs out the last character, any other
// key is added.
void EditText(int key);
// Enter: the keys drive the menus again.
void EndTextEntry();
