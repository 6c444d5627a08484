// SPDX-FileCopyrightText: 2026 The Tessaloom and Cantovar authors
// SPDX-License-Identifier: Zlib
// The game's sound: the effects of the moments of play, heard by watching the world change from
// step to step, the menus' ticks, and the music under play, all synthesized at build time into
// sounds/ (SoundFiles.h). The settings choose the volumes, or no sound at all (Sound=0), and
// without an audio device the game plays on silent. Sound never changes the game.
#pragma once
#include <array>
#include <cstddef>
#include <optional>
#include <vector>

#include "game/sound/SoundFiles.h"
#include "game/world/World.h"

// The sounds read and what the last watch saw; a fresh value has nothing read and nothing
// watched.
struct Sound {
  std::array<int, effectCount> effect = {};  // the output's numbers of the sounds, 0 for none
  std::array<int, musicCount> music = {};
  std::optional<Music> playing;  // the music asked for
  int watchedWorld = -1;         // the world the last watch saw (world.builds; -1 for none)
  int watchedPlayer = 0;         // and its current player,
  std::array<int, zoneCapacity + 1> lastOwner = {};  // its zones' owners, its people's sides
  std::array<int, unitCapacity + 1> unitSide = {};
  std::array<int, leaderCapacity + 1> leaderSide = {};
  int lastStatus = 0;  // and its status
};
extern Sound sound;

// Opens the audio device and reads the sounds, unless the settings turn sound off. Without a
// device the debug output says why in one line, and the game goes on silent.
void StartSound();
// Silences the sounds and closes the device.
void StopSound();

// Plays an effect at the effects' volume, after `delay` frames (at soundRate).
void PlayEffect(Effect effect, size_t delay = 0);
// Loops a music at the music's volume in place of the one playing.
void PlayMusic(Music music);

// The effects of what changed since the last call, for the current player: a person won over, a
// zone taken or lost, an election called, won or lost, the victory and the gates it opens. They
// play one after the other, in that order, each at most once; the music of play starts with the
// first call. After the world was built or reset (a load too), or the current player changed, the
// watch starts afresh and hears nothing. Returns what it heard (played when a device is open).
std::vector<Effect> WatchForSounds();
