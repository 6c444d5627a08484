// SPDX-FileCopyrightText: 2026 The Tessaloom and Cantovar authors
// SPDX-License-Identifier: Zlib
#include "game/screen/Draw.h"

void DrawLobby(const std::string& text) { DrawTextBox(text, 60, 400, 250, true); }
