#include "game/play/GamePlay.h"

#include "game/play/ComputerPlayers.h"
#include "game/play/Conversion.h"
#include "game/play/Elections.h"
#include "game/play/Movement.h"
#include "game/play/News.h"
#include "game/world/World.h"

void PlayFrame() {
  if (world.paused) return;
  if (world.playing) {
    UpdateComputerPlayers();
    UpdateZoneInfluence();
  }
  MoveAvatars();
  if (world.playing) {
    UpdateLeaders();
    UpdateUnits();
    UpdateElection();
    WatchForNews();
  }
}
