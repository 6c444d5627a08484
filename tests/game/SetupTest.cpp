// SPDX-FileCopyrightText: 2026 The Tessaloom and Cantovar authors
// SPDX-License-Identifier: Zlib
// The game's set-up and teardown on a display with a recording device: the pictures it loads,
// the players it makes, the start level.
#include <gmock/gmock.h>

#include <filesystem>
#include <fstream>

#include "engine/display/TLDisplayDevice.h"
#include "engine/display/TLDisplayTesting.h"
#include "game/controls/Menus.h"
#include "game/play/ComputerPlayers.h"
#include "game/play/Movement.h"
#include "game/screen/Draw.h"
#include "game/screen/Frame.h"
#include "game/screen/Pictures.h"
#include "game/world/HudText.h"
#include "game/world/Level.h"
#include "game/world/Settings.h"
#include "platform/audio/audio.h"
#include "tests/display/DisplayTestSupport.h"
#include "tests/game/ScreenFixture.h"

namespace {

// Sets the game up and tears it down on a display whose device records every call, then checks the
// shared globals it fills (pictures, world, settings, menus, hud) and the device's log. The
// fixture installs a maker for the recording device before creating the display, publishes the
// display in `TLDisplay`, and on the way out runs `GameTeardown` before deleting the display.
// `WritePictures` writes the image files `GameSetup` loads, and `PicturesAsked` reads the load
// order back from the device's call log. Tests that skip `WritePictures` also get one report per
// missing picture.
platform::gpu::Device* MakeRecordingDevice(platform::WindowHandle) { return new platform::gpu::RecordingDevice; }

class SetupTest : public ScreenFixture {
 protected:
  SetupTest() {
    // Installed before `Create` so that the device is a `RecordingDevice`; the `static_cast` below
    // assumes that.
    TLDisplaySetDeviceMaker(MakeRecordingDevice);
    display = TLDISPLAY::Create(TestWindow(), platform::CurrentInstance());
    TLDisplay = display;
    device = static_cast<platform::gpu::RecordingDevice*>(TLDisplayDevice());
  }
  ~SetupTest() override {
    // Runs while the display still exists, so textures made on its device are released first;
    // tests that already tore down call it a second time here.
    GameTeardown();
    delete display;
    TLDisplay = nullptr;
    TLDisplaySetDeviceMaker(nullptr);
  }

  // The 243 pictures, each 2 x 2 pixels.
  void WritePictures() {
    std::filesystem::create_directory("images");
    auto write = [](const std::string& name) { WriteTga("images/" + name + ".tga", 2, 2, [](int, int) { return 0xFF808080u; }); };
    for (int s = 1; s <= 30; ++s)
      for (int f = 1; f <= 8; ++f) write(imageStem[s] + "0" + IntToText(f));
    for (int i = 1; i <= 3; ++i) write(triggerIcon[i]);
  }

  std::vector<std::string> PicturesAsked() const {
    std::vector<std::string> paths;
    for (const std::string& call : device->calls)
      if (call.starts_with("CreateTextureFromFile ")) paths.push_back(call.substr(22, call.find(' ', 22) - 22));
    return paths;
  }

  TLDISPLAY* display = nullptr;
  platform::gpu::RecordingDevice* device = nullptr;
};

TEST_F(SetupTest, EveryFigureFrameAndIconIsLoadedAtHalfSize) {
  WritePictures();
  GameSetup();
  std::vector<std::string> asked = PicturesAsked();
  // Figures come stem by stem, 8 frames each, so index 239 is stem 30's last frame and the icons
  // take 240 to 242.
  ASSERT_EQ(asked.size(), 243u);
  EXPECT_EQ(asked[0], "images/worker01.tga");
  EXPECT_EQ(asked[7], "images/worker08.tga");
  EXPECT_EQ(asked[8], "images/fonction01.tga");
  EXPECT_EQ(asked[12 * 8 + 2], "images/salariered03.tga");  // stem 13
  EXPECT_EQ(asked[239], "images/patronyell08.tga");
  EXPECT_THAT(std::vector<std::string>(asked.end() - 3, asked.end()),
              testing::ElementsAre("images/lock.tga", "images/text.tga", "images/file.tga"));
  // One live texture for each file loaded.
  EXPECT_EQ(device->liveTextures, 243);
  EXPECT_TRUE(recorder.reports.empty());
  for (int s = 1; s <= 30; ++s)
    for (int f = 1; f <= 8; ++f) {
      ASSERT_NE(pictures.figureSprite[s][f], nullptr);
      EXPECT_EQ(pictures.figureSprite[s][f]->GetScaleX(), 0.5f);
      EXPECT_EQ(pictures.figureSprite[s][f]->GetScaleY(), 0.5f);
    }
  EXPECT_EQ(pictures.triggerSprite[3]->GetScaleY(), 0.5f);
  EXPECT_EQ(pictures.dotSprite->GetScaleX(), 1.0f);
  EXPECT_EQ(pictures.dotSprite->GetScaleY(), 0.02f);
  EXPECT_EQ(pictures.playerMarker[4]->GetHeight(), 10);
  EXPECT_EQ(pictures.panelSprite->GetWidth(), 10);
  EXPECT_EQ(pictures.panelSprite->GetHeight(), 10);
  ASSERT_NE(pictures.overlaySprite, nullptr);

  GameTeardown();
  // Teardown releases every texture and sets the sprite pointers back to null.
  EXPECT_EQ(device->liveTextures, 0);
  EXPECT_EQ(pictures.figureSprite[1][1], nullptr);
  EXPECT_EQ(pictures.dotSprite, nullptr);
}

TEST_F(SetupTest, MissingPicturesAreReportedAndSkippedWhenDrawing) {
  DebugCapture output;
  GameSetup();
  // With no images written, each of the 243 loads fails and is reported once.
  EXPECT_EQ(recorder.reports.size(), 243u);
  EXPECT_NE(output.Text().find("File not found: images/patronyell08.tga"), std::string::npos);
  EXPECT_EQ(device->liveTextures, 0);
  GameFrame();  // the broken pictures draw nothing and say nothing more
  // The count is unchanged, so drawing a missing picture adds no report.
  EXPECT_EQ(recorder.reports.size(), 243u);
}

TEST_F(SetupTest, TheSoundStartsInTheFrameAfterTheFirstOneDrawn) {
  WritePictures();
  GameSetup();
  EXPECT_FALSE(platform::AudioOpen());
  GameFrame();
  // Audio does not open in the first drawn frame, which sets `announced`; it opens in the next
  // one.
  EXPECT_TRUE(frame.announced);
  EXPECT_FALSE(platform::AudioOpen());
  GameFrame();
  EXPECT_TRUE(platform::AudioOpen());
}

TEST_F(SetupTest, FivePlayersWaitSideBySideAndTheFirstIsPlayed) {
  WritePictures();
  GameSetup();
  // Without data/current.txt the start level is empty: no player is in play, the records stay.
  EXPECT_EQ(world.playerCount, 0);
  EXPECT_EQ(world.currentPlayer, 1);
  for (int p = 1; p <= 5; ++p) {
    // Players stand along x at 3 - p: player 1 at 2, player 5 at -2.
    EXPECT_EQ(world.player[p].position, Vector3(static_cast<float>(3 - p), 0, 0));
    EXPECT_EQ(world.player[p].target, world.player[p].position);
    EXPECT_EQ(world.player[p].id, p);
    EXPECT_FALSE(world.player[p].computer);
    EXPECT_EQ(world.player[p].thinkDelay, 5.0f);
  }
  EXPECT_EQ(hud.playingAsText, "Playing as worker");
  EXPECT_EQ(gameClock.GetCurrent(), 0);
  EXPECT_EQ(gameClock.GetTarget(), 86400);
  // Set-up writes an empty start level back, with a zero count for each kind of record.
  EXPECT_EQ(ReadData("current.txt"), "building;0;waypoint;0;leader;0;unit;0;player;0;district;0;ground;0;trigger;0;");
}

TEST_F(SetupTest, TheGameSettingsAreReadAtSetUp) {
  struct Case {
    const char* file;
    std::optional<bool> findPath;
    bool readableMap;
  } cases[] = {{"", std::nullopt, true},
               {"[Game]\nFindPath=1\nReadableMap=1\n", true, true},
               {"[Game]\nFindPath=0\n", false, true},
               {"[Game]\nReadableMap=0\n", std::nullopt, false}};
  for (const Case& c : cases) {
    std::ofstream("TLConfig.ini") << c.file;
    // Each case sets up and tears down again, so the settings are read afresh at every
    // `GameSetup`.
    GameSetup();
    EXPECT_EQ(settings.findPath, c.findPath) << c.file;
    EXPECT_EQ(settings.readableMap, c.readableMap) << c.file;
    GameTeardown();
  }
}

TEST_F(SetupTest, TheGameSettingDifficultyIsReadAtSetUp) {
  struct Case {
    const char* file;
    float reach;
    bool reported;
  } cases[] = {{"", 30 * 30, false},
               {"[Game]\nDifficulty=hard\n", aiSearchDistance, false},
               {"[Game]\nDifficulty=Easy\n", 20 * 20, false},
               {"[Game]\nDifficulty=silly\n", 30 * 30, true}};
  for (const Case& c : cases) {
    recorder.reports.clear();
    std::ofstream("TLConfig.ini") << c.file;
    GameSetup();
    // An empty file and a refused name both give normal's reach, 30 * 30; easy gives 20 * 20.
    EXPECT_EQ(CurrentRules().reach, c.reach) << c.file;
    bool reported = false;
    for (const auto& report : recorder.reports)
      reported = reported || report.message == "[Game] Unknown Difficulty: easy, normal, hard or classic; normal is used";
    EXPECT_EQ(reported, c.reported) << c.file;
    GameTeardown();
  }
}

TEST_F(SetupTest, TheGameStartsInTheGameMenuWithTheStartLevelPlaying) {
  WritePictures();
  WriteData("menu1.csv", "e;\n");
  WriteData("menu3.csv", "g;\n");
  // Player 1's record gives id 3 at 20 and 40, read back as position (2, 0, 4): each stored
  // coordinate is a tenth of the written one.
  WriteData("current.txt",
            "complete;building;1;0;3;12;7;2;2;0;0;waypoint;0;leader;0;unit;0;player;1;3;0;20;0;40;"
            "district;0;ground;0;trigger;0;zone;0;current;1;1;0;0;status;0;");
  GameSetup();
  EXPECT_EQ(menus.currentMenu, 3);
  EXPECT_EQ(menus.menuCell[1][1][1], "e");
  EXPECT_EQ(menus.menuCell[3][1][1], "g");
  EXPECT_TRUE(world.playing);
  EXPECT_TRUE(world.ready);
  EXPECT_EQ(world.buildingCount, 1);
  EXPECT_EQ(world.player[1].id, 3);
  EXPECT_EQ(world.player[1].position, Vector3(2, 0, 4));
  EXPECT_EQ(hud.playingAsText, "Playing as employee");
  // The start level is kept in editor form.
  EXPECT_EQ(ReadData("current.txt").rfind("building;1;0;3;12;7;2;2;waypoint;0;", 0), 0u);
}

TEST_F(SetupTest, AFullFrameDrawsTheMapAndThePictures) {
  WritePictures();
  WriteData("current.txt", "building;1;0;3;4;3;2;2;waypoint;0;leader;0;unit;1;1;1;30;0;10;player;1;1;0;20;0;0;"
                           "district;1;0;5;5;5;5;ground;0;trigger;0;");
  GameSetup();
  // Cleared so that only the draws of the frame below are counted.
  device->draws.clear();
  EXPECT_TRUE(GameFrame());
  size_t lines = 0, pictures = 0;
  for (const auto& draw : device->draws) {
    if (draw.primitive == platform::gpu::Primitive::LineList) ++lines;
    if (draw.primitive == platform::gpu::Primitive::TriangleStrip && draw.format == platform::gpu::VertexFormat::Custom) ++pictures;
  }
  EXPECT_GT(lines, 18u);  // the grid and the building
  EXPECT_GE(pictures, 2u);  // the unit and the avatar
}

}  // namespace
