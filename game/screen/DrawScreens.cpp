// SPDX-FileCopyrightText: 2026 The Tessaloom and Cantovar authors
// SPDX-License-Identifier: Zlib
// The title screen, the pause menu and the options screen over the frame, centred on the
// display's size at the UI scale: the heading, a dark box behind every row and a bright one behind the row
// picked, the options screen's notice and the keys under the rows.
#include <string>

#include "engine/core/TLEngine.h"
#include "game/menus/Screens.h"
#include "game/screen/Draw.h"
#include "game/screen/Pictures.h"

namespace {

const std::string keysText = "Up, Down: choose   Enter or click: take   Left, Right: change   Escape: back";

void Fill(TLSPRITE* sprite, const MenuBox& box) {
  if (!sprite) return;
  sprite->SetWidth(box.right - box.left);
  sprite->SetHeight(box.bottom - box.top);
  sprite->Draw(box.left, box.top);
}

// The text centred on x, its line's top at y.
void PrintCentred(const std::string& text, float x, float y) {
  if (!TLDefaultFont) return;
  TLDefaultFont->Print(x - TLDefaultFont->GetTextWidth(text.c_str()) / 2, y, text.c_str());
}

void DrawRow(int row, float width, float height, float scale) {
  MenuBox box = RowBox(row, width, height, scale);
  Fill(row == screens.row ? pictures.menuSprite : pictures.boxSprite, box);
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
  PrintCentred(MenuHeading(), width / 2, first.top - 40 * scale);
  for (int row = 0; row < RowCount(); ++row) DrawRow(row, width, height, scale);
  if (!screens.notice.empty()) PrintCentred(screens.notice, width / 2, last.bottom + 14 * scale);
  PrintCentred(keysText, width / 2, height - 30 * scale);
}
