// SPDX-FileCopyrightText: 2026 The Tessaloom and Cantovar authors
// SPDX-License-Identifier: Zlib
// The game's own menus, drawn over the map: the title screen the game opens on (over the first
// level's map, slowly turning), the pause menu that Escape opens in play, and the options screen
// either of them reaches, and the title's Play together menu, which hosts or joins a game played
// together over the network. Up and Down move between the rows, Enter takes the row, Left and Right
// change an option, Escape goes back; the pointer over a row picks it and a left click takes it.
// With the setting TitleScreen off there are none: the game starts in the start level and Escape
// quits at once. The key menus of the game and the editor (Menus.h) are another thing.
#pragma once
#include <string>

enum class Screen { none, title, pause, options, together };

// What a row of a menu does.
enum class Choice { continueGame, newGame, load, options, levelEditor, quit, resume, save, quitToTitle, option, back,
                    playTogether, host, join };

// The menus' state; a fresh value shows none.
struct Screens {
  Screen shown = Screen::none;
  Screen optionsFrom = Screen::none;  // the menu the options screen goes back to
  int row = 0;                        // the row picked, from 0
  bool heldPlay = false;              // the pause menu held a running game, which Resume gives back
  float pointerX = -1, pointerY = -1;  // where the pointer was at the last frame's look
  Screen told = Screen::none;         // the menu the debug output last said is shown
  std::string notice;                 // the options screen's word on the last change not saved
  bool editorAsked = false;           // the title's Level editor: the editor starts when the game ends
  // The title's Play together asked to host or join (at joinAddress), which the frame acts on.
  enum class Ask { none, host, join } togetherAsked = Ask::none;
  std::string joinAddress = "127.0.0.1";  // the last address typed, HOST[:PORT]
};
extern Screens screens;

// One frame's input for the menus.
struct MenuInput {
  bool up = false, down = false, left = false, right = false, enter = false;
  float pointerX = -1, pointerY = -1;  // the pointer in frame pixels
  bool click = false;                  // the left button went down
  float width = 800, height = 600;     // the frame's size, which the rows are laid out in
  float scale = 1;                     // and the UI scale they are drawn at (TLUiScale)
  int key = 0;                         // the character typed, an 8-bit code: an open entry takes it
};

// A row's place in the frame, in pixels, y downwards.
struct MenuBox {
  float left = 0, top = 0, right = 0, bottom = 0;
  bool Holds(float x, float y) const { return x >= left && x < right && y >= top && y < bottom; }
};

// Whether the game opens on the title screen and Escape opens the pause menu (TitleScreen).
bool MenusInUse();
// Whether the title's map is behind the menu shown: the title itself, Play together, or options
// reached from the title.
bool OnTitle();

// Shows the title screen over the first level's map (the player's current level is kept), with
// its music.
void OpenTitle();
// Escape: opens the pause menu in play, closes a menu back to the one it came from, the pause
// menu back to play. False when Escape is not the menus' (no menus in use, or on the title
// screen, where it quits).
bool TakeEscape();
// The frame's answer to Play together: an empty refusal when the lobby opened, and the menus
// close; else the menu stays, over the title's map again, and its notice says why.
void AnswerTogetherAsked(const std::string& refusal);
// The frame's input: moves, takes a row, changes an option. A move ticks (Effect::menuMove).
void TakeMenuInput(const MenuInput& input);
// Reads this frame's keys, pointer and character from the engine for TakeMenuInput: the character
// is taken from the key menus, which see nothing while a menu is shown.
MenuInput ReadMenuInput();

// What the shown menu draws: its heading, its rows' texts and where each lies.
std::string MenuHeading();
int RowCount();
std::string RowText(int row);
// The rows are centred on a frame of width x height, their size and spacing times scale.
MenuBox RowBox(int row, float width, float height, float scale);
// The row under a point, -1 for none.
int RowAt(float x, float y, float width, float height, float scale);
// Says once on the debug output which menu is shown, after its first frame is drawn.
void TellMenuShown();
// Turns the title's map a little: `seconds` of real time.
void TurnTitleView(double seconds);
