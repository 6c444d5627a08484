// SPDX-FileCopyrightText: 2026 The Tessaloom and Cantovar authors
// SPDX-License-Identifier: Zlib
#include "game/world/SaveLoad.h"

#include "engine/core/TLFolders.h"
#include "engine/report/TLReport.h"
#include "game/world/HudText.h"
#include "game/world/Level.h"
#include "game/world/World.h"
#include "game/world/WorldBuild.h"

SaveLoad saveLoad;

namespace {

// Tells the player why a file could not be loaded or saved ("Cannot save PATH: REASON"). The
// player may have named it: the report goes to the debug output, never to the dialog.
void TellFileProblem(const char* action, const std::string& file, const std::string& reason) {
  hud.selectionText = std::string("Cannot ") + action + " " + file + ": " + reason;
  TL_REPORT_LINE(0, "!usable", ("[Cantovar] " + hud.selectionText).c_str());
}

// The kept name, and whether the name may be used.
bool KeepName(const std::string& name) {
  saveLoad.lastFileName = name;
  return NameInDataFolder(name);
}

// True when the file is written.
bool SaveLevel(const std::string& name, bool complete) {
  std::string path = TLUserDataFile(name);
  std::error_code error = WriteLevel(path, complete);
  if (error) TellFileProblem("save", path, error.message());
  return !error;
}

}  // namespace

bool InsideDataFolder(const std::string& name) {
  size_t start = 0;
  while (start <= name.size()) {
    size_t end = name.find('/', start);
    if (end == std::string::npos) end = name.size();
    if (name.compare(start, end - start, "..") == 0) return false;
    start = end + 1;
  }
  return true;
}

bool NameInDataFolder(const std::string& name) {
  hud.selectionText.clear();  // the problem of an earlier load or save is over
  if (InsideDataFolder(name)) return true;
  TellFileProblem("use", name, "a file name may not leave the data folder");
  return false;
}

LevelRead ReplaceWorld(const std::string& path, MissingFile missing) {
  std::error_code error = ReadError(path);
  if (error) TellFileProblem("load", path, error.message());
  if (error && missing == MissingFile::changesNothing) return LevelRead::nothing;
  world.ready = false;
  ++saveLoad.worldsLoaded;
  StopGame();
  ResetWorld();
  LevelRead read = LevelRead::nothing;
  if (!error || missing == MissingFile::readsEmpty)
    read = ReadLevel(path) ? LevelRead::savedGame : LevelRead::editorLevel;
  // A game saved paused comes back paused; any other comes back running.
  world.paused = world.status == statusPaused;
  world.ready = true;
  return read;
}

void LoadLevelFile(const std::string& path, bool keepAsCurrent) {
  Player& own = world.player[world.currentPlayer];
  own.position = own.target;
  ReplaceWorld(path, MissingFile::readsEmpty);
  if (keepAsCurrent && startInGame) SaveLevel("current.txt", false);
  BuildWorld();
}

void LoadLevel(const std::string& name) {
  if (NameInDataFolder(name)) LoadLevelFile(TLFindDataFile(name));
}

void ShowLevel(const std::string& name) {
  if (NameInDataFolder(name)) LoadLevelFile(TLFindDataFile(name), false);
}

void LoadGame(const std::string& name) {
  if (!KeepName(name)) return;
  if (ReplaceWorld(TLFindDataFile(name), MissingFile::changesNothing) != LevelRead::nothing) world.playing = true;
}

bool SaveGame(const std::string& name) {
  if (!KeepName(name) || !SaveLevel(name, true)) return false;
  saveLoad.lastSavedGame = name;
  return true;
}

void LoadForEditing(const std::string& name) {
  if (!KeepName(name)) return;
  if (ReplaceWorld(TLFindDataFile(name), MissingFile::keepsLevel) != LevelRead::savedGame) return;
  world.playing = true;
  // The editor has no pause command: a game saved paused plays on.
  if (world.paused) {
    world.paused = false;
    world.status = statusRunning;
  }
}

bool SaveForEditing(const std::string& name) { return KeepName(name) && SaveLevel(name, false); }
