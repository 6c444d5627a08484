#include "game/play/GamePlay.h"

#include "game/play/ComputerPlayers.h"
#include "game/play/Conversion.h"
#include "game/play/Elections.h"
#include "game/play/Movement.h"
#include "game/play/News.h"
#include "game/world/World.h"

Steps steps;

void PlayStep() {
  gameTime.steps += 1;
  gameClock.Advance(1);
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

int PlayFor(double seconds, uint32_t lastStep) {
  constexpr double step = 1.0 / stepsPerSecond;
  if (world.paused) {
    steps.owedSeconds = 0;
    return 0;
  }
  steps.owedSeconds += seconds;
  int played = 0;
  while (steps.owedSeconds >= step && played < maxStepsPerFrame && gameTime.steps < lastStep && !world.paused) {
    steps.owedSeconds -= step;
    PlayStep();
    ++played;
  }
  if (played == maxStepsPerFrame) steps.owedSeconds = 0;
  return played;
}
