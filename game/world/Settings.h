// SPDX-FileCopyrightText: 2026 The Tessaloom and Cantovar authors
// SPDX-License-Identifier: Zlib
// The game's settings: section [Game] of the configuration, read when the game is set up. One
// table holds every key with its default, the values it takes, its help line and the member of
// `settings` it sets: reading the file, `Cantovar --help` and the check of a value go over it.
#pragma once
#include <optional>
#include <span>
#include <string>

// How hard the computer players play (the setting Difficulty); what each one sets is theirs
// (ComputerPlayers).
enum class Difficulty { easy, normal, hard, classic };

struct Settings {
  // Walk orders go round buildings and ground that stops walkers, over the ground grid (FindPath);
  // off, a figure walks straight at the point it is sent to. Unset (the key missing), the humans'
  // orders go round and the computer players walk as their difficulty has them (FindsPath).
  std::optional<bool> findPath;
  Difficulty difficulty = Difficulty::normal;  // (Difficulty)
  // The readable map (ReadableMap): grounds, owned district floors and building footprints filled
  // in their colours under the lines, owned buildings outlined in their owner's bright colour, a
  // ring under each leader, figures never crossed by the lines where they stand, and a
  // see-through zone map that shows where the figure is. Off: the map is lines only, as it first
  // was.
  bool readableMap = true;
  // Messages to be read (ReadableMessages): each piece of news stays on the message line for the
  // time it takes to read and the next waits for it, and the name entry says what it is for
  // ("Save game as: "). Off: a message stays 4 seconds and the next one takes its place at once,
  // and every entry says "Enter : ", as they first did.
  bool readableMessages = true;
  // Sound (Sound): the effects of play and the menus, and the music under play, each at its
  // volume 0..100 (EffectsVolume, MusicVolume). Off, no audio device is opened.
  bool sound = true;
  int effectsVolume = 80;
  int musicVolume = 50;
  // The guiding HUD (GuideHud): the goal and the next step on screen, every zone named by where
  // it lies, the zone under the figure with its protection, the gates marked, and the HUD's texts
  // laid out clear of the figure and of each other. Off: the HUD as it first was.
  bool guideHud = true;
  // The title screen (TitleScreen): the game opens on its menu, and Escape in play opens the
  // pause menu. Off: the game starts straight in the start level and Escape quits at once, as
  // it first did.
  bool titleScreen = true;

  bool operator==(const Settings&) const = default;
};
extern Settings settings;

// A word a setting takes (in any letter case), and the number it stands for.
struct SettingName {
  const char* word;
  int value;
};

// Whole numbers a setting takes as they are, from lowest to highest.
struct SettingRange {
  int lowest, highest;
};

// One key of section [Game]. A value is one of the names, or a whole number within the range;
// anything else is refused.
struct GameSetting {
  const char* key;
  const char* label;  // what the options screen calls it
  const char* byDefault;  // the value when the key is missing or refused, as it is written
  const SettingRange* range;  // null: no number is taken as it is
  std::span<const SettingName> names;
  const char* help;  // its line of the help, before the default
  void (*land)(Settings& into, int value);  // sets the member the setting is for
  int (*read)(const Settings& from);         // the number the member stands at
};

// What a switch takes: 0 or 1, or a word for either.
extern const SettingRange switchRange;
extern const std::span<const SettingName> switchNames;

// The keys of section [Game], in the order the help tells them.
extern const std::span<const GameSetting> gameSettings;

// The setting `key` (any letter case) of the table; null when there is none.
const GameSetting* FindSetting(const std::string& key);
// A value as it is written in the file: the first of the names for the number, else the number.
std::string SettingText(std::span<const SettingName> names, int value);

// Sets the setting `key` (any letter case) of `settings` from a value as written in the file;
// false, and nothing changed, when the key is not in the table or the value is refused.
bool SetSetting(const std::string& key, const std::string& value);
// Reads section [Game] of the configuration into `settings`: a key the section does not hold
// leaves its member at its default, a refused value is reported once, as a warning, and the
// default is used.
void ReadSettings();
// The help's lines of section [Game], one a key, with its default in brackets.
std::string GameSettingsHelp();
