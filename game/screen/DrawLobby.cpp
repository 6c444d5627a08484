// SPDX-FileCopyrightText: 2026 The Tessaloom and Cantovar authors
// SPDX-License-Identifier: Zlib
#include "game/screen/Draw.h"

void DrawLobby(const std::vector<std::string>& lines) {
  float y = 220;
  for (const std::string& line : lines) {
    DrawTextBox(line, 80, 400, y, true);
    y += 25;
  }
}
