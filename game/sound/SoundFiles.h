// SPDX-FileCopyrightText: 2026 The Tessaloom and Cantovar authors
// SPDX-License-Identifier: Zlib
// The game's sounds and their files under sounds/: what MakeSounds writes at build time and the
// game plays. Every file is a WAV of 16-bit mono samples at soundRate.
#pragma once
#include <array>

constexpr int soundRate = 22050;

// The moments of play that make a sound.
enum class Effect { personWon, zoneTaken, zoneLost, electionCalled, electionWon, electionLost, victory, gateOpening, menuMove };
constexpr int effectCount = static_cast<int>(Effect::menuMove) + 1;
constexpr std::array<const char*, effectCount> effectFile = {
    "person-won.wav", "zone-taken.wav",    "zone-lost.wav", "election-called.wav", "election-won.wav",
    "election-lost.wav", "victory.wav", "gate-opening.wav", "menu-move.wav"};

// The music loops: one under play, one for a title screen.
enum class Music { play, title };
constexpr int musicCount = static_cast<int>(Music::title) + 1;
constexpr std::array<const char*, musicCount> musicFile = {"play-music.wav", "title-music.wav"};
