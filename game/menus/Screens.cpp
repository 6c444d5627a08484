// SPDX-FileCopyrightText: 2026 The Tessaloom and Cantovar authors
// SPDX-License-Identifier: Zlib
#include "game/menus/Screens.h"

#include <span>
#include <string>
#include <vector>

#include "engine/core/TLEngine.h"
#include "engine/core/TLInput.h"
#include "engine/display/TLDisplay.h"
#include "game/controls/MenuCommands.h"
#include "game/controls/Menus.h"
#include "game/controls/TextEntry.h"
#include "game/controls/View.h"
#include "game/menus/Options.h"
#include "game/play/Elections.h"
#include "game/sound/Sound.h"
#include "game/world/SaveLoad.h"
#include "game/world/Settings.h"
#include "game/world/World.h"

Screens screens;

namespace {

struct Row {
  Choice choice;
  const char* text;
};
constexpr Row titleRows[] = {{Choice::continueGame, "Continue"}, {Choice::newGame, "New game"},
                             {Choice::load, "Load"},             {Choice::playTogether, "Play together"},
                             {Choice::options, "Options"},       {Choice::levelEditor, "Level editor"},
                             {Choice::quit, "Quit"}};
constexpr Row pauseRows[] = {{Choice::resume, "Resume"},   {Choice::save, "Save"}, {Choice::load, "Load"},
                             {Choice::options, "Options"}, {Choice::quitToTitle, "Quit to title"}};
constexpr Row togetherRows[] = {{Choice::host, "Host a game"}, {Choice::join, "Join: "}, {Choice::back, "Back"}};

// The level the title screen shows and New game starts.
constexpr char firstLevel[] = "level1.txt";
// Radians a second the title's map turns.
constexpr double titleTurn = 0.05;
// The rows' size and spacing, in pixels.
constexpr float rowWidth = 320, rowHeight = 24, rowGap = 6;
constexpr int keyEnter = 13;

std::span<const Row> FixedRows() {
  if (screens.shown == Screen::title) return titleRows;
  if (screens.shown == Screen::pause) return pauseRows;
  if (screens.shown == Screen::together) return togetherRows;
  return {};
}

Choice ChoiceAt(int row) {
  if (screens.shown != Screen::options) return FixedRows()[row].choice;
  return row < static_cast<int>(OptionRows().size()) ? Choice::option : Choice::back;
}

// The row of the shown menu that takes `choice`.
int RowOf(Choice choice) {
  std::span<const Row> rows = FixedRows();
  for (size_t row = 0; row < rows.size(); ++row)
    if (rows[row].choice == choice) return static_cast<int>(row);
  return 0;
}

void Show(Screen screen) {
  screens.shown = screen;
  screens.row = 0;
  screens.notice.clear();
}

// Play goes on as the pause menu found it.
void ClosePause() {
  if (screens.heldPlay) ResumePlay();
  screens.heldPlay = false;
  Show(Screen::none);
}

void Leave() {
  if (screens.shown == Screen::pause)
    ClosePause();
  else
    Show(Screen::none);
}

void OpenOptions() {
  screens.optionsFrom = screens.shown;
  Show(Screen::options);
}

// Back to the menu this one was opened from, on the row that opened it.
void GoBack() {
  bool fromOptions = screens.shown == Screen::options;
  Show(fromOptions ? screens.optionsFrom : Screen::title);
  screens.row = RowOf(fromOptions ? Choice::options : Choice::playTogether);
}

// A character of the address typed; Enter asks to join there, and the next entry starts with it.
void TypeAddress(int key) {
  if (key == 0) return;
  if (key != keyEnter) return EditText(key);
  EndTextEntry();
  menus.pendingCommand[joinEntryMenu] = 0;
  screens.joinAddress = TakeEnteredText();
  screens.togetherAsked = Screens::Ask::join;
}

// The game last saved in this run, else the level the player last reached.
void ContinueGame() {
  Show(Screen::none);
  if (saveLoad.lastSavedGame.empty())
    LoadLevel("current.txt");
  else
    LoadGame(saveLoad.lastSavedGame);
}

void Take(Choice choice) {
  switch (choice) {
    case Choice::continueGame: ContinueGame(); break;
    case Choice::newGame:
      Show(Screen::none);
      LoadLevel(firstLevel);
      break;
    case Choice::load:
      Leave();
      FileNameEntered(3, gameLoad);
      break;
    case Choice::save:
      ClosePause();
      FileNameEntered(3, gameSave);
      break;
    case Choice::options: OpenOptions(); break;
    case Choice::levelEditor:
      screens.editorAsked = true;
      world.quitRequested = true;
      break;
    case Choice::quit: world.quitRequested = true; break;
    case Choice::resume: ClosePause(); break;
    case Choice::quitToTitle:
      ClosePause();
      OpenTitle();
      break;
    case Choice::option: ChangeOption(OptionRows()[screens.row], 0); break;
    case Choice::back: GoBack(); break;
    case Choice::playTogether: Show(Screen::together); break;
    case Choice::host: screens.togetherAsked = Screens::Ask::host; break;
    case Choice::join:
      TextEntered(joinEntryMenu, joinEntryCommand, screens.joinAddress);
      // Whole-program tests wait for this line before they type the address.
      TLDebugOutput("[Cantovar] typing the address to join");
      break;
  }
}

void Pick(int row) {
  if (row == screens.row) return;
  screens.row = row;
  PlayEffect(Effect::menuMove);
  // Whole-program tests wait for this line before they take the row.
  TLDebugOutput(("[Cantovar] menu row " + std::to_string(row) + ": " + RowText(row)).c_str());
}

void TakePointer(const MenuInput& input) {
  bool moved = input.pointerX != screens.pointerX || input.pointerY != screens.pointerY;
  screens.pointerX = input.pointerX;
  screens.pointerY = input.pointerY;
  int under = RowAt(input.pointerX, input.pointerY, input.width, input.height, input.scale);
  if (under < 0) return;
  if (moved || input.click) Pick(under);
  if (input.click) Take(ChoiceAt(under));
}

}  // namespace

bool MenusInUse() { return startInGame && settings.titleScreen; }

bool OnTitle() {
  return screens.shown == Screen::title || screens.shown == Screen::together ||
         (screens.shown == Screen::options && screens.optionsFrom == Screen::title);
}

void OpenTitle() {
  Show(Screen::title);
  ShowLevel(firstLevel);
  PlayMusic(Music::title);
}

bool TakeEscape() {
  if (!MenusInUse()) return false;
  switch (screens.shown) {
    case Screen::title: return false;
    case Screen::options:
    case Screen::together: GoBack(); return true;
    case Screen::pause: ClosePause(); return true;
    case Screen::none: break;
  }
  Show(Screen::pause);
  // Nobody moves while the menu is open; a game already paused or won stays as it is, and a game
  // played together goes on (a pause of one computer alone would set the worlds apart).
  screens.heldPlay = !world.paused && world.status != statusVictory && !world.together;
  if (screens.heldPlay) HoldPlay();
  return true;
}

void AnswerTogetherAsked(const std::string& refusal) {
  // The row that asked is kept for a refusal that comes later, from the lobby.
  screens.shown = refusal.empty() ? Screen::none : Screen::together;
  screens.notice = refusal;
  if (!refusal.empty()) ShowLevel(firstLevel);
}

void TakeMenuInput(const MenuInput& input) {
  if (screens.shown == Screen::none) return;
  if (screens.shown == Screen::together && entry.textEntry) return TypeAddress(input.key);
  const int count = RowCount();
  if (input.up) Pick((screens.row + count - 1) % count);
  if (input.down) Pick((screens.row + 1) % count);
  if (screens.shown == Screen::options && ChoiceAt(screens.row) == Choice::option && (input.left || input.right))
    ChangeOption(OptionRows()[screens.row], input.left ? -1 : 1);
  if (input.enter) {
    Take(ChoiceAt(screens.row));
    return;
  }
  TakePointer(input);
}

MenuInput ReadMenuInput() {
  MenuInput input;
  input.up = TLKeyPressed(TLKey::Up);
  input.down = TLKeyPressed(TLKey::Down);
  input.left = TLKeyPressed(TLKey::Left);
  input.right = TLKeyPressed(TLKey::Right);
  input.enter = TLKeyPressed(TLKey::Enter);
  if (TLMouse) {
    input.pointerX = TLMouse->GetX();
    input.pointerY = TLMouse->GetY();
    input.click = TLMouse->LeftPressed();
  }
  if (TLDisplay) {
    input.width = static_cast<float>(TLDisplay->GetWidth());
    input.height = static_cast<float>(TLDisplay->GetHeight());
  }
  input.scale = TLUiScale();
  if (TLKeyboard) input.key = static_cast<unsigned char>(TLKeyboard->PopChar());
  return input;
}

std::string MenuHeading() {
  switch (screens.shown) {
    case Screen::title: return "Cantovar";
    case Screen::pause: return "Paused";
    case Screen::options: return "Options";
    case Screen::together: return "Play together";
    case Screen::none: break;
  }
  return "";
}

int RowCount() {
  if (screens.shown == Screen::options) return static_cast<int>(OptionRows().size()) + 1;
  return static_cast<int>(FixedRows().size());
}

std::string RowText(int row) {
  if (screens.shown == Screen::together && ChoiceAt(row) == Choice::join)
    return entry.textEntry ? EntryPrompt() + entry.editText : FixedRows()[row].text + screens.joinAddress;
  if (screens.shown != Screen::options) return FixedRows()[row].text;
  std::vector<OptionRow> rows = OptionRows();
  return row < static_cast<int>(rows.size()) ? OptionText(rows[row]) : "Back";
}

MenuBox RowBox(int row, float width, float height, float scale) {
  const float pitch = (rowHeight + rowGap) * scale;
  const float rows = pitch * static_cast<float>(RowCount()) - rowGap * scale;
  const float top = (height - rows) / 2 + pitch * static_cast<float>(row);
  const float left = (width - rowWidth * scale) / 2;
  return {left, top, left + rowWidth * scale, top + rowHeight * scale};
}

int RowAt(float x, float y, float width, float height, float scale) {
  for (int row = 0; row < RowCount(); ++row)
    if (RowBox(row, width, height, scale).Holds(x, y)) return row;
  return -1;
}

void TellMenuShown() {
  if (screens.told == screens.shown) return;
  screens.told = screens.shown;
  // Whole-program tests wait for these lines before they send what the menu takes.
  const char* names[] = {"closed", "title", "pause", "options", "together"};
  TLDebugOutput((std::string("[Cantovar] menu ") + names[static_cast<int>(screens.shown)]).c_str());
}

void TurnTitleView(double seconds) { view.viewAngle += static_cast<float>(seconds * titleTurn); }
