// SPDX-FileCopyrightText: 2026 The Tessaloom and Cantovar authors
// SPDX-License-Identifier: Zlib
// Where levels and saved games live and how the world is replaced by one. Names are files of the
// data folders (see TLFolders.h): a level or table is read from the player's data folder when it
// is there, else from the shipped data/ folder; what the game saves goes to the player's. A name
// may not climb out of them. Every load goes through ReplaceWorld; the last name used is kept to
// pre-fill the next file-name entry. A file that cannot be loaded or saved, or a refused name, is
// told on the HUD's bottom-left line (selectionText) and reported on the debug output only; the
// line is cleared when the next load or save begins.
#pragma once
#include <string>

// The names and loads of the run; none at start.
struct SaveLoad {
  // The last file name loaded or saved through a menu (also when it was refused).
  std::string lastFileName;
  // The last game saved through a menu in this run: what the title screen's Continue loads.
  std::string lastSavedGame;
  // How many times a file replaced the world: what watches the world from frame to frame
  // compares it to start afresh after a load instead of taking the new level for a change.
  int worldsLoaded = 0;
};
extern SaveLoad saveLoad;

// False when the name climbs out of the data folder ("..").
bool InsideDataFolder(const std::string& name);
// InsideDataFolder for a name the player gave, at the start of a load or save: clears the HUD's
// bottom-left line, then tells a name that leaves.
bool NameInDataFolder(const std::string& name);

// What a missing file does to the world in ReplaceWorld.
enum class MissingFile {
  readsEmpty,      // the world is replaced by an empty level
  keepsLevel,      // play stops and is reset, the placements stay
  changesNothing,  // the world is left as it is
};
// What ReplaceWorld read.
enum class LevelRead { nothing, editorLevel, savedGame };

// Replaces the world by the level file at path: play stops, everything play derived is cleared
// and the file's records replace the tables (see ParseLevel); the game is paused exactly when
// the file is a game saved paused. `ready` is false meanwhile. A file that cannot be read is
// told.
LevelRead ReplaceWorld(const std::string& path, MissingFile missing);

// Replaces the world by the level file at path and builds it; a missing level reads as an empty
// one. With startInGame and keepAsCurrent set the level is also saved, in editor form, as the
// player's current.txt, where the next start begins.
void LoadLevelFile(const std::string& path, bool keepAsCurrent = true);
// LoadLevelFile for the level name of the data folders. A name that leaves the data folder loads
// nothing.
void LoadLevel(const std::string& name);
// LoadLevel for a level shown, not played (the title screen's map): current.txt is kept.
void ShowLevel(const std::string& name);

// The menus' loads and saves of a typed name; each keeps the name (see lastFileName) and does
// nothing else for a name that leaves the data folder. A game load plays on what it read, a
// saved game or an editor level as it is, and ignores a missing file; an editing load plays on a
// saved game only, never paused, and a missing file leaves the placements stopped and reset. A
// game save writes the complete form, an editing save the editor form; a save gives whether it
// wrote the file.
void LoadGame(const std::string& name);
bool SaveGame(const std::string& name);
void LoadForEditing(const std::string& name);
bool SaveForEditing(const std::string& name);
