// The computer players and the HUD label that names the class the human plays.
#pragma once
#include <string>

// "Playing as " and the class of the current player, with " (ia)" when the computer plays it.
extern std::string playingAsText;

// Rebuilds playingAsText; called at set-up, after a level load and when the current player or
// its class or computer flag changes.
void UpdatePlayingAsText();
