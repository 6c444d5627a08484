// SPDX-FileCopyrightText: 2026 The Tessaloom and Cantovar authors
// SPDX-License-Identifier: Zlib
#include "game/menus/Options.h"

#include <algorithm>
#include <cmath>

#include "engine/config/TLConfig.h"
#include "engine/core/TLFolders.h"
#include "game/menus/Screens.h"
#include "game/sound/Sound.h"

namespace {

// The UI scales offered, in quarters; auto (0) follows the frame's height.
constexpr SettingName uiScales[] = {{"auto", 0},    {"0.75", 3}, {"1", 4}, {"1.25", 5}, {"1.5", 6},
                                    {"1.75", 7}, {"2", 8},    {"2.5", 10}, {"3", 12}};

const EngineOption engineOptions[] = {
    {"Fullscreen", "Full screen", &switchRange, switchNames, [] { return static_cast<int>(TLEngineSettings.Fullscreen); },
     [](int value) { TLEngineSettings.Fullscreen = value != 0; }},
    {"VSync", "VSync", &switchRange, switchNames, [] { return static_cast<int>(TLEngineSettings.VSync); },
     [](int value) { TLEngineSettings.VSync = value != 0; }},
    {"UiScale", "UI scale", nullptr, uiScales, [] { return static_cast<int>(std::lround(TLEngineSettings.UiScale * 4)); },
     [](int value) { TLEngineSettings.UiScale = static_cast<float>(value) / 4; }},
};

const SettingRange* Range(const OptionRow& row) { return row.game ? row.game->range : row.engine->range; }
std::span<const SettingName> Names(const OptionRow& row) { return row.game ? row.game->names : row.engine->names; }
const char* Key(const OptionRow& row) { return row.game ? row.game->key : row.engine->key; }
const char* Label(const OptionRow& row) { return row.game ? row.game->label : row.engine->label; }
const char* Section(const OptionRow& row) { return row.game ? "Game" : "TLCoreEngine"; }
int Value(const OptionRow& row) { return row.game ? row.game->read(settings) : row.engine->read(); }

// Switches are written as the shipped file writes them, 1 or 0; other settings by name.
std::string Written(const OptionRow& row, int value) {
  return Range(row) ? std::to_string(value) : SettingText(Names(row), value);
}

// Sound switched on opens the device and goes on with the music that was asked for; off closes
// it. A new music volume is heard once the music starts again.
void ApplySound(bool soundChanged) {
  std::optional<Music> music = sound.playing;
  if (soundChanged) {
    if (settings.sound)
      StartSound();
    else
      StopSound();
  }
  if (music) PlayMusic(*music);
}

void PutInForce(const OptionRow& row, int value) {
  if (!row.game) {
    row.engine->land(value);
    TLApplyDisplaySettings();
    return;
  }
  bool soundWas = settings.sound;
  row.game->land(settings, value);
  ApplySound(soundWas != settings.sound);
}

// Writes the value to the player's settings file; true once the file holds it.
bool Save(const OptionRow& row, const std::string& text) {
  if (!TLConfig) return false;
  TLConfig->SetSection(Section(row));
  TLConfig->Save(Key(row), text.c_str());
  bool kept = text == TLConfig->GetChar(Key(row), "");
  TLConfig->SetSection("Game");
  return kept;
}

}  // namespace

std::vector<OptionRow> OptionRows() {
  std::vector<OptionRow> rows;
  for (const GameSetting& setting : gameSettings) rows.push_back({&setting, nullptr});
  for (const EngineOption& option : engineOptions) rows.push_back({nullptr, &option});
  return rows;
}

std::string OptionText(const OptionRow& row) {
  return std::string(Label(row)) + ": " + SettingText(Names(row), Value(row));
}

int SteppedValue(const SettingRange* range, std::span<const SettingName> names, int value, int direction) {
  if (!range) {
    if (names.empty()) return value;
    int at = 0;
    for (size_t i = 0; i < names.size(); ++i)
      if (names[i].value == value) at = static_cast<int>(i);
    int count = static_cast<int>(names.size());
    return names[((at + (direction < 0 ? -1 : 1)) % count + count) % count].value;
  }
  int step = std::max(1, (range->highest - range->lowest) / 10);
  if (direction == 0) return value + step > range->highest ? range->lowest : value + step;
  return std::clamp(value + direction * step, range->lowest, range->highest);
}

bool ChangeOption(const OptionRow& row, int direction) {
  int value = SteppedValue(Range(row), Names(row), Value(row), direction);
  PutInForce(row, value);
  screens.notice.clear();
  if (Save(row, Written(row, value))) return true;
  screens.notice = std::string("Not saved: ") + TLSettingsFile() + " could not be written";
  return false;
}
