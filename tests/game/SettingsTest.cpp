// SPDX-FileCopyrightText: 2026 The Tessaloom and Cantovar authors
// SPDX-License-Identifier: Zlib
// The game's settings: section [Game] of TLConfig.ini read into `settings`, each value checked
// against the settings table, a refused one reported once and replaced by the default.
#include <fstream>
#include <string>
#include <vector>

#include "game/world/Settings.h"
#include "tests/game/GameFixture.h"

namespace {

// Every setting away from its default, so that a test sees what reading puts back.
constexpr Settings changed{false, Difficulty::classic, false, false, false, 1, 2, false, false};

class SettingsTest : public GameFixture {
 protected:
  SettingsTest() { settings = changed; }

  // The messages of the reports since the recorder was made.
  std::vector<std::string> Reported() const {
    std::vector<std::string> messages;
    for (const auto& report : recorder.reports) messages.push_back(report.message);
    return messages;
  }

  ReportRecorder recorder;
};

const std::string switchChoices = ": 0 to 1, yes, true, no or false; 1 is used";

TEST_F(SettingsTest, ReadingTakesTheValuesAllowedAndReportsEachRefusedOneOnceUsingTheDefault) {
  struct Case {
    const char* file;
    Settings read;
    std::vector<std::string> reported;
  } cases[] = {
      {"", Settings{}, {}},
      {"[Game]\nFindPath=0\nDifficulty=hard\nReadableMap=false\nGuideHud=0\n",
       {false, Difficulty::hard, false, true, true, 80, 50, false}, {}},
      {"[game]\nfindpath=NO\nDIFFICULTY=Easy\nReadableMap=1\nguidehud=No\n",
       {false, Difficulty::easy, true, true, true, 80, 50, false}, {}},
      {"[Game]\nFindPath=yes\nReadableMap=TRUE\n", {true, Difficulty::normal, true}, {}},
      // A key left out stays unset; written, it is set even to its default.
      {"[Game]\nDifficulty=classic\n", {std::nullopt, Difficulty::classic, true}, {}},
      {"[Game]\nDifficulty=classic\nFindPath=1\n", {true, Difficulty::classic, true}, {}},
      {"[Game]\nFindPath=01\nReadableMap=00\n", {true, Difficulty::normal, false}, {}},
      {"[Game]\nReadableMessages=0\n", {std::nullopt, Difficulty::normal, true, false}, {}},
      {"[Game]\nreadablemessages=No\nReadableMap=false\n", {std::nullopt, Difficulty::normal, false, false}, {}},
      {"[Game]\nReadableMessages=maybe\n", Settings{}, {"[Game] Unknown ReadableMessages" + switchChoices}},
      // A word a switch never took is refused, not taken as on.
      {"[Game]\nFindPath=off\nReadableMap=0\n", {std::nullopt, Difficulty::normal, false},
       {"[Game] Unknown FindPath" + switchChoices}},
      {"[Game]\nFindPath=\n", Settings{}, {"[Game] Unknown FindPath" + switchChoices}},
      {"[Game]\nReadableMap=2\n", Settings{}, {"[Game] ReadableMap out of range" + switchChoices}},
      {"[Game]\nGuideHud=off\n", Settings{}, {"[Game] Unknown GuideHud" + switchChoices}},
      {"[Game]\nReadableMap=-1\nFindPath=99999999999\n", Settings{},
       {"[Game] FindPath out of range" + switchChoices, "[Game] ReadableMap out of range" + switchChoices}},
      // Difficulty takes its names only, not the numbers behind them.
      {"[Game]\nSound=no\nEffectsVolume=0\nMusicVolume=100\n", {std::nullopt, Difficulty::normal, true, true, false, 0, 100}, {}},
      {"[Game]\nMusicVolume=101\nEffectsVolume=-1\nSound=2\n", Settings{},
       {"[Game] Sound out of range" + switchChoices, "[Game] EffectsVolume out of range: 0 to 100; 80 is used",
        "[Game] MusicVolume out of range: 0 to 100; 50 is used"}},
      {"[Game]\nMusicVolume=loud\nEffectsVolume=5.5\n", Settings{},
       {"[Game] Unknown EffectsVolume: 0 to 100; 80 is used", "[Game] Unknown MusicVolume: 0 to 100; 50 is used"}},
      {"[Game]\nTitleScreen=no\n", {std::nullopt, Difficulty::normal, true, true, true, 80, 50, true, false}, {}},
      {"[Game]\nDifficulty=2\nFindPath=on\n", Settings{},
       {"[Game] Unknown FindPath" + switchChoices,
        "[Game] Unknown Difficulty: easy, normal, hard or classic; normal is used"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    settings = changed;
    recorder.reports.clear();
    std::ofstream("TLConfig.ini") << c.file;
    ReadSettings();
    EXPECT_EQ(settings, c.read);
    EXPECT_EQ(Reported(), c.reported);
  }
}

TEST_F(SettingsTest, SetSettingChangesNothingForARefusedKeyOrValue) {
  struct Case {
    const char* key;
    const char* value;
    bool taken;
    Settings after;
  } cases[] = {
      {"FindPath", "True", true, {true, Difficulty::classic, false, false, false, 1, 2, false, false}},
      {"readablemap", "1", true, {false, Difficulty::classic, true, false, false, 1, 2, false, false}},
      {"Difficulty", "NORMAL", true, {false, Difficulty::normal, false, false, false, 1, 2, false, false}},
      {"ReadableMessages", "yes", true, {false, Difficulty::classic, false, true, false, 1, 2, false, false}},
      {"ReadableMessages", "2", false, changed},
      {"sound", "yes", true, {false, Difficulty::classic, false, false, true, 1, 2, false, false}},
      {"MusicVolume", "0", true, {false, Difficulty::classic, false, false, false, 1, 0, false, false}},
      {"EffectsVolume", "100", true, {false, Difficulty::classic, false, false, false, 100, 2, false, false}},
      {"MusicVolume", "100.0", false, changed},
      {"GUIDEHUD", "yes", true, {false, Difficulty::classic, false, false, false, 1, 2, true, false}},
      {"FindPath", "off", false, changed},
      {"FindPath", "2", false, changed},
      {"FindPath", "1.0", false, changed},
      {"Difficulty", "0", false, changed},
      {"Difficulty", "classic ", false, changed},
      {"Speed", "1", false, changed},
      {"", "", false, changed},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.key) + "=" + c.value);
    settings = changed;
    EXPECT_EQ(SetSetting(c.key, c.value), c.taken);
    EXPECT_EQ(settings, c.after);
  }
}

TEST_F(SettingsTest, EachDefaultOfTheTableIsTheDefaultOfItsMember) {
  for (const GameSetting& setting : gameSettings)
    EXPECT_TRUE(SetSetting(setting.key, setting.byDefault)) << setting.key;
  // FindPath's member is unset at first: walk orders then take its default, 1, but where the
  // difficulty walks the computer players straight.
  Settings defaults;
  defaults.findPath = true;
  EXPECT_EQ(settings, defaults);
  settings = changed;
  settings = {};
  EXPECT_EQ(settings, Settings{});
}

}  // namespace
