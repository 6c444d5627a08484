/*
 * Builds the HUD label from the current player's class name and computer flag.
 */
#include "game/ComputerPlayers.h"

#include "game/World.h"

std::string playingAsText;

void UpdatePlayingAsText() {
  const Player& p = player[currentPlayer];
  playingAsText = "Playing as " + className[p.id];
  if (p.computer) playingAsText += " (ia)";
}
