// SPDX-FileCopyrightText: 2026 The Tessaloom and Cantovar authors
// SPDX-License-Identifier: Zlib
// The title screen, the pause menu and the options screen: moving with the keys and the pointer,
// what each row does, Escape, and the options put in force and saved to the player's file.
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "assets/sounds/SoundArt.h"
#include "assets/sounds/Wav.h"
#include "engine/config/TLConfig.h"
#include "engine/core/TLEngine.h"
#include "game/controls/MenuCommands.h"
#include "game/controls/Menus.h"
#include "game/controls/TextEntry.h"
#include "game/menus/Options.h"
#include "game/menus/Screens.h"
#include "game/play/Elections.h"
#include "game/screen/Commands.h"
#include "game/screen/Frame.h"
#include "game/screen/Pictures.h"
#include "game/sound/Sound.h"
#include "game/together/Together.h"
#include "game/world/SaveLoad.h"
#include "game/world/Settings.h"
#include "game/world/World.h"
#include "tests/game/ScreenFixture.h"

namespace {

// A level told apart from the others by its number of buildings.
std::string LevelWith(int buildings) {
  std::string text = "building;" + std::to_string(buildings) + ";";
  for (int b = 0; b < buildings; ++b) text += "1;2;7;11;3;3;";
  return text + "waypoint;0;leader;0;unit;0;player;0;district;0;ground;0;trigger;0;";
}

MenuInput Typed(char key) {
  MenuInput input;
  input.key = static_cast<unsigned char>(key);
  return input;
}

// The title's rows, top to bottom.
enum TitleRow { continueRow, newGameRow, loadRow, togetherRow, optionsRow, editorRow, quitRow };
// Play together's.
enum TogetherRow { hostRow, joinRow, togetherBackRow };
// The pause menu's.
enum PauseRow { resumeRow, saveRow, pauseLoadRow, pauseOptionsRow, quitToTitleRow };

MenuInput Keys(bool up, bool down, bool enter = false) {
  MenuInput input;
  input.up = up;
  input.down = down;
  input.enter = enter;
  return input;
}

MenuInput Enter() { return Keys(false, false, true); }

// The pointer at the middle of a row, clicking or not.
MenuInput PointAtRow(int row, bool click) {
  MenuInput input;
  MenuBox box = RowBox(row, input.width, input.height, input.scale);
  input.pointerX = (box.left + box.right) / 2;
  input.pointerY = (box.top + box.bottom) / 2;
  input.click = click;
  return input;
}

class ScreensTest : public ScreenFixture {
 protected:
  ScreensTest() {
    WriteData("level1.txt", LevelWith(1));
    WriteData("current.txt", LevelWith(2));
    std::ofstream("TLConfig.ini") << "[Game]\nTitleScreen=1\n";
  }
  ~ScreensTest() override { TLConfigUseFiles("./TLConfig.ini", "./TLConfig.ini"); }

  // The game set up on its title screen, its first frame drawn.
  void StartOnTitle() {
    GameSetup();
    Frame();
  }

  // The title's row taken with the keys from its first row.
  void TakeTitleRow(int row) {
    for (int i = 0; i < row; ++i) TakeMenuInput(Keys(false, true));
    TakeMenuInput(Enter());
  }

  // Play of the current level, then Escape.
  void PauseInPlay() {
    StartOnTitle();
    TakeTitleRow(continueRow);
    ASSERT_EQ(screens.shown, Screen::none);
    ASSERT_TRUE(TakeEscape());
  }
};

TEST_F(ScreensTest, TheGameOpensOnTheTitleOverTheFirstLevelKeepingTheCurrentOne) {
  StartOnTitle();
  EXPECT_EQ(screens.shown, Screen::title);
  EXPECT_EQ(world.buildingCount, 1);
  EXPECT_EQ(ReadData("current.txt"), LevelWith(2));
  // A character typed on the title does not reach the key menus.
  Type("m");
  Frame();
  EXPECT_EQ(menus.menuRow[3], 1);
}

TEST_F(ScreensTest, WithTheTitleScreenOffTheGameStartsInTheCurrentLevelAndEscapeQuits) {
  std::ofstream("TLConfig.ini") << "[Game]\nTitleScreen=0\n";
  StartOnTitle();
  EXPECT_EQ(screens.shown, Screen::none);
  EXPECT_EQ(world.buildingCount, 2);
  EXPECT_FALSE(TakeEscape());
}

TEST_F(ScreensTest, ALevelFileGivenStartsPlayPastTheTitle) {
  WriteData("other.txt", LevelWith(3));
  frame.startLevel = "data/other.txt";
  StartOnTitle();
  EXPECT_EQ(screens.shown, Screen::none);
  EXPECT_EQ(world.buildingCount, 3);
  EXPECT_EQ(ReadData("current.txt"), LevelWith(3));
}

TEST_F(ScreensTest, UpAndDownMoveRoundTheRows) {
  StartOnTitle();
  struct Case {
    bool up, down;
    int row;
  } steps[] = {{false, true, 1}, {false, true, 2}, {true, false, 1}, {true, false, 0}, {true, false, quitRow},
               {false, true, 0}, {true, true, 0}, {false, false, 0}};
  for (const Case& step : steps) {
    TakeMenuInput(Keys(step.up, step.down));
    EXPECT_EQ(screens.row, step.row) << step.up << step.down;
  }
}

TEST_F(ScreensTest, AMoveToAnotherRowTicksOnce) {
  // The tick as the build writes it, played into SDL's output that plays into nothing (the
  // tests' SDL_AUDIODRIVER).
  std::filesystem::create_directory("sounds");
  ASSERT_TRUE(WriteWav("sounds/menu-move.wav", MakeEffect(Effect::menuMove)));
  StartOnTitle();
  StartSound();
  struct Case {
    const char* what;
    MenuInput input;
    int ticks;
  } cases[] = {{"Down", Keys(false, true), 1},
               {"Up and Down together", Keys(true, true), 2},
               {"the pointer onto another row", PointAtRow(loadRow, false), 1},
               {"the pointer still on it", PointAtRow(loadRow, false), 0},
               {"the pointer onto the row below", PointAtRow(optionsRow, false), 1}};
  for (const Case& c : cases) {
    DebugCapture output;
    TakeMenuInput(c.input);
    std::string text = output.Text();
    int ticks = 0;
    for (size_t at = 0; (at = text.find("[Cantovar] sound menu-move.wav", at)) != std::string::npos; ++at) ++ticks;
    EXPECT_EQ(ticks, c.ticks) << c.what;
  }
  StopSound();
}

TEST_F(ScreensTest, ThePointerPicksTheRowUnderItAndAClickTakesIt) {
  StartOnTitle();
  TakeMenuInput(PointAtRow(loadRow, false));
  EXPECT_EQ(screens.row, loadRow);
  EXPECT_EQ(screens.shown, Screen::title);
  // Keys move on from where the pointer left the pick, while the pointer stays still.
  MenuInput down = PointAtRow(loadRow, false);
  down.down = true;
  TakeMenuInput(down);
  TakeMenuInput(PointAtRow(loadRow, false));
  EXPECT_EQ(screens.row, togetherRow);
  // Off the rows a click takes nothing.
  MenuInput outside;
  outside.pointerX = 1;
  outside.pointerY = 1;
  outside.click = true;
  TakeMenuInput(outside);
  EXPECT_EQ(screens.shown, Screen::title);
  TakeMenuInput(PointAtRow(optionsRow, true));
  EXPECT_EQ(screens.shown, Screen::options);
}

TEST_F(ScreensTest, EachTitleRowDoesWhatItSays) {
  StartOnTitle();
  TakeTitleRow(continueRow);
  EXPECT_EQ(screens.shown, Screen::none);
  EXPECT_EQ(world.buildingCount, 2);
  EXPECT_TRUE(world.playing);

  // After a save, Continue takes up the saved game.
  entry.editText = "saved.sav";
  ExecuteCommand(3, gameSave);
  ASSERT_TRUE(TakeEscape());
  TakeMenuInput(Keys(true, false));  // Quit to title, the last row
  TakeMenuInput(Enter());
  ASSERT_EQ(screens.shown, Screen::title);
  EXPECT_EQ(world.buildingCount, 1);
  TakeTitleRow(continueRow);
  EXPECT_EQ(world.buildingCount, 2);
  EXPECT_EQ(saveLoad.lastFileName, "saved.sav");

  OpenTitle();
  TakeTitleRow(newGameRow);
  EXPECT_EQ(screens.shown, Screen::none);
  EXPECT_EQ(world.buildingCount, 1);
  EXPECT_EQ(ReadData("current.txt"), LevelWith(1));

  OpenTitle();
  TakeTitleRow(loadRow);
  EXPECT_EQ(screens.shown, Screen::none);
  EXPECT_TRUE(entry.textEntry);
  EXPECT_EQ(menus.pendingCommand[3], gameLoad);
  CancelTextEntry();

  OpenTitle();
  TakeTitleRow(optionsRow);
  EXPECT_EQ(screens.shown, Screen::options);
  EXPECT_FALSE(world.quitRequested);
}

TEST_F(ScreensTest, TheEditorAndQuitEndTheGame) {
  for (int row : {editorRow, quitRow}) {
    StartOnTitle();
    TakeTitleRow(row);
    EXPECT_TRUE(world.quitRequested);
    EXPECT_EQ(screens.editorAsked, row == editorRow);
    EXPECT_FALSE(Frame());
    GameTeardown();
    EXPECT_EQ(EndedForEditor(), row == editorRow);
  }
}

TEST_F(ScreensTest, PlayTogetherOpensItsMenuWhichBackAndEscapeLeave) {
  StartOnTitle();
  EXPECT_EQ(RowText(togetherRow), "Play together");
  for (bool escape : {false, true}) {
    TakeTitleRow(togetherRow);
    ASSERT_EQ(screens.shown, Screen::together);
    EXPECT_TRUE(OnTitle());
    EXPECT_EQ(MenuHeading(), "Play together");
    EXPECT_EQ(RowText(hostRow), "Host a game");
    EXPECT_EQ(RowText(joinRow), "Join: 127.0.0.1");
    EXPECT_EQ(RowText(togetherBackRow), "Back");
    if (escape) {
      EXPECT_TRUE(TakeEscape());
    } else {
      TakeMenuInput(Keys(true, false));
      TakeMenuInput(Enter());
    }
    EXPECT_EQ(screens.shown, Screen::title) << escape;
    EXPECT_EQ(screens.row, togetherRow) << escape;
    for (int i = 0; i < togetherRow; ++i) TakeMenuInput(Keys(true, false));
  }
  EXPECT_EQ(screens.togetherAsked, Screens::Ask::none);
}

// Hosting on a port that is taken: the menu stays, says why, and shows the title's map again.
TEST_F(ScreensTest, AHostThatCannotOpenItsPortIsToldOnTheMenu) {
  std::unique_ptr<TLNETWORK> holder(TLNETWORK::CreateNetInterface(TLNETWORK::TCP, true));
  holder->TryOpen(nullptr, defaultPort);  // when another program holds the port, it is as busy
  StartOnTitle();
  TakeTitleRow(togetherRow);
  TakeMenuInput(Enter());
  EXPECT_EQ(screens.togetherAsked, Screens::Ask::host);
  Frame();
  EXPECT_EQ(screens.togetherAsked, Screens::Ask::none);
  EXPECT_EQ(screens.shown, Screen::together);
  EXPECT_EQ(screens.row, hostRow);
  EXPECT_FALSE(screens.notice.empty());
  EXPECT_EQ(together.stage, Stage::off);
  EXPECT_FALSE(InLobby());
  EXPECT_EQ(world.buildingCount, 1);
  EXPECT_FALSE(world.quitRequested);
}

// The address is typed in the entry, read as --join reads it; a bad one is refused with its
// reason on the menu, and the next entry starts with it to be put right.
TEST_F(ScreensTest, ABadJoinAddressIsRefusedWithItsReasonAndKept) {
  struct Case {
    const char* address;
    const char* reason;
  } cases[] = {{":27960", "The host's name or address is missing"},
               {"127.0.0.1:0", "The port after the host's name is not from 1 to 65535"},
               {"127.0.0.1:65536", "The port after the host's name is not from 1 to 65535"},
               {"127.0.0.1:", "The port after the host's name is not from 1 to 65535"}};
  StartOnTitle();
  TakeTitleRow(togetherRow);
  std::string last = "127.0.0.1";
  for (const Case& c : cases) {
    TakeMenuInput(Keys(false, true));
    TakeMenuInput(Enter());
    ASSERT_TRUE(entry.textEntry);
    EXPECT_EQ(RowText(joinRow), "Join address: " + last);
    // Typed through the frame, a character a frame as the engine gives them.
    for (size_t i = 0; i < last.size(); ++i) {
      Type("\b");
      Frame();
    }
    for (char key : std::string(c.address) + "\r") {
      Type(std::string(1, key));
      Frame();
    }
    EXPECT_FALSE(entry.textEntry) << c.address;
    EXPECT_EQ(screens.shown, Screen::together) << c.address;
    EXPECT_EQ(screens.notice, c.reason) << c.address;
    EXPECT_EQ(screens.joinAddress, c.address);
    EXPECT_EQ(RowText(joinRow), std::string("Join: ") + c.address);
    EXPECT_EQ(together.stage, Stage::off) << c.address;
    last = c.address;
    TakeMenuInput(Keys(true, false));
  }
  // Escape in the entry forgets what was typed there, not the address.
  TakeMenuInput(Keys(false, true));
  TakeMenuInput(Enter());
  TakeMenuInput(Typed('x'));
  EXPECT_EQ(RowText(joinRow), "Join address: " + last + "x");
  EXPECT_TRUE(CancelTextEntry());
  EXPECT_EQ(screens.shown, Screen::together);
  EXPECT_EQ(RowText(joinRow), "Join: " + last);
  EXPECT_EQ(screens.togetherAsked, Screens::Ask::none);
}

// A join the host refuses stops in the lobby: the game goes back to the menu, which says why.
TEST_F(ScreensTest, AJoinRefusedGoesBackToTheMenuWithTheReason) {
  std::unique_ptr<TLNETWORK> listener(TLNETWORK::CreateNetInterface(TLNETWORK::TCP, true));
  ASSERT_TRUE(listener->TryOpen(nullptr, 0));
  const std::string port = std::to_string(listener->GetPort());
  listener.reset();  // nothing listens there now: the join is refused
  StartOnTitle();
  TakeTitleRow(togetherRow);
  screens.joinAddress = "127.0.0.1:" + port;
  TakeMenuInput(Keys(false, true));
  TakeMenuInput(Enter());
  TakeMenuInput(Typed('\r'));
  Frame();
  EXPECT_EQ(screens.shown, Screen::none);
  EXPECT_TRUE(InLobby());
  for (int frames = 0; frames < 100000 && InLobby(); ++frames) Frame();
  EXPECT_EQ(screens.shown, Screen::together);
  EXPECT_EQ(screens.notice.rfind("Cannot join: ", 0), 0u) << screens.notice;
  EXPECT_EQ(together.stage, Stage::off);
  EXPECT_EQ(world.buildingCount, 1);
  EXPECT_FALSE(world.quitRequested);
}

TEST_F(ScreensTest, EscapeInPlayPausesAndResumeGivesPlayBack) {
  PauseInPlay();
  EXPECT_EQ(screens.shown, Screen::pause);
  EXPECT_TRUE(world.paused);
  TakeMenuInput(Enter());  // Resume
  EXPECT_EQ(screens.shown, Screen::none);
  EXPECT_FALSE(world.paused);
  EXPECT_EQ(world.status, statusRunning);

  // Escape closes the pause menu as Resume does.
  ASSERT_TRUE(TakeEscape());
  EXPECT_TRUE(TakeEscape());
  EXPECT_EQ(screens.shown, Screen::none);
  EXPECT_FALSE(world.paused);

  // A game paused by its own command stays paused through the menu.
  TogglePause();
  ASSERT_TRUE(TakeEscape());
  TakeMenuInput(Enter());
  EXPECT_TRUE(world.paused);
}

TEST_F(ScreensTest, QuitToTitleShowsTheTitleAndEscapeThereIsLeftToQuit) {
  PauseInPlay();
  for (int i = 0; i < quitToTitleRow; ++i) TakeMenuInput(Keys(false, true));
  TakeMenuInput(Enter());
  EXPECT_EQ(screens.shown, Screen::title);
  EXPECT_EQ(world.buildingCount, 1);
  EXPECT_FALSE(world.paused);
  EXPECT_FALSE(TakeEscape());
  EXPECT_FALSE(world.quitRequested);
}

TEST_F(ScreensTest, SaveAndLoadInThePauseMenuOpenTheNameEntryWithPlayHeld) {
  for (int row : {saveRow, pauseLoadRow}) {
    PauseInPlay();
    for (int i = 0; i < row; ++i) TakeMenuInput(Keys(false, true));
    TakeMenuInput(Enter());
    EXPECT_EQ(screens.shown, Screen::none);
    EXPECT_TRUE(entry.textEntry);
    EXPECT_EQ(menus.pendingCommand[3], row == saveRow ? gameSave : gameLoad);
    EXPECT_TRUE(world.paused);
    // Escape cancels the entry first, and play goes on.
    CancelTextEntry();
    EXPECT_FALSE(world.paused);
    GameTeardown();
  }
}

TEST_F(ScreensTest, OptionsGoBackToTheMenuTheyCameFrom) {
  PauseInPlay();
  for (int i = 0; i < pauseOptionsRow; ++i) TakeMenuInput(Keys(false, true));
  TakeMenuInput(Enter());
  ASSERT_EQ(screens.shown, Screen::options);
  EXPECT_TRUE(TakeEscape());
  EXPECT_EQ(screens.shown, Screen::pause);
  EXPECT_EQ(screens.row, pauseOptionsRow);
  TakeMenuInput(Enter());
  TakeMenuInput(Keys(true, false));  // Back, the last row
  EXPECT_EQ(RowText(screens.row), "Back");
  TakeMenuInput(Enter());
  EXPECT_EQ(screens.shown, Screen::pause);
  EXPECT_TRUE(world.paused);
}

TEST_F(ScreensTest, TheOptionsRowsAreTheSettingsTableFullScreenVSyncAndTheUiScale) {
  std::vector<OptionRow> rows = OptionRows();
  ASSERT_EQ(rows.size(), gameSettings.size() + 3);
  for (size_t i = 0; i < gameSettings.size(); ++i) EXPECT_EQ(rows[i].game, &gameSettings[i]);
  settings.difficulty = Difficulty::hard;
  settings.musicVolume = 30;
  EXPECT_EQ(OptionText(rows[1]), "Difficulty: hard");
  EXPECT_EQ(OptionText(rows[7]), "Music volume: 30");
  EXPECT_EQ(OptionText(rows[rows.size() - 3]).rfind("Full screen: ", 0), 0u);
  EXPECT_EQ(OptionText(rows[rows.size() - 2]).rfind("VSync: ", 0), 0u);
  EXPECT_EQ(OptionText(rows.back()).rfind("UI scale: ", 0), 0u);
}

TEST_F(ScreensTest, AnEngineOptionIsSavedInTheEnginesSection) {
  const TLENGINESETTINGS kept = TLEngineSettings;
  std::ofstream("TLConfig.ini") << "[TLCoreEngine]\nUiScale=1\n[Game]\nDifficulty=hard\n";
  TLEngineSettings.UiScale = 1;
  TLEngineSettings.VSync = true;
  std::vector<OptionRow> rows = OptionRows();
  EXPECT_TRUE(ChangeOption(rows.back(), 1));
  EXPECT_EQ(OptionText(rows.back()), "UI scale: 1.25");
  EXPECT_TRUE(ChangeOption(rows[rows.size() - 2], -1));
  EXPECT_FALSE(TLEngineSettings.VSync);
  EXPECT_EQ(ReadFile("TLConfig.ini"), "[TLCoreEngine]\nUiScale=1.25\nVSync=0\n[Game]\nDifficulty=hard\n");
  // The game's section is the one selected again.
  EXPECT_STREQ(TLConfig->GetChar("Difficulty", ""), "hard");
  TLEngineSettings = kept;
}

TEST_F(ScreensTest, AChangeStepsWithinTheValuesASettingTakes) {
  const GameSetting& difficulty = *FindSetting("Difficulty");
  const GameSetting& volume = *FindSetting("MusicVolume");
  const int easy = static_cast<int>(Difficulty::easy), classic = static_cast<int>(Difficulty::classic);
  struct Case {
    const GameSetting& setting;
    int value, direction, after;
  } cases[] = {
      {volume, 50, 1, 60},  {volume, 100, 1, 100}, {volume, 0, -1, 0},   {volume, 95, 0, 0},
      {volume, 90, 0, 100}, {difficulty, classic, 1, easy}, {difficulty, easy, -1, classic},
      {difficulty, easy, 0, easy + 1}, {*FindSetting("ReadableMap"), 1, 0, 0}, {*FindSetting("ReadableMap"), 0, -1, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.setting.key) + " " + std::to_string(c.value) + " " + std::to_string(c.direction));
    EXPECT_EQ(SteppedValue(c.setting.range, c.setting.names, c.value, c.direction), c.after);
  }
}

TEST_F(ScreensTest, LeftAndRightChangeAnOptionAtOnceAndSaveItInThePlayersFile) {
  std::ofstream("TLConfig.ini") << "[TLCoreEngine]\nWindowName=Kept\n[Game]\n; a note\nMusicVolume=50\nTitleScreen=1\n";
  StartOnTitle();
  TakeTitleRow(optionsRow);
  for (int row = 0; row < RowCount() && RowText(screens.row).rfind("Music volume", 0) != 0; ++row)
    TakeMenuInput(Keys(false, true));
  ASSERT_EQ(RowText(screens.row).rfind("Music volume", 0), 0u);
  MenuInput right;
  right.right = true;
  TakeMenuInput(right);
  EXPECT_EQ(settings.musicVolume, 60);
  EXPECT_EQ(RowText(screens.row), "Music volume: 60");
  TakeMenuInput(Keys(true, false));
  MenuInput left;
  left.left = true;
  TakeMenuInput(left);  // EffectsVolume
  EXPECT_EQ(settings.effectsVolume, 70);
  EXPECT_EQ(ReadFile("TLConfig.ini"),
            "[TLCoreEngine]\nWindowName=Kept\n[Game]\n; a note\nMusicVolume=60\nTitleScreen=1\nEffectsVolume=70\n");
  EXPECT_TRUE(screens.notice.empty());
  // What was saved is what the next start reads.
  settings = {};
  ReadSettings();
  EXPECT_EQ(settings.musicVolume, 60);
  EXPECT_EQ(settings.effectsVolume, 70);
}

TEST_F(ScreensTest, AnOptionTheFileCannotTakeStaysInForceIsToldAndLosesNothing) {
  const std::string shipped = "[Game]\nDifficulty=easy\nTitleScreen=1\n";
  std::ofstream("shipped.ini") << shipped;
  std::ofstream("blocker") << "a file where the player's folder should be";
  TLConfigUseFiles("shipped.ini", "blocker/TLConfig.ini");
  StartOnTitle();
  TakeTitleRow(optionsRow);
  TakeMenuInput(Keys(false, true));  // Difficulty
  TakeMenuInput(Enter());
  EXPECT_EQ(settings.difficulty, Difficulty::normal);
  EXPECT_EQ(screens.notice.rfind("Not saved: ", 0), 0u) << screens.notice;
  EXPECT_EQ(ReadFile("shipped.ini"), shipped);
  EXPECT_FALSE(recorder.reports.empty());
  // The next change that the file takes clears the word.
  TLConfigUseFiles("shipped.ini", "TLConfig.ini");
  TakeMenuInput(Enter());
  EXPECT_EQ(settings.difficulty, Difficulty::hard);
  EXPECT_TRUE(screens.notice.empty());
}

TEST_F(ScreensTest, TheMenuIsDrawnCentredOnTheDisplaysSizeAtTheUiScale) {
  StartOnTitle();
  ReleasePictures();
  UseRecordingPictures();
  screen.width = 1280;
  screen.height = 720;
  Frame();
  const float scale = 720.0f / 600;  // with no scale set, the frame's height over 600
  MenuBox first = RowBox(0, 1280, 720, scale), last = RowBox(RowCount() - 1, 1280, 720, scale);
  EXPECT_FLOAT_EQ(first.left + first.right, 1280);
  EXPECT_FLOAT_EQ(first.top + last.bottom, 720);
  EXPECT_FLOAT_EQ(first.right - first.left, 2 * (RowBox(0, 800, 600, 1).right - 400) * scale);
  std::vector<PictureDraw> picked = Draws("menu");
  ASSERT_EQ(picked.size(), 1u);
  EXPECT_FLOAT_EQ(picked[0].x, first.left);
  EXPECT_FLOAT_EQ(picked[0].y, first.top);
  EXPECT_FLOAT_EQ(picked[0].height, first.bottom - first.top);
}

}  // namespace
