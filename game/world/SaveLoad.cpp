#include "game/world/SaveLoad.h"

#include "engine/report/TLReport.h"
#include "game/world/Level.h"
#include "game/world/World.h"
#include "game/world/WorldBuild.h"

std::string lastFileName;

namespace {

// The kept name, and whether the name may be used.
bool KeepName(const std::string& name) {
  lastFileName = name;
  return NameInDataFolder(name);
}

}  // namespace

std::string DataPath(const std::string& name) { return "data/" + name; }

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
  if (InsideDataFolder(name)) return true;
  TL_REPORT(0, "!InsideDataFolder(editText)",
            "[Cantovar] A file name may not leave the data folder: nothing is loaded or saved");
  return false;
}

LevelRead ReplaceWorld(const std::string& path, MissingFile missing) {
  bool exists = FileExists(path);
  if (!exists && missing == MissingFile::changesNothing) return LevelRead::nothing;
  ready = false;
  StopGame();
  ResetWorld();
  LevelRead read = LevelRead::nothing;
  if (exists || missing == MissingFile::readsEmpty)
    read = ReadLevel(path) ? LevelRead::savedGame : LevelRead::editorLevel;
  ready = true;
  return read;
}

void LoadLevel(const std::string& name) {
  if (!InsideDataFolder(name)) {
    TL_REPORT(0, "!InsideDataFolder(name)",
              "[Cantovar] A level name may not leave the data folder: the level is not loaded");
    return;
  }
  Player& own = player[currentPlayer];
  own.position = own.target;
  ReplaceWorld(DataPath(name), MissingFile::readsEmpty);
  if (startInGame) WriteLevel(DataPath("current.txt"), false);
  BuildWorld();
}

void LoadGame(const std::string& name) {
  if (!KeepName(name)) return;
  if (ReplaceWorld(DataPath(name), MissingFile::changesNothing) != LevelRead::nothing) playing = true;
}

void SaveGame(const std::string& name) {
  if (KeepName(name)) WriteLevel(DataPath(name), true);
}

void LoadForEditing(const std::string& name) {
  if (!KeepName(name)) return;
  if (ReplaceWorld(DataPath(name), MissingFile::keepsLevel) == LevelRead::savedGame) playing = true;
}

void SaveForEditing(const std::string& name) {
  if (KeepName(name)) WriteLevel(DataPath(name), false);
}

void ResetSaveLoad() { lastFileName.clear(); }
