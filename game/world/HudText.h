// SPDX-FileCopyrightText: 2026 The Tessaloom and Cantovar authors
// SPDX-License-Identifier: Zlib
// The texts of the HUD that the game's state decides: the status line's texts, the bonus line's
// texts, the label that names the class the human plays and the bottom-left line.
#pragma once
#include <array>
#include <string>

// The status line by status (index 0 empty) and the bonus line by district kind.
extern const std::array<std::string, 4> hudText;
extern const std::array<std::string, 7> bonusText;

// The HUD's texts that the game's state decides; empty at start.
struct Hud {
  // "Playing as " and the class of the current player, with " (ia)" when the computer plays it.
  std::string playingAsText;
  // The bottom-left line: the object the editor selected, a full table, or why a file the player
  // named could not be loaded or saved.
  std::string selectionText;
};
extern Hud hud;

// While the current player acts through a leader it won: "Acting through your teacher leader:
// switch figure to go back"; else "".
std::string LeaderText();

// Rebuilds playingAsText; called at set-up, after a level load and when the current player or
// its class or computer flag changes.
void UpdatePlayingAsText();
