// SPDX-FileCopyrightText: 2026 The Tessaloom and Cantovar authors
// SPDX-License-Identifier: Zlib
#include "game/screen/Frame.h"

#include <cstdio>
#include <string>

#include "engine/config/TLConfig.h"
#include "engine/core/TLEngine.h"
#include "engine/profiler/TLProfiler.h"
#include "engine/report/TLReport.h"
#include "game/controls/Menus.h"
#include "game/controls/TextEntry.h"
#include "game/controls/View.h"
#include "game/editor/Editor.h"
#include "game/play/ComputerPlayers.h"
#include "game/play/Conversion.h"
#include "game/play/Elections.h"
#include "game/play/GamePlay.h"
#include "game/play/Movement.h"
#include "game/play/News.h"
#include "game/screen/Draw.h"
#include "game/screen/Keyboard.h"
#include "game/screen/Pictures.h"
#include "game/world/HudText.h"
#include "game/world/Level.h"
#include "game/world/SaveLoad.h"
#include "game/world/World.h"

bool overlayShown;
bool debugMenuShown;

namespace {

// The first frame of a loaded level has been drawn and said so.
bool announced;

// The five players side by side at the origin, each playing its own class, all human.
void PlacePlayers() {
  playerCount = 1;
  for (int p = 1; p <= playerCapacity; ++p) {
    Player& one = player[p];
    one.position = Vector3(static_cast<float>(3 - p), 0, 0);
    one.target = one.position;
    one.id = p;
    one.computer = false;
    ReplaceSmoother(one.thinkTimer);
    one.thinkDelay = 5.0f;
  }
}

// Starts a drag with the cursor's position, or during one reads the cursor; true when the
// cursor has left the drag's start.
bool FollowDrag(bool& dragging) {
  ReadMouse();
  if (!dragging) {
    dragStartX = mouseScreenX;
    dragStartY = mouseScreenY;
    dragging = true;
    return false;
  }
  return mouseScreenX != dragStartX || mouseScreenY != dragStartY;
}

// The mouse and one typed character.
void ReadInput() {
  TLPROFILERNODEPOINTER section("Input");
  // A click acts on the point under the cursor now: the cursor may have moved, and the button
  // gone down and up, since the last frame.
  ReadMouse();
  MouseToMap();
  if (TLMouse->LeftReleased()) {
    EndDrag();
    leftDrag = false;
  }
  if (TLMouse->LeftDown() && FollowDrag(leftDrag)) DragSelection();
  if (TLMouse->LeftPressed()) {
    TLDebugOutput("[Cantovar] left press");
    SelectAtMouse();
    // Whole-program tests check what a click hit: the cell and the point under the cursor, and
    // the selection.
    std::string picked = selection.object == Object::none ? "nothing selected" : selectionText;
    TLDebugOutput(("[Cantovar] picked at cell " + IntToText(xmousemap) + " " + IntToText(ymousemap) + ": " + picked).c_str());
    char point[80];
    std::snprintf(point, sizeof point, "[Cantovar] point under the cursor %.3f %.3f", xmousemapprecise, ymousemapprecise);
    TLDebugOutput(point);
  }
  if (TLMouse->MiddleReleased()) {
    StopRotation();
    middleDrag = false;
  }
  if (TLMouse->MiddleDown() && FollowDrag(middleDrag)) RotateView();
  if (TLMouse->RightReleased()) {
    TLDebugOutput("[Cantovar] right release");
    if (pendingCreate != 0) {
      CreateAtMouse(pendingCreate);
      pendingCreate = 0;
    } else {
      OrderMove();
    }
  }
  if (int notches = TLMouse->GetWheel()) ZoomView(notches);
  ReadMouse();
  // Characters are compared as 8-bit codes: 178 is the superscript two.
  if (int key = static_cast<unsigned char>(TLKeyboard->PopChar())) {
    mykey = key;
    // Whole-program tests wait for this line before they send what depends on the key.
    TLDebugOutput(("[Cantovar] key " + IntToText(key)).c_str());
    HandleKey(key);
  }
}

// Says once on the debug output that the first frame of a loaded level is drawn: from then on
// the game takes keys and clicks.
void AnnounceFirstFrame() {
  if (announced) return;
  announced = true;
  TLDebugOutput("[Cantovar] ready");
}

// The rules of the game for this frame.
void Play() {
  TLPROFILERNODEPOINTER section("GamePlay");
  PlayFrame();
}

// The game's own keys of the configuration. The engine selects their section only once the game
// is set up: it is selected here first.
void ReadSettings() {
  if (!TLConfig) return;
  TLConfig->SetSection("Game");
  findPath = TLConfig->GetBool("FindPath", true);
  if (!SetDifficulty(TLConfig->GetChar("Difficulty", "normal")))
    TL_REPORT(0, "!SetDifficulty", "[Game] Unknown Difficulty: easy, normal, hard or classic; normal is used");
  readableMap = TLConfig->GetBool("ReadableMap", true);
}

}  // namespace

std::string GameSettingsHelp() {
  return "Section [Game], read when the game is set up:\n"
         "  FindPath         1: walk orders go round buildings and ground that stops walkers; 0: straight (1)\n"
         "  Difficulty       how the computer players play: easy, normal, hard, or classic (the game's own rules) (normal)\n"
         "  ReadableMap      1: grounds filled, owned zones tinted, leaders ringed; 0: the map in lines only (1)\n";
}

void GameSetup() {
  for (int n = 1; n <= menuCount; ++n) LoadMenu(n);
  currentMenu = startInGame ? 3 : 1;
  MakePictures();
  PlacePlayers();
  currentPlayer = 1;
  UpdatePlayingAsText();
  delete gameClock;
  gameClock = TLSMOOTHER::Create();
  gameClock->SetTarget(86400.0f);
  ReadSettings();
  // Escape while a name is typed cancels the entry rather than quitting with the game unsaved.
  TLSetEscapeTaker(CancelTextEntry);
  if (startInGame) LoadLevel("current.txt");
}

bool GameFrame() {
  TLPROFILERNODEPOINTER section("GameFrame");
  ReadInput();
  gameClock->Advance(1.0f);
  // A level is being loaded by a key or a trigger of this frame: nothing to pick or draw yet.
  if (!ready) return !quitRequested;
  MouseToMap();
  Play();
  DrawFrame();
  AnnounceFirstFrame();
  return !quitRequested;
}

void GameTeardown() {
  TLSetEscapeTaker(nullptr);
  ReleasePictures();
  ResetGame();
}

void ResetGame() {
  ClearWorld();
  ResetLevelTexts();
  ResetHudText();
  ResetSaveLoad();
  ResetConversion();
  ResetMovement();
  ResetElections();
  ResetComputerPlayers();
  ResetNews();
  ResetView();
  ResetTextEntry();
  ResetMenus();
  ResetKeyboard();
  ResetEditor();
  overlayShown = debugMenuShown = announced = false;
  readableMap = true;
}
