// SPDX-FileCopyrightText: 2026 The Tessaloom and Cantovar authors
// SPDX-License-Identifier: Zlib
// The game's settings as the shipped files tell them: the shipped TLConfig.ini (setting them, or
// showing them commented out) and the README's Configuration section name exactly the keys of the
// settings table, section [Game].
#include <map>
#include <set>
#include <sstream>
#include <string>

#include "engine/config/TLConfig.h"
#include "game/world/Settings.h"
#include "tests/game/GameFixture.h"

namespace {

const std::string sourceDir = SOURCE_DIR;

std::map<std::string, std::string> shippedValues;
void KeepValue(const char* key, const char* value) { shippedValues[key] = value; }

// key -> default, from the rows of the README's table of section `Game`.
std::map<std::string, std::string> ReadmeRows() {
  std::istringstream readme(ReadFile(sourceDir + "/README.md"));
  std::string line;
  while (std::getline(readme, line) && line != "## Configuration") {}
  while (std::getline(readme, line) && !line.starts_with("Section `Game`")) {}
  std::map<std::string, std::string> rows;
  while (std::getline(readme, line) && !line.starts_with("|")) {}
  do {
    if (!line.starts_with("| `")) continue;  // the head of the table
    std::string key = line.substr(3, line.find('`', 3) - 3);
    std::string cells = line.substr(0, line.rfind(" |"));
    rows[key] = cells.substr(cells.rfind("| ") + 2);
  } while (std::getline(readme, line) && line.starts_with("|"));
  return rows;
}

// key -> value of the lines of section [Game] that show a key commented out (";Key=value").
std::map<std::string, std::string> CommentedOut(const std::string& file) {
  std::istringstream lines(file);
  std::string line, section;
  std::map<std::string, std::string> shown;
  while (std::getline(lines, line)) {
    if (line.starts_with("[")) section = line;
    size_t equals = line.find('=');
    if (section != "[Game]" || !line.starts_with(";") || equals == std::string::npos) continue;
    std::string key = line.substr(1, equals - 1);
    if (!key.empty() && key.find(' ') == std::string::npos) shown[key] = line.substr(equals + 1);
  }
  return shown;
}

using SettingsFilesTest = GameFixture;

TEST_F(SettingsFilesTest, TheShippedConfigurationHasEveryGameSettingWithAValueItTakes) {
  std::string file = ReadFile(sourceDir + "/assets/TLConfig.ini");
  folder.Write("TLConfig.ini", file);
  shippedValues.clear();
  TLConfig->SetMeUp("Game", KeepValue);
  std::map<std::string, std::string> commented = CommentedOut(file);
  // FindPath is left to the difficulty, which walks the computer players straight at classic.
  EXPECT_EQ(shippedValues.count("FindPath"), 0u);
  EXPECT_EQ(commented.count("FindPath"), 1u);
  std::set<std::string> keys, shipped;
  for (const GameSetting& setting : gameSettings) keys.insert(setting.key);
  for (const auto& values : {shippedValues, commented})
    for (const auto& [key, value] : values) {
      EXPECT_TRUE(shipped.insert(key).second) << key << " set and commented out";
      EXPECT_TRUE(SetSetting(key, value)) << key << "=" << value;
    }
  EXPECT_EQ(shipped, keys);
}

TEST_F(SettingsFilesTest, TheReadmeTellsEveryGameSettingWithItsDefault) {
  std::map<std::string, std::string> expected;
  for (const GameSetting& setting : gameSettings) expected[setting.key] = setting.byDefault;
  EXPECT_EQ(ReadmeRows(), expected);
}

}  // namespace
