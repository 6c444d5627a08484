// SPDX-FileCopyrightText: 2026 The Tessaloom and Cantovar authors
// SPDX-License-Identifier: Zlib
// The game inside the engine: the set-up that makes the pictures and the players and loads the
// start level, the frame that reads the mouse and one key and runs play and drawing in a fixed
// order, and the teardown.
#pragma once
#include <cstdint>
#include <string>

#include "game/together/Together.h"

// What the frame shows besides the game; nothing at start.
struct Frame {
  bool overlayShown = false;    // the zone map over the picture
  bool debugMenuShown = false;  // the debug menu
  bool announced = false;       // the first frame of a loaded level has been drawn and said so
  bool soundStarted = false;    // the frame after that one started the sound
  bool timed = false;           // a frame has read the clock: the next one plays the time since
  uint32_t lastClock = 0;       // that reading, in milliseconds
  std::string startLevel;       // a level file play starts on, past the title screen (--level)
  TogetherOptions startTogether;  // --host or --join: the game starts in the lobby
  bool lobbyFromTitle = false;  // the title's Play together opened the lobby: a stop goes back to it
};
extern Frame frame;

// The five players side by side at the origin, all human, the current one the first, and the game
// clock started: what play starts from before a level is loaded.
void StartPlay();
// Seeds the game's random stream, loads the menus, makes the pictures, starts play, reads the
// settings and starts: on the level file frame.startLevel when there is one; else in the game
// (startInGame) on the title screen, or with TitleScreen off on the start level "current.txt".
void GameSetup();
// One game frame: mouse, one key, the clock, then, once a level is ready, the map point under
// the cursor, game play unless paused, and the drawing. False once the player asked to quit.
// The frame after the first one drawn starts the sound.
bool GameFrame();
// Gives back the pictures, stops the sound and puts the whole game back as at program start.
void GameTeardown();

// Whether the run ended on the title screen's Level editor: the program then starts the editor.
bool EndedForEditor();

// Puts the rooms of the rules back as at program start: world, conversion, movement, elections,
// computer players, news, game time, steps and game clock.
void ResetRules();
// Puts the state of every room of the game back as at program start: world, level texts, HUD
// texts, save and load, play, view, text entry, menus, keyboard, editor, settings, sound, the
// game played together, frame and the title, pause and options menus. The pictures are the
// set-up's and teardown's business.
void ResetGame();
