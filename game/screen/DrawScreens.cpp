// SPDX-FileCopyrightText: 2026 The Tessaloom and Cantovar authors
// SPDX-License-Identifier: Zlib
// The title screen, the pause menu and the options screen over the frame, centred on the
// display's size at the UI scale: a dark panel behind the heading and the rows, a bright box behind
// the row picked, the options screen's notice and the keys at the bottom.
#include <string>

#include "engine/core/TLEngine.h"
#include "game/menus/Screens.h"
#include "game/screen/Draw.h"
#include "game/screen/Pictures.h"

namespace {

// The keys the menu shown takes: only the options change values with Left and Right, and Escape
// on the title ends the game.
std::string KeysText() {
  return std::string("Up, Down: choose   Enter or click: take   ") +
         (screens.shown == Screen::options ? "Left, Right: change   " : "") +
         (screens.shown == Screen::title ? "Escape: quit" : "Escape: back");
}

void Fill(TLSPRITE* sprite, const MenuBox& box) {
  if (!sprite) return;
  sprite->SetWidth(box.right - box.left);
  sprite->SetHeight(box.bottom - box.top);
  sprite->Draw(box.left, box.top);
}

// The text centred on x, its line's top at y.
void PrintCentred(TLFONT* font, const std::string& text, float x, float y) {
  if (!font) return;
  font->Print(x - font->GetTextWidth(text.c_str()) / 2, y, text.c_str());
}

void PrintCentred(const std::string& text, float x, float y) { PrintCentred(TLDefaultFont, text, x, y); }

// The heading's font, two and a half times the default font (which follows the UI scale), made
// again only when that size changes; the default font when it cannot be made.
TLFONT* HeadingFont() {
  TLFONT* font = pictures.headingFont;
  if (!font || !TLDefaultFont) return TLDefaultFont;
  int size = TLDefaultFont->GetSize() * 5 / 2;
  if (!font->IsReady() || font->GetSize() != size) font->Setup(TLDefaultFont->GetFaceName(), size);
  return font->IsReady() ? font : TLDefaultFont;
}

void DrawRow(int row, float width, float height, float scale) {
  MenuBox box = RowBox(row, width, height, scale);
  if (row == screens.row) Fill(pictures.menuSprite, box);
  PrintCentred(RowText(row), (box.left + box.right) / 2, box.top + 5 * scale);
}

}  // namespace

void DrawScreens() {
  if (screens.shown == Screen::none || !TLDisplay) return;
  const float width = static_cast<float>(TLDisplay->GetWidth()), height = static_cast<float>(TLDisplay->GetHeight());
  const float scale = TLUiScale();
  // The game behind the pause menu is dimmed; the title's map shows as it is.
  if (!OnTitle()) Fill(pictures.boxSprite, {0, 0, width, height});
  MenuBox first = RowBox(0, width, height, scale), last = RowBox(RowCount() - 1, width, height, scale);
  Fill(pictures.boxSprite, {first.left - 30 * scale, first.top - 80 * scale, first.right + 30 * scale, last.bottom + 40 * scale});
  TLFONT* heading = HeadingFont();
  PrintCentred(heading, MenuHeading(), width / 2, first.top - 70 * scale);
  for (int row = 0; row < RowCount(); ++row) DrawRow(row, width, height, scale);
  if (!screens.notice.empty()) PrintCentred(screens.notice, width / 2, last.bottom + 14 * scale);
  PrintCentred(KeysText(), width / 2, height - 30 * scale);
}
