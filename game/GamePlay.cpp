/*
 * Runs one frame of play: nothing while paused, avatars always move, and the rules run only while
 * playing.
 */
#include "game/GamePlay.h"

#include "game/ComputerPlayers.h"
#include "game/Conversion.h"
#include "game/Elections.h"
#include "game/Movement.h"
#include "game/World.h"

void PlayFrame() {
  if (paused) return;
  if (playing) {
    UpdateComputerPlayers();
    UpdateZoneInfluence();
  }
  MoveAvatars();
  if (playing) {
    UpdateLeaders();
    UpdateUnits();
    UpdateElection();
  }
}
