// SPDX-FileCopyrightText: 2026 The Tessaloom and Cantovar authors
// SPDX-License-Identifier: Zlib
// The HUD, in pixels of an 800 x 600 window: the menu's choices, the selection and player
// labels, the text boxes, and while playing the bonus line, the people bar, the zone marks and
// the status line; the zone overlay on request.
#include <algorithm>
#include <cstdint>

#include "engine/core/TLEngine.h"
#include "engine/core/TLSmoother.h"
#include "engine/profiler/TLProfiler.h"
#include "game/controls/Menus.h"
#include "game/controls/TextEntry.h"
#include "game/controls/View.h"
#include "game/editor/Editor.h"
#include "game/play/Elections.h"
#include "game/play/Movement.h"
#include "game/play/News.h"
#include "game/screen/Colours.h"
#include "game/screen/Draw.h"
#include "game/screen/Frame.h"
#include "game/screen/Pictures.h"
#include "game/world/HudText.h"

const std::string fellShortText = "No way there: going as near as the ground allows";

namespace {

void Print(float x, float y, const std::string& text) {
  if (TLDefaultFont) TLDefaultFont->Print(x, y, text.c_str());
}

// Where a text starts so that, at charWidth pixels a character, it reaches x.
float StartBefore(const std::string& text, float x, float charWidth) {
  return x - charWidth * static_cast<float>(text.size());
}

// The width in pixels of a line in the default font, whatever its face and size.
float TextWidth(const std::string& line) { return TLDefaultFont ? TLDefaultFont->GetTextWidth(line.c_str()) : 0; }

// The choices offered at the menu's current position, one under the other: the cells of the
// current row from the current column up to the column before the next cell of the row above.
// In row 1 that is the whole row; deeper, a table usually gives a choice one line that names
// its keys, the row above holding the cells that widen the choice.
void DrawMenuChoices() {
  int m = menus.currentMenu;
  if (m < 1 || m > menuCount) return;
  int r = menus.menuRow[m], first = menus.menuCol[m];
  int last = menuColumnCapacity - 1;
  for (int c = first + 1; c < menuColumnCapacity; ++c)
    if (!menus.menuCell[m][r - 1][c].empty()) {
      last = c - 1;
      break;
    }
  int k = 0;
  for (int c = first; c <= last; ++c)
    if (!menus.menuCell[m][r][c].empty()) Print(10, static_cast<float>(12 * ++k), menus.menuCell[m][r][c]);
}

// The units and leaders by the colour they show: uncommitted first, then each player's; the
// current player's segment carries its share in percent.
void DrawPeopleBar(const int people[6]) {
  float x = 20;
  for (int i = 0; i <= world.playerCount; ++i) {
    if (people[i] <= 0) continue;
    float width = static_cast<float>(people[i]) * barWidth / static_cast<float>(world.unitCount + world.leaderCount);
    if (pictures.playerMarker[i]) {
      pictures.playerMarker[i]->SetWidth(width);
      pictures.playerMarker[i]->Draw(x, 580);
    }
    if (i == world.currentPlayer) Print(x + width / 2 - 10, 560, IntToText(TruncateToInt(width / 2)) + "%");
    x += width;
  }
}

// One mark per zone in the colour of its owner.
void DrawZoneMarks() {
  if (!pictures.panelSprite) return;
  for (int i = 1; i <= world.zoneCount; ++i) {
    pictures.panelSprite->SetColor(playerColourBright[world.zone[i].owner]);
    pictures.panelSprite->Draw(static_cast<float>(230 + 15 * (i - 1)), 580);
  }
}

}  // namespace

std::vector<std::string> WrapText(const std::string& text, int maxChars) {
  std::vector<std::string> lines;
  std::string line;
  for (size_t i = 0; i < text.size(); ++i) {
    line += text[i];
    if (static_cast<int>(line.size()) > maxChars && i + 1 < text.size() && text[i + 1] == ' ') {
      lines.push_back(line);
      line.clear();
      ++i;  // the space that ended the line
    }
  }
  if (!line.empty()) lines.push_back(line);
  return lines;
}

void DrawTextBox(const std::string& text, int maxChars, float x, float y, bool centred) {
  float lineY = y;
  for (const std::string& line : WrapText(text, maxChars)) {
    Print(centred ? x - TextWidth(line) / 2 : x, lineY, line);
    lineY += 15;
  }
}

float DrawBoxedText(const std::string& text, float y) {
  std::vector<std::string> lines = WrapText(text, 60);
  float widest = 0;
  for (const std::string& line : lines) widest = std::max(widest, TextWidth(line));
  float width = widest + 16, height = 15 * static_cast<float>(lines.size()) + 8;
  if (pictures.boxSprite) {
    pictures.boxSprite->SetWidth(width);
    pictures.boxSprite->SetHeight(height);
    pictures.boxSprite->Draw(400 - width / 2, y - 4);
  }
  DrawTextBox(text, 60, 400, y, true);
  return y + height + 2;
}

void DrawHud(const int people[6]) {
  TLPROFILERNODEPOINTER section("HUD");
  DrawMenuChoices();
  // While playing, the people bar and its percentage take the bottom rows: the line (there, a
  // file that could not be loaded or saved) goes above them. For a few seconds after a
  // screenshot or a change of the profiler's trace, the line tells what became of its file.
  std::string notice = TLEngineNotice(TLSMOOTHERPRIVATE::Now());
  Print(10, world.playing ? 540 : 580, notice.empty() ? hud.selectionText : notice);
  Print(StartBefore(hud.playingAsText, 800, 8), 580, hud.playingAsText);
  // Boxed over the world, centred: the entry above the figure in the middle of the screen, the
  // news and the level's message below it.
  if (entry.textEntry) DrawBoxedText(EntryPrompt() + entry.editText, 240);
  float messageY = 330;
  for (const std::string& news : NewsShown()) messageY = DrawBoxedText(news, messageY);
  if (!movement.triggerText.empty()) DrawBoxedText(movement.triggerText, messageY);
  if (world.playing) {
    const std::string& bonus = BonusText();
    Print(StartBefore(bonus, 800, 9), 10, bonus);
    std::string zonePeople = ZonePeopleLine(CurrentFigurePosition());
    Print(StartBefore(zonePeople, 800, 9), 560, zonePeople);
    DrawPeopleBar(people);
    DrawZoneMarks();
    // The status line and a walk order's shortfall, boxed so that nothing drawn in the world
    // (a zone's padlock) runs through them.
    float statusY = 20;
    if (std::string status = StatusText(); !status.empty()) statusY = DrawBoxedText(status, statusY);
    if (movement.orderFellShort) DrawBoxedText(fellShortText, statusY);
  }
  if (frame.overlayShown) DrawZoneMap();
}
