// SPDX-FileCopyrightText: 2026 The Tessaloom and Cantovar authors
// SPDX-License-Identifier: Zlib
#include "game/world/Settings.h"

#include <charconv>
#include <cstdio>
#include <strings.h>
#include <vector>

#include "engine/config/TLConfig.h"
#include "engine/report/TLReport.h"

Settings settings;

namespace {

// Checked before any number and in any letter case; SettingText writes a switch back with the
// first word for its number, so 1 reads back as yes and 0 as no.
constexpr SettingName switchWords[] = {{"yes", 1}, {"true", 1}, {"no", 0}, {"false", 0}};

}  // namespace

// A switch is on or off: 1 or 0, or one of the words the configuration's switches have always
// taken.
const SettingRange switchRange{0, 1};
const std::span<const SettingName> switchNames = switchWords;

namespace {

// Both volumes take whole numbers 0 through 100 and no words.
constexpr SettingRange volumeRange{0, 100};

// Difficulty has no range, so only these four words are taken; a number such as 2 is refused as
// unknown even though it matches an enumerator.
constexpr SettingName difficultyNames[] = {{"easy", static_cast<int>(Difficulty::easy)},
                                           {"normal", static_cast<int>(Difficulty::normal)},
                                           {"hard", static_cast<int>(Difficulty::hard)},
                                           {"classic", static_cast<int>(Difficulty::classic)}};

// Each default here is the member's default in Settings.h; FindPath's, unset, is 1 but for the
// computer players at the difficulties that walk them straight.
constexpr GameSetting table[] = {
    {"FindPath", "Path finding", "1", &switchRange, switchWords,
     "1: walk orders go round buildings and ground that stops walkers; 0: straight;\n"
     "                   not set: as 1, but computer players walk straight at Difficulty=classic or hard",
     [](Settings& into, int value) { into.findPath = value != 0; },
     [](const Settings& from) { return static_cast<int>(from.findPath.value_or(true)); }},
    {"Difficulty", "Difficulty", "normal", nullptr, difficultyNames,
     "how the computer players play: easy, normal, hard, or classic (the game's own rules)",
     [](Settings& into, int value) { into.difficulty = static_cast<Difficulty>(value); },
     [](const Settings& from) { return static_cast<int>(from.difficulty); }},
    {"ReadableMap", "Readable map", "1", &switchRange, switchWords,
     "1: grounds filled, owned zones tinted, leaders ringed; 0: the map in lines only",
     [](Settings& into, int value) { into.readableMap = value != 0; },
     [](const Settings& from) { return static_cast<int>(from.readableMap); }},
    {"GuideHud", "Guiding HUD", "1", &switchRange, switchWords,
     "1: the goal, zone names, open gates and a HUD clear of the figure; 0: the HUD as before",
     [](Settings& into, int value) { into.guideHud = value != 0; },
     [](const Settings& from) { return static_cast<int>(from.guideHud); }},
    {"ReadableMessages", "Readable messages", "1", &switchRange, switchWords,
     "1: news queued, each shown long enough to read; entries say what they are for;\n"
     "                   0: news shown 4 s each, replaced by the next; every entry says \"Enter : \"",
     [](Settings& into, int value) { into.readableMessages = value != 0; },
     [](const Settings& from) { return static_cast<int>(from.readableMessages); }},
    {"Sound", "Sound", "1", &switchRange, switchWords, "1: the effects and the music play; 0: no sound, no audio device opened",
     [](Settings& into, int value) { into.sound = value != 0; },
     [](const Settings& from) { return static_cast<int>(from.sound); }},
    {"EffectsVolume", "Effects volume", "80", &volumeRange, {}, "the loudness of the effects of play and the menus, 0 to 100",
     [](Settings& into, int value) { into.effectsVolume = value; },
     [](const Settings& from) { return from.effectsVolume; }},
    {"MusicVolume", "Music volume", "50", &volumeRange, {}, "the loudness of the music, 0 to 100",
     [](Settings& into, int value) { into.musicVolume = value; },
     [](const Settings& from) { return from.musicVolume; }},
    {"TitleScreen", "Title screen", "1", &switchRange, switchWords,
     "1: the game opens on the title screen and Escape in play opens the pause menu;\n"
     "                   0: it starts straight in the start level and Escape quits at once",
     [](Settings& into, int value) { into.titleScreen = value != 0; },
     [](const Settings& from) { return static_cast<int>(from.titleScreen); }},
};

// What the configuration gives for a key it does not hold: no line of the file can hold a line
// break.
constexpr char missingKey[] = "\n";

// taken is a name or an in-range number. unknown is neither a name nor a whole number, or a number
// where the setting has no range. outOfRange is a whole number outside the range or beyond int.
enum class Verdict { taken, unknown, outOfRange };

struct Checked {
  Verdict verdict;
  int value;
};

// What a value as written stands for in a setting, or why it is refused.
Checked Check(const GameSetting& setting, const std::string& value) {
  // Names win over numbers and ignore letter case, so "YES" gives 1 for a switch.
  for (const SettingName& name : setting.names)
    if (strcasecmp(value.c_str(), name.word) == 0) return {Verdict::taken, name.value};
  int number = 0;
  const char* end = value.data() + value.size();
  // from_chars takes only an optional minus and digits, so a leading blank or plus sign stops it
  // at once.
  auto [stop, error] = std::from_chars(value.data(), end, number);
  // The whole text must be the number. "1x" stops before x and "" gives invalid_argument, and both
  // are unknown; with no range, every number is unknown.
  if (!setting.range || stop != end || error == std::errc::invalid_argument) return {Verdict::unknown, 0};
  // A number too large for int gives result_out_of_range and so counts as out of range, like 250
  // for a volume; 0 and 100 are taken.
  bool within = error == std::errc{} && number >= setting.range->lowest && number <= setting.range->highest;
  return within ? Checked{Verdict::taken, number} : Checked{Verdict::outOfRange, 0};
}

// "0 to 1, yes, true, no or false".
std::string Allowed(const GameSetting& setting) {
  // EffectsVolume gives "0 to 100" and Difficulty gives "easy, normal, hard or classic"; a single
  // choice stands alone.
  std::vector<std::string> choices;
  if (setting.range)
    choices.push_back(std::to_string(setting.range->lowest) + " to " + std::to_string(setting.range->highest));
  for (const SettingName& name : setting.names) choices.emplace_back(name.word);
  std::string text;
  for (size_t i = 0; i < choices.size(); ++i)
    text += (i == 0 ? "" : i + 1 == choices.size() ? " or " : ", ") + choices[i];
  return text;
}

void ReportRefused(const GameSetting& setting, Verdict verdict) {
  // The two refusals differ only in this first part. For example, Difficulty=expert gives "[Game]
  // Unknown Difficulty: easy, normal, hard or classic; normal is used".
  std::string what = verdict == Verdict::unknown ? std::string("Unknown ") + setting.key
                                                 : std::string(setting.key) + " out of range";
  // The report keeps the text it is given, so it lives here rather than on the stack.
  static char message[1024];
  // MusicVolume=300 gives "[Game] MusicVolume out of range: 0 to 100; 50 is used"; snprintf cuts a
  // longer message at 1023 characters.
  std::snprintf(message, sizeof message, "[Game] %s: %s; %s is used", what.c_str(), Allowed(setting).c_str(),
                setting.byDefault);
  TL_REPORT(0, "!accepted", message);
}

}  // namespace

const std::span<const GameSetting> gameSettings = table;

// Walks the table in order and ignores letter case, so "musicvolume" finds MusicVolume.
const GameSetting* FindSetting(const std::string& key) {
  for (const GameSetting& setting : gameSettings)
    if (strcasecmp(key.c_str(), setting.key) == 0) return &setting;
  return nullptr;
}

// switchNames with 0 gives "no", the first word for 0. difficultyNames with 3 gives "classic", and
// an empty list with 80 gives "80".
std::string SettingText(std::span<const SettingName> names, int value) {
  for (const SettingName& name : names)
    if (name.value == value) return name.word;
  return std::to_string(value);
}

// Unlike ReadSettings, this reports nothing: a refused key or value only makes the call return
// false and leaves `settings` untouched.
bool SetSetting(const std::string& key, const std::string& value) {
  const GameSetting* setting = FindSetting(key);
  if (!setting) return false;
  Checked checked = Check(*setting, value);
  if (checked.verdict != Verdict::taken) return false;
  setting->land(settings, checked.value);
  return true;
}

void ReadSettings() {
  // Without a configuration the settings are left as they stand, not reset.
  if (!TLConfig) return;
  // The engine selects this section only once the game is set up: it is selected here first.
  TLConfig->SetSection("Game");
  // Every member returns to its default first, with findPath unset, so a key absent from the file
  // never keeps a value from an earlier read.
  settings = {};
  for (const GameSetting& setting : gameSettings) {
    // The sentinel tells an absent key from one written empty. An empty value is checked, refused
    // as unknown and reported, while an absent one is skipped silently.
    std::string written = TLConfig->GetChar(setting.key, missingKey);
    if (written == missingKey) continue;
    Checked checked = Check(setting, written);
    if (checked.verdict == Verdict::taken)
      setting.land(settings, checked.value);
    else
      ReportRefused(setting, checked.verdict);
  }
}

std::string GameSettingsHelp() {
  std::string help = "Section [Game], read when the game is set up:\n";
  for (const GameSetting& setting : gameSettings) {
    char key[32];
    // Two blanks, the key padded to 16 characters and a blank make a 19-character column before
    // the help text; a key longer than 16 pushes the text right.
    std::snprintf(key, sizeof key, "  %-16s ", setting.key);
    help += key + std::string(setting.help) + " (" + setting.byDefault + ")\n";
  }
  return help;
}

