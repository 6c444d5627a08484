// SPDX-FileCopyrightText: 2026 The Tessaloom and Cantovar authors
// SPDX-License-Identifier: Zlib
#include "game/sound/Sound.h"

#include <string>

#include "engine/core/TLEngine.h"
#include "engine/core/TLFolders.h"
#include "game/world/Settings.h"
#include "platform/audio/audio.h"

Sound sound;

namespace {

void Say(const std::string& line) { TLDebugOutput(("[Cantovar] " + line).c_str()); }

// Returns the output's number for a file, 0 when it cannot be read, with the reason in the debug
// output; PlayEffect then skips that effect.
int Read(const char* file) {
  std::string why;
  int number = platform::LoadSound(TLShippedFile(std::string("sounds/") + file), why);
  if (number == 0) Say(std::string("no sound ") + file + ": " + why);
  return number;
}

// Snapshots what Changes compares against at the next watch.
void Remember() {
  sound.watchedWorld = world.builds;
  sound.watchedPlayer = world.currentPlayer;
  for (int z = 1; z <= world.zoneCount; ++z) sound.lastOwner[z] = world.zone[z].owner;
  for (int u = 1; u <= world.unitCount; ++u) sound.unitSide[u] = world.unit[u].allegiance;
  for (int l = 1; l <= world.leaderCount; ++l) sound.leaderSide[l] = world.leader[l].allegiance;
  sound.lastStatus = world.status;
}

// True when any unit or leader now on the current player's side was on another side at the last
// watch.
bool PersonWon() {
  const int p = world.currentPlayer;
  for (int u = 1; u <= world.unitCount; ++u)
    if (world.unit[u].allegiance == p && sound.unitSide[u] != p) return true;
  for (int l = 1; l <= world.leaderCount; ++l)
    if (world.leader[l].allegiance == p && sound.leaderSide[l] != p) return true;
  return false;
}

// Whether a zone went from being the player's (or not) to being the player's (or not): taken is
// (false, true), lost (true, false).
bool ZoneChanged(bool wasPlayers, bool isPlayers) {
  // Stops at the first such zone, so any number of zones taken in one watch make one sound.
  for (int z = 1; z <= world.zoneCount; ++z)
    if ((sound.lastOwner[z] == world.currentPlayer) == wasPlayers && (world.zone[z].owner == world.currentPlayer) == isPlayers)
      return true;
  return false;
}

bool LockedExits() {
  for (int t = 1; t <= world.triggerCount; ++t)
    if (world.trigger[t].kind == triggerLevelAfterVictory) return true;
  return false;
}

std::vector<Effect> Changes() {
  std::vector<Effect> heard;
  auto hear = [&](bool happened, Effect effect) {
    if (happened) heard.push_back(effect);
  };
  const int before = sound.lastStatus, now = world.status;
  // Counted only on the watch where the status first reads victory.
  const bool won = now == statusVictory && before != statusVictory;
  hear(PersonWon(), Effect::personWon);
  hear(ZoneChanged(false, true), Effect::zoneTaken);
  hear(ZoneChanged(true, false), Effect::zoneLost);
  hear(now == statusElection && before != statusElection, Effect::electionCalled);
  // Both election sounds depend on the status seen at the last watch: election to victory is won,
  // election back to running is lost.
  hear(won && before == statusElection, Effect::electionWon);
  hear(now == statusRunning && before == statusElection, Effect::electionLost);
  hear(won, Effect::victory);
  hear(won && LockedExits(), Effect::gateOpening);
  return heard;
}

}  // namespace

void StartSound() {
  // Stopping first lets a restart close an open device and forget the sounds read before.
  StopSound();
  if (!settings.sound) {
    Say("sound off (Sound=0)");
    return;
  }
  std::string why;
  if (!platform::OpenAudio(soundRate, why)) {
    Say("no sound: " + why + "; the game goes on silent");
    return;
  }
  Say("sound through " + platform::AudioDriver());
  for (int e = 0; e < effectCount; ++e) sound.effect[e] = Read(effectFile[e]);
  for (int m = 0; m < musicCount; ++m) sound.music[m] = Read(musicFile[m]);
}

void StopSound() {
  platform::CloseAudio();
  // Resetting the whole value also sets watchedWorld back to -1, so the next watch only remembers.
  sound = {};
}

void PlayEffect(Effect effect, size_t delay) {
  const int e = static_cast<int>(effect);
  if (sound.effect[e] == 0) return;
  // Whole-program tests follow what is heard here.
  Say(std::string("sound ") + effectFile[e]);
  platform::PlaySound(sound.effect[e], settings.effectsVolume, delay);
}

void PlayMusic(Music music) {
  sound.playing = music;
  platform::LoopSound(sound.music[static_cast<int>(music)], settings.musicVolume);
}

std::vector<Effect> WatchForSounds() {
  // playing is empty until the first call, which starts the play music; after that the music is
  // not asked for again.
  if (sound.playing != Music::play) PlayMusic(Music::play);
  std::vector<Effect> heard;
  // A changed world.builds or current player means the snapshot belongs to another world, so
  // nothing is heard this time.
  if (sound.watchedWorld == world.builds && sound.watchedPlayer == world.currentPlayer) heard = Changes();
  Remember();
  size_t delay = 0;
  for (Effect effect : heard) {
    PlayEffect(effect, delay);
    // Each effect waits for the frames of those before it: effects of 1000 and 2000 frames make a
    // third start at 3000.
    delay += platform::SoundFrames(sound.effect[static_cast<int>(effect)]);
  }
  return heard;
}
