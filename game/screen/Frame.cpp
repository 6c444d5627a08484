// SPDX-FileCopyrightText: 2026 The Tessaloom and Cantovar authors
// SPDX-License-Identifier: Zlib
#include "game/screen/Frame.h"

#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/core/TLEngine.h"
#include "engine/profiler/TLProfiler.h"
#include "game/controls/Menus.h"
#include "game/controls/TextEntry.h"
#include "game/controls/View.h"
#include "game/editor/Editor.h"
#include "game/menus/Screens.h"
#include "game/play/ComputerPlayers.h"
#include "game/play/Conversion.h"
#include "game/play/Elections.h"
#include "game/play/GamePlay.h"
#include "game/play/Movement.h"
#include "game/play/News.h"
#include "game/play/Orders.h"
#include "game/screen/Draw.h"
#include "game/screen/Keyboard.h"
#include "game/screen/Pictures.h"
#include "game/sound/Sound.h"
#include "game/together/Together.h"
#include "game/world/HudText.h"
#include "game/world/Level.h"
#include "game/world/Random.h"
#include "game/world/SaveLoad.h"
#include "game/world/Settings.h"
#include "game/world/World.h"

Frame frame;

namespace {

// The run ended on the title's Level editor; kept past the teardown, which resets the menus.
bool endedForEditor = false;

// The five players side by side at the origin, each playing its own class, all human.
void PlacePlayers() {
  world.playerCount = 1;
  for (int p = 1; p <= playerCapacity; ++p) {
    Player& one = world.player[p];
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
    view.dragStartX = view.mouseScreenX;
    view.dragStartY = view.mouseScreenY;
    dragging = true;
    return false;
  }
  return view.mouseScreenX != view.dragStartX || view.mouseScreenY != view.dragStartY;
}

void TellKeyTaken(int key) {
  // Whole-program tests wait for this line before they send what depends on the key.
  TLDebugOutput(("[Cantovar] key " + IntToText(key)).c_str());
}

// The mouse and one typed character for the map and the key menus.
void ReadInput() {
  TLPROFILERNODEPOINTER section("Input");
  // A click acts on the point under the cursor now: the cursor may have moved, and the button
  // gone down and up, since the last frame.
  ReadMouse();
  MouseToMap();
  if (TLMouse->LeftReleased()) {
    EndDrag();
    view.leftDrag = false;
  }
  if (TLMouse->LeftDown() && FollowDrag(view.leftDrag)) DragSelection();
  if (TLMouse->LeftPressed()) {
    TLDebugOutput("[Cantovar] left press");
    SelectAtMouse();
    // Whole-program tests check what a click hit: the cell and the point under the cursor, and
    // the selection.
    std::string picked = editor.selection.object == Object::none ? "nothing selected" : hud.selectionText;
    TLDebugOutput(("[Cantovar] picked at cell " + IntToText(view.xmousemap) + " " + IntToText(view.ymousemap) + ": " + picked).c_str());
    char point[80];
    std::snprintf(point, sizeof point, "[Cantovar] point under the cursor %.3f %.3f", view.xmousemapprecise, view.ymousemapprecise);
    TLDebugOutput(point);
  }
  if (TLMouse->MiddleReleased()) {
    StopRotation();
    view.middleDrag = false;
  }
  if (TLMouse->MiddleDown() && FollowDrag(view.middleDrag)) RotateView();
  if (TLMouse->RightReleased()) {
    TLDebugOutput("[Cantovar] right release");
    if (editor.pendingCreate != 0) {
      CreateAtMouse(editor.pendingCreate);
      editor.pendingCreate = 0;
    } else {
      OrderMove();
    }
  }
  if (int notches = TLMouse->GetWheel()) ZoomView(notches);
  ReadMouse();
  // Characters are compared as 8-bit codes: 178 is the superscript two.
  if (int key = static_cast<unsigned char>(TLKeyboard->PopChar())) {
    keyboard.mykey = key;
    TellKeyTaken(key);
    HandleKey(key);
  }
}

// Says once on the debug output that the first frame of a loaded level is drawn: from then on
// the game takes keys and clicks.
void AnnounceFirstFrame() {
  if (frame.announced) return;
  frame.announced = true;
  TLDebugOutput("[Cantovar] ready");
}

// Seconds of real time since the last frame, read once a frame from the engine's clock (which a
// journal records and replays); 0 for the first frame.
double SecondsSinceLastFrame() {
  uint32_t now = TLSMOOTHERPRIVATE::Now();
  double seconds = frame.timed ? (now - frame.lastClock) / 1000.0 : 0;
  frame.timed = true;
  frame.lastClock = now;
  return seconds;
}

// The steps of the rules this frame's time owes; played together, those every peer's orders are
// in for.
void Play(double seconds) {
  TLPROFILERNODEPOINTER section("GamePlay");
  if (PlayingTogether())
    TogetherPlay(seconds);
  else
    PlayFor(seconds);
}

// The lobby of a game played together: the network, the host's Enter, and the lobby's lines.
void ShowLobby() {
  LobbyFrame(static_cast<unsigned char>(TLKeyboard->PopChar()));
  SecondsSinceLastFrame();
  DrawLobby(LobbyLines());
  TellMenuShown();
}

// Hosts or joins as `options` say, from the player's current level; false, with the reason in
// together.status, when the socket cannot be opened.
bool OpenLobby(const TogetherOptions& options) {
  if (startInGame) LoadLevel("current.txt");
  return OpenTogether(options);
}

// Hosts or joins as the command line asked; when that cannot be, says why and quits.
void OpenTogetherAsAsked() {
  if (OpenLobby(frame.startTogether)) return;
  std::fprintf(stderr, "Cantovar: %s\n", together.status.c_str());
  world.quitRequested = true;
}

// Leaves a lobby opened from the title for the title's Play together, which says why.
void BackFromLobby(std::string why) {
  frame.lobbyFromTitle = false;
  together = {};
  AnswerTogetherAsked(why);
}

// The options that the title's Play together asked for: its address read as --join reads it.
bool AskedOptions(TogetherOptions& options, std::string& error) {
  if (screens.togetherAsked == Screens::Ask::join) return ReadJoinAddress(screens.joinAddress, options, error);
  options.role = TogetherOptions::host;
  return true;
}

// Hosts or joins as the title's Play together asked; the menu says what stopped it, rather than
// the game quitting as it does for the command line.
void OpenTogetherFromTitle() {
  if (screens.togetherAsked == Screens::Ask::none) return;
  TogetherOptions options;
  std::string error;
  bool opened = AskedOptions(options, error) && OpenLobby(options);
  screens.togetherAsked = Screens::Ask::none;
  if (!opened) return BackFromLobby(error.empty() ? together.status : error);
  frame.lobbyFromTitle = true;
  AnswerTogetherAsked("");
}

// A lobby opened from the title that stops before play (a join refused, the host gone) goes back
// to the menu.
void LeaveStoppedLobby() {
  if (frame.lobbyFromTitle && together.stage == Stage::stopped && !world.together) BackFromLobby(together.status);
}

// Escape in a lobby opened from the title goes back to the menu; the others' lobbies see this
// computer leave. In a lobby opened from the command line it quits, as the lobby says.
bool EscapeFromLobby() {
  if (!frame.lobbyFromTitle) return false;
  BackFromLobby("Left the lobby");
  return true;
}

// Opening the audio device and reading the sounds can take as long as the rest of the start, so
// they wait until the first frame is on the screen.
void StartSoundAfterFirstFrame() {
  if (!frame.announced || frame.soundStarted) return;
  frame.soundStarted = true;
  StartSound();
  if (OnTitle()) PlayMusic(Music::title);
}

// A menu takes the keys, the pointer and the character typed: the map and the key menus take
// nothing.
void ReadMenuInputs() {
  ReadMouse();
  MenuInput input = ReadMenuInput();
  if (input.key != 0 && entry.textEntry) TellKeyTaken(input.key);
  TakeMenuInput(input);
  OpenTogetherFromTitle();
}

// Escape closes a name being typed before it reaches the menus, and leaves a lobby opened from
// the title; without either it quits.
bool TakeEscapeKey() {
  if (CancelTextEntry()) return true;
  // A menu opened in the lobby would not be drawn, and its pause would hold this computer alone.
  if (InLobby()) return EscapeFromLobby();
  return TakeEscape();
}

// The title's map turns without being played; a game behind a menu goes on as paused.
void PlayOrTurn(double seconds) {
  if (OnTitle())
    TurnTitleView(seconds);
  else
    Play(seconds);
}

void Draw() {
  if (OnTitle())
    DrawWorld();
  else
    DrawFrame();
  DrawScreens();
  TellMenuShown();
}

}  // namespace

void StartPlay() {
  PlacePlayers();
  world.currentPlayer = 1;
  UpdatePlayingAsText();
  gameClock = {};
  gameClock.SetTarget(86400.0f);
  gameClock.Advance(1);  // its clock runs from the first step on
}

void GameSetup() {
  // The engine seeded the C library's generator at start-up (from a journal's seed on a replay):
  // its first number seeds the game's own stream.
  SeedRandom(static_cast<unsigned>(std::rand()));
  for (int n = 1; n <= menuCount; ++n) LoadMenu(n);
  menus.currentMenu = startInGame ? 3 : 1;
  MakePictures();
  StartPlay();
  ReadSettings();
  // Escape while a name is typed cancels the entry rather than quitting with the game unsaved,
  // and in play opens the pause menu.
  TLSetEscapeTaker(TakeEscapeKey);
  if (frame.startTogether.role != TogetherOptions::none) {
    OpenTogetherAsAsked();
  } else if (!frame.startLevel.empty()) {
    LoadLevelFile(frame.startLevel);
  } else if (MenusInUse()) {
    OpenTitle();
  } else if (startInGame) {
    LoadLevel("current.txt");
  }
}

bool GameFrame() {
  TLPROFILERNODEPOINTER section("GameFrame");
  StartSoundAfterFirstFrame();
  if (InLobby()) {
    ShowLobby();
    LeaveStoppedLobby();
    return !world.quitRequested;
  }
  if (screens.shown == Screen::none)
    ReadInput();
  else
    ReadMenuInputs();
  double seconds = SecondsSinceLastFrame();
  // A level is being loaded by a key or a trigger of this frame: nothing to pick or draw yet; or
  // the title's Play together opened the lobby, which the next frame shows.
  if (!world.ready || InLobby()) return !world.quitRequested;
  MouseToMap();
  PlayOrTurn(seconds);
  Draw();
  AnnounceFirstFrame();
  return !world.quitRequested;
}

void GameTeardown() {
  endedForEditor = screens.editorAsked;
  TLSetEscapeTaker(nullptr);
  ReleasePictures();
  StopSound();
  ResetGame();
}

bool EndedForEditor() { return endedForEditor; }

void ResetRules() {
  world = {};
  conversion = {};
  movement = {};
  elections = {};
  computerPlayers = {};
  news = {};
  gameTime = {};
  steps = {};
  gameClock = {};
}

void ResetGame() {
  ResetRules();
  level = {};
  hud = {};
  saveLoad = {};
  view = {};
  entry = {};
  menus = {};
  keyboard = {};
  editor = {};
  frame = {};
  settings = {};
  sound = {};
  screens = {};
  together = {};
  SetOrderSink(nullptr);  // a game played together kept the orders for its lockstep
}
