/*
 * Sends each menu command number to the editor, selection or game handler, and carries out the
 * game menu's load and save. Load and save first toggle the pause, then ask TextEntered whether
 * the name has been entered. Only once it has is the typed name checked against the data folder,
 * used, and kept as the next suggestion.
 */
#include "game/Commands.h"

#include <string>

#include "engine/report/TLReport.h"
#include "game/Editor.h"
#include "game/Elections.h"
#include "game/Keyboard.h"
#include "game/Level.h"
#include "game/World.h"
#include "game/WorldBuild.h"

bool NameInDataFolder(const std::string& name) {
  if (InsideDataFolder(name)) return true;
  TL_REPORT(0, "!InsideDataFolder(editText)",
            "[Cantovar] A file name may not leave the data folder: nothing is loaded or saved");
  return false;
}

void KeepFileName() {
  lastFileName = editText;
  editText.clear();
}

namespace {

// The game menu.
enum GameCommand { gameLoad = 1, gameSave, gameOverlay, gamePause, gameSwitchFigure, gameQuit };

void ExecuteGameCommand(int command) {
  switch (command) {
    case gameLoad: LoadGame(3, command); break;
    case gameSave: SaveGame(3, command); break;
    case gameOverlay: overlayShown = !overlayShown; break;
    case gamePause: TogglePause(); break;
    case gameSwitchFigure: SwitchFigure(); break;
    case gameQuit: quitRequested = true; break;
    default: break;
  }
}

}  // namespace

void ExecuteCommand(int menu, int command) {
  if (menu == 1) ExecuteEditorCommand(command);
  if (menu == 2) ExecuteSelectionCommand(command);
  if (menu == 3) ExecuteGameCommand(command);
}

void LoadGame(int menu, int command) {
  // Both passes pause or resume: the game waits while the name is typed.
  TogglePause();
  // Until the name is entered, control returns here, and editText is neither checked nor kept.
  if (!TextEntered(menu, command, lastFileName)) return;
  std::string path = DataPath(editText);
  // A saved game brings its zones, owners and gauges; an editor level is played as it is.
  if (NameInDataFolder(editText) && FileExists(path)) {
    // While ready is false, GameFrame returns before picking or drawing, so no frame sees a world
    // half rebuilt.
    ready = false;
    StopGame();
    ResetWorld();
    ReadLevel(path);
    playing = true;
    ready = true;
  }
  KeepFileName();
}

void SaveGame(int menu, int command) {
  TogglePause();
  if (!TextEntered(menu, command, lastFileName)) return;
  if (NameInDataFolder(editText)) WriteLevel(DataPath(editText), true);
  KeepFileName();
}
