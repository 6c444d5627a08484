// SPDX-FileCopyrightText: 2026 The Tessaloom and Cantovar authors
// SPDX-License-Identifier: Zlib
// The game inside the engine: the set-up that makes the pictures and the players and loads the
// start level, the frame that reads the mouse and one key and runs play and drawing in a fixed
// order, and the teardown.
#pragma once
#include <string>

// What the frame shows besides the game: the zone map over the picture, the debug menu.
extern bool overlayShown;
extern bool debugMenuShown;

// Loads the menus, makes the pictures and the five players, starts the game clock and, in the
// game (startInGame), loads the start level "current.txt".
void GameSetup();
// One game frame: mouse, one key, the clock, then, once a level is ready, the map point under
// the cursor, game play unless paused, and the drawing. False once the player asked to quit.
bool GameFrame();
// The game's own keys of the configuration, section [Game], as the help tells them.
std::string GameSettingsHelp();
// Gives back the pictures and puts the whole game back as at program start.
void GameTeardown();

// Puts the state of every room of the game back as at program start: world, level texts, HUD
// texts, save and load, play, view, text entry, menus, keyboard, editor and frame. The pictures
// are the set-up's and teardown's business.
void ResetGame();
