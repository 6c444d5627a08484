// SPDX-FileCopyrightText: 2026 The Tessaloom and Cantovar authors
// SPDX-License-Identifier: Zlib
// The options screen's rows: every key of the game's settings table (section [Game]), then the
// engine's Fullscreen, VSync and UiScale (section [TLCoreEngine]). A change is in force at once
// where it can be (full screen, VSync, the UI scale, the map, the HUD, the sound and its volumes)
// and is saved to the player's settings file, which is replaced whole or not at all.
#pragma once
#include <span>
#include <string>
#include <vector>

#include "engine/core/TLEngine.h"
#include "game/world/Settings.h"

// A key of section [TLCoreEngine] the options screen changes: the values it takes, as a game
// setting's, and the engine setting it stands for.
struct EngineOption {
  const char* key;
  const char* label;
  const SettingRange* range;
  std::span<const SettingName> names;
  int (*read)();
  void (*land)(int value);
};

// One row: a game setting, or an engine option.
struct OptionRow {
  const GameSetting* game = nullptr;
  const EngineOption* engine = nullptr;
};

std::vector<OptionRow> OptionRows();
// "Difficulty: normal", "VSync: yes", "UI scale: 1.5".
std::string OptionText(const OptionRow& row);
// The value after a change: direction -1 or +1 steps down or up, a tenth of a range at a time,
// stopping at its ends (a list of names wraps round); 0 takes the next, back to the first after
// the last.
int SteppedValue(const SettingRange* range, std::span<const SettingName> names, int value, int direction);
// Changes the option by direction (see SteppedValue), puts it in force and saves it. False when
// the settings file could not be written: the change stays in force for this run, the file stays
// as it was, and screens.notice says so.
bool ChangeOption(const OptionRow& row, int direction);
