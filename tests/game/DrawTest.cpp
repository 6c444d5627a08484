// SPDX-FileCopyrightText: 2026 The Tessaloom and Cantovar authors
// SPDX-License-Identifier: Zlib
// The drawing of the map, the figures and the HUD, read back from a display, pictures and a font
// that keep what they are asked to draw.
#include <gmock/gmock.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <tuple>
#include <utility>

#include "engine/core/TLSmoother.h"
#include "engine/display/TLScreenshot.h"
#include "engine/font/TLFont.h"
#include "game/controls/Menus.h"
#include "game/controls/TextEntry.h"
#include "game/controls/View.h"
#include "game/editor/Editor.h"
#include "game/play/ComputerPlayers.h"
#include "game/play/Elections.h"
#include "game/play/Movement.h"
#include "game/play/News.h"
#include "game/screen/Colours.h"
#include "game/screen/Commands.h"
#include "game/screen/Draw.h"
#include "game/screen/Fills.h"
#include "game/screen/Frame.h"
#include "game/screen/Keyboard.h"
#include "game/screen/Pictures.h"
#include "game/world/HudText.h"
#include "game/world/SaveLoad.h"
#include "game/world/WorldBuild.h"
#include "game/world/Settings.h"
#include "engine/display/TLDisplayDevice.h"
#include "engine/display/TLDisplayTesting.h"
#include "tests/display/DisplayTestSupport.h"
#include "tests/game/ScreenFixture.h"

using testing::ElementsAre;

namespace {

constexpr uint32_t grey = 0xFF646464, districtRed = 0xFFC86464, triggerViolet = 0xFFF064F0, green = 0xFF00FF00,
                   blue = 0xFF0000FF, yellow = 0xFFFFFF00;

class DrawTest : public ScreenFixture {
 protected:
  DrawTest() {
    UseRecordingPictures();
    world.playerCount = 1;
    world.currentPlayer = 1;
    world.player[1].id = 1;
  }

  // A paused game with every boxed text of the HUD showing: the status, a file name being typed,
  // the news and a trigger's message.
  static void ShowEveryBoxedText() {
    world.playing = true;
    world.status = statusPaused;
    entry.textEntry = true;
    entry.editText = "a rather long name for a saved game.txt";
    movement.triggerText = "Welcome to the union district: walk to a teacher and stand beside him to win him over";
    Tell("The chairman took the school quarter; You lost the town hall");
  }

  int AddBuilding(int style, int height, float cornerX, float cornerZ, int sizeX, int sizeZ, int owner = 0) {
    Building& b = world.building[++world.buildingCount];
    b = Building{style, height, sizeX, sizeZ, Vector3(cornerX, 0, cornerZ), 0, owner};
    return world.buildingCount;
  }
  template <class Person>
  static void Place(Person& person, int socialClass, Vector3 at, float conversion = 0, int owner = 0, int allegiance = 0) {
    person.socialClass = socialClass;
    person.position = at;
    person.owner = owner;
    person.allegiance = allegiance;
    ReplaceSmoother(person.conversion);
    person.conversion.SetCurrent(conversion);
  }
  int AddUnit(int socialClass, Vector3 at, float conversion = 0, int owner = 0, int allegiance = 0) {
    Place(world.unit[++world.unitCount], socialClass, at, conversion, owner, allegiance);
    return world.unitCount;
  }
  int AddLeader(int socialClass, Vector3 at, float conversion = 0, int owner = 0, int allegiance = 0) {
    Place(world.leader[++world.leaderCount], socialClass, at, conversion, owner, allegiance);
    return world.leaderCount;
  }

  // The view direction the figures are drawn for, from the camera DrawFrame places.
  static float ViewDirection() {
    Vector3 d(std::cos(view.viewAngle), std::sin(viewTilt), std::sin(view.viewAngle));
    return std::atan2(d.x, d.z) + 0.4f;
  }

  // The lines of one building, drawn alone.
  std::vector<ScreenRecorder::Line> BuildingLines(int b) {
    Forget();
    DrawBuilding(b);
    return screen.lines;
  }
};

std::set<std::tuple<float, float, float>> PointsAtHeight(const std::vector<ScreenRecorder::Line>& lines, float y) {
  std::set<std::tuple<float, float, float>> points;
  for (const auto& line : lines)
    for (const Vector3& p : {line.from, line.to})
      if (p.y == y) points.insert({p.x, p.y, p.z});
  return points;
}

bool SameLine(const ScreenRecorder::Line& line, Vector3 a, Vector3 b) {
  return (line.from == a && line.to == b) || (line.from == b && line.to == a);
}

platform::gpu::Device* MakeRecordingDevice(platform::WindowHandle) { return new platform::gpu::RecordingDevice; }

// The drawing with a display whose device keeps its draws: the filled areas reach the device,
// the lines and pictures the recorders as before.
class FillTest : public DrawTest {
 protected:
  struct Area {
    float x0 = 1e9f, z0 = 1e9f, x1 = -1e9f, z1 = -1e9f, y = 0;
  };

  FillTest() {
    TLDisplaySetDeviceMaker(MakeRecordingDevice);
    display = TLDISPLAY::Create(TestWindow(), platform::CurrentInstance());
    device = static_cast<platform::gpu::RecordingDevice*>(TLDisplayDevice());
  }
  ~FillTest() override {
    GameTeardown();
    delete display;
    TLDisplaySetDeviceMaker(nullptr);
  }

  std::vector<platform::gpu::RecordingDevice::Draw> FillDraws() const {
    std::vector<platform::gpu::RecordingDevice::Draw> found;
    for (const auto& draw : device->draws)
      if (draw.primitive == platform::gpu::Primitive::TriangleList) found.push_back(draw);
    return found;
  }

  // What a fill draw covers, colour by colour (0xAARRGGBB).
  static std::map<uint32_t, Area> Areas(const platform::gpu::RecordingDevice::Draw& draw) {
    std::map<uint32_t, Area> areas;
    for (const auto& v : draw.custom) {
      Area& a = areas[v.diffuse];
      a = {std::min(a.x0, v.x), std::min(a.z0, v.z), std::max(a.x1, v.x), std::max(a.z1, v.z), v.y};
    }
    return areas;
  }

  TLDISPLAY* display = nullptr;
  platform::gpu::RecordingDevice* device = nullptr;
};

// The drawing on the OpenGL device, read back; the pictures and the text still only recorded.
class MapPixelTest : public DrawTest {
 protected:
  MapPixelTest() {
    display = TLDISPLAY::Create(TestWindow(), platform::CurrentInstance());
    TLDisplay = display;
    world.player[1].position = Vector3(2.5f, 0, 2.5f);  // at the screen's centre, off the grid lines
  }
  ~MapPixelTest() override {
    GameTeardown();
    TLDisplay = &screen;
    delete display;
  }

  // The pixel at (x, y) from the top left (0xRRGGBB) of the second frame: the first places the
  // camera.
  uint32_t PixelAt(int x, int y) {
    for (int frame = 0; frame < 2; ++frame) {
      display->Clear();
      display->BeginScene();
      DrawFrame();
      display->EndScene();
    }
    uint32_t pixel = 0;
    platform::gpu::Device* device = TLDisplayDevice();
    EXPECT_NE(device, nullptr);
    if (device) {
      EXPECT_EQ(device->ReadPixels(x, y, 1, 1, &pixel), 0);
    }
    display->Present();
    return pixel & 0xFFFFFF;
  }
  uint32_t CentrePixel() { return PixelAt(400, 300); }

  TLDISPLAY* display = nullptr;
};

// The colour c at opacity a over black, as 0xRRGGBB.
uint32_t OverBlack(const TLCOLOR4& c, uint8_t a) {
  auto part = [&](uint8_t v) { return static_cast<uint32_t>(std::lround(v * a / 255.0)); };
  return (part(c.r) << 16) | (part(c.g) << 8) | part(c.b);
}

MATCHER_P(NearColour, expected, "") {
  for (int shift : {0, 8, 16})
    if (std::abs(static_cast<int>((arg >> shift) & 0xFF) - static_cast<int>((expected >> shift) & 0xFF)) > 2) return false;
  return true;
}

TEST(FigureFrame, TheFrameTurnsWithTheFigureAndStaysWithinOneToEight) {
  struct Case {
    float view, heading;
    int frame;
  };
  for (Case c : {Case{0, 0, 1}, {1, 1, 1}, {3.14159f, 0, 5}, {0, 3.14159f, 5}, {0, -0.8f, 2}, {0, 0.8f, 7},
                 {0, -1.6f, 3}, {0, 1.6f, 6}, {0, 0.001f, 8}, {6.29f, 0, 8}, {3.54f, -3.14159f, 8}, {-40, 0, 1}, {40, 0, 8}})
    EXPECT_EQ(FigureFrame(c.view, c.heading), c.frame) << c.view << " " << c.heading;
  for (float view = -4; view < 4; view += 0.01f)
    for (float heading = -3.2f; heading < 3.2f; heading += 0.1f) {
      int frame = FigureFrame(view, heading);
      ASSERT_TRUE(frame >= 1 && frame <= 8) << view << " " << heading;
    }
}

TEST(WrapText, ALineEndsAtTheFirstSpaceOnceItHoldsMoreThanTheLimit) {
  using Lines = std::vector<std::string>;
  EXPECT_EQ(WrapText("Enter : level2.txt", 60), Lines{"Enter : level2.txt"});
  EXPECT_EQ(WrapText("aaaaaa bbb cc", 5), (Lines{"aaaaaa", "bbb cc"}));
  EXPECT_EQ(WrapText("abcdef ghi", 6), Lines{"abcdef ghi"});           // not more than 6 yet at the space
  EXPECT_EQ(WrapText("abcdefg hij klmnopq r", 6), (Lines{"abcdefg", "hij klmnopq", "r"}));
  EXPECT_EQ(WrapText("aaaaaaa  b", 5), (Lines{"aaaaaaa", " b"}));       // one space is dropped
  EXPECT_EQ(WrapText("aaaaaaa ", 5), Lines{"aaaaaaa"});                  // the space ends the line
  EXPECT_EQ(WrapText(std::string(100, 'x'), 60), Lines{std::string(100, 'x')});
  EXPECT_EQ(WrapText("", 60), Lines{});
}

TEST_F(DrawTest, TextBoxLinesAreFifteenPixelsApartAndCentredOnesCentredOnX) {
  DrawTextBox("abcdefg hij", 3, 10, 300, false);
  DrawTextBox("abcdefg hij", 3, 400, 320, true);
  EXPECT_THAT(font.printed, ElementsAre(PrintedText{10, 300, "abcdefg"}, PrintedText{10, 315, "hij"},
                                        PrintedText{400 - 28, 320, "abcdefg"}, PrintedText{400 - 12, 335, "hij"}));
}

TEST_F(DrawTest, TheCameraFollowsTheFigureFromTheViewAngleAndTheZoom) {
  world.player[1].position = Vector3(10, 0, 20);
  view.viewAngle = 0;
  view.zoom = 10;
  DrawFrame();
  Vector3 d(1, std::sin(1.0f), 0);
  d.normalize();
  EXPECT_NEAR(view.cameraEye.x, 10 + 10 * d.x, 1e-4);
  EXPECT_NEAR(view.cameraEye.y, 10 * d.y, 1e-4);
  EXPECT_NEAR(view.cameraEye.z, 20, 1e-4);
  EXPECT_EQ(screen.camera.position.x, view.cameraEye.x);
  EXPECT_EQ(screen.camera.position.y, view.cameraEye.y);
  EXPECT_EQ(screen.camera.target.x, 10);
  EXPECT_EQ(screen.camera.target.z, 20);
}

TEST_F(DrawTest, TheGridRunsThroughMultiplesOfTheSpacingAcrossTheWindow) {
  DrawFrame();  // figure at the origin, zoom 15: the window is -22 .. 23 along both axes
  std::vector<ScreenRecorder::Line> lines = LinesOf(grey);
  ASSERT_EQ(lines.size(), 18u);
  for (float at : {-20.f, -15.f, -10.f, -5.f, 0.f, 5.f, 10.f, 15.f, 20.f}) {
    EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [&](const auto& l) { return SameLine(l, {-22, 0, at}, {23, 0, at}); })) << at;
    EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [&](const auto& l) { return SameLine(l, {at, 0, -22}, {at, 0, 23}); })) << at;
  }

  // Far from the origin the lines still start from 0 (behind the window, out of sight).
  Forget();
  world.player[1].position = Vector3(100.7f, 0, 0);
  view.gridSpacing = 10;
  DrawFrame();
  lines = LinesOf(grey);
  EXPECT_EQ(std::count_if(lines.begin(), lines.end(), [](const auto& l) { return l.from.x == l.to.x; }), 13);  // x = 0 .. 120
}

TEST_F(DrawTest, RoofsFollowTheBuildingsStyle) {
  struct Case {
    int style;
    size_t lines;
    std::set<std::tuple<float, float, float>> ridge;  // the points at h + 1
  };
  // A building of height 4 over the cells x 10..13, z 20..21: x0 10, x1 14, z0 20, z1 22.
  const std::vector<Case> cases = {
      {0, 12, {}},
      {1, 16, {{12, 5, 20}, {12, 5, 22}}},
      {2, 16, {{10, 5, 21}, {14, 5, 21}}},
      {3, 24, {{12, 5, 20}, {12, 5, 22}}},
      {4, 24, {{10, 5, 21}, {14, 5, 21}}},
      {5, 14, {{10, 5, 22}, {14, 5, 22}}},
      {6, 14, {{14, 5, 20}, {14, 5, 22}}},
      {7, 14, {{10, 5, 20}, {14, 5, 20}}},
      {8, 14, {{10, 5, 20}, {10, 5, 22}}},
      {9, 8, {}},
  };
  for (const Case& c : cases) {
    world.buildingCount = 0;
    int b = AddBuilding(c.style, 4, 14, 22, 4, 2, 3);
    std::vector<ScreenRecorder::Line> lines = BuildingLines(b);
    EXPECT_EQ(lines.size(), c.lines) << "style " << c.style;
    EXPECT_EQ(PointsAtHeight(lines, 5), c.ridge) << "style " << c.style;
    for (const auto& line : lines) EXPECT_EQ(line.colour, playerColourBright[3].Packed());
  }
  // The walls, the base and a flat roof.
  world.buildingCount = 0;
  std::vector<ScreenRecorder::Line> lines = BuildingLines(AddBuilding(0, 4, 14, 22, 4, 2));
  EXPECT_EQ(PointsAtHeight(lines, 4), (std::set<std::tuple<float, float, float>>{{10, 4, 20}, {14, 4, 20}, {10, 4, 22}, {14, 4, 22}}));
  EXPECT_TRUE(SameLine(lines[0], {10, 0, 20}, {10, 4, 20}));
  // Broken ridges bend at a tenth of the width, 0.75 above the walls.
  world.buildingCount = 0;
  lines = BuildingLines(AddBuilding(3, 4, 20, 22, 10, 2));
  EXPECT_EQ(PointsAtHeight(lines, 4.75f), (std::set<std::tuple<float, float, float>>{{11, 4.75f, 20}, {11, 4.75f, 22}, {19, 4.75f, 20}, {19, 4.75f, 22}}));
}

TEST_F(DrawTest, OwnedBuildingsAreOutlinedInTheirOwnersBrightColourUnlessTheMapIsPlain) {
  struct Case {
    bool readable;
    int owner;
    TLCOLOR4 colour;
  } cases[] = {
      {true, 2, playerColourBright[2]}, {true, 0, playerColour[0]},
      {false, 2, playerColour[2]},      {false, 0, playerColour[0]},
  };
  for (const Case& c : cases) {
    settings.readableMap = c.readable;
    world.buildingCount = 0;
    std::vector<ScreenRecorder::Line> lines = BuildingLines(AddBuilding(0, 4, 14, 22, 4, 2, c.owner));
    ASSERT_FALSE(lines.empty());
    for (const auto& line : lines) EXPECT_EQ(line.colour, c.colour.Packed()) << c.readable << " " << c.owner;
  }
}

TEST_F(DrawTest, FiguresAreBroughtTowardsTheEyeAndShrunkSoThatTheyLookTheSame) {
  AddUnit(classNoble, Vector3(1, 0, 2), 100);
  DrawFrame();
  Vector3 eye(screen.camera.position.x, screen.camera.position.y, screen.camera.position.z);
  struct Case {
    const char* figure;
    Vector3 standing;  // where the original drew the picture
    float scale;
  } cases[] = {{"bourgeois", Vector3(1, 0.4f, 2), 0.5f}, {"workerblue", Vector3(0, 0.75f, 0), 0.8f}};
  for (const Case& c : cases) {
    std::vector<PictureDraw> drawn;
    for (const PictureDraw& d : Draws())
      if (d.name.starts_with(c.figure) && d.name.size() == std::string(c.figure).size() + 2) drawn.push_back(d);
    ASSERT_EQ(drawn.size(), 1u) << c.figure;
    Vector3 at(drawn[0].x, drawn[0].y, drawn[0].z);
    Vector3 toEye = eye - c.standing;
    float distance = toEye.normalize();
    // One unit nearer the eye on the line of sight, shrunk by as much: the same on the screen.
    Vector3 expected = c.standing + toEye * 1.0f;
    EXPECT_NEAR(at.x, expected.x, 1e-4) << c.figure;
    EXPECT_NEAR(at.y, expected.y, 1e-4) << c.figure;
    EXPECT_NEAR(at.z, expected.z, 1e-4) << c.figure;
    EXPECT_NEAR(drawn[0].scaleX, c.scale * (distance - 1) / distance, 1e-5) << c.figure;
  }
}

TEST_F(DrawTest, WhilePlayingOnlyTheBuildingsOnTheViewWindowAreDrawnEachOnce) {
  world.playing = true;
  AddBuilding(0, 3, 6, 6, 3, 3);       // nine cells near the figure
  AddBuilding(0, 3, 400, 400, 2, 2);   // far away
  BuildGroundGrid();
  DrawFrame();
  EXPECT_EQ(LinesOf(playerColour[0].Packed()).size(), 12u);
  EXPECT_TRUE(LinesOf(districtRed).empty());
}

TEST_F(DrawTest, TheEditorShowsWhatTheDesignerPlacesAndThePlayShowsOnlyTheGrounds) {
  AddBuilding(0, 3, 6, 6, 3, 3);
  AddBuilding(0, 3, 400, 400, 2, 2);  // beyond 2 zoom squared of the figure
  world.districtCount = 2;
  world.district[1] = District{0, 3, 3, 0, Vector3(10, 0, 10)};
  world.district[2] = District{1, 3, 3, 0, Vector3(13, 0, 10)};
  world.triggerCount = 2;
  world.trigger[1] = Trigger{triggerMessage, 3, 3, "hello", Vector3(5, 0, 9)};
  world.trigger[2] = Trigger{triggerLevelChange, 4, 2, "next.txt", Vector3(20, 0, 9)};
  world.waypointCount = 5;
  world.waypoint[1] = Waypoint{1, 0, Vector3(1, 0, 1)};
  world.waypoint[2] = Waypoint{1, 1, Vector3(2, 0, 1)};
  world.waypoint[3] = Waypoint{2, 2, Vector3(3, 0, 1)};
  world.waypoint[4] = Waypoint{2, 0, Vector3(4, 0, 1)};
  world.waypoint[5] = Waypoint{2, 0, Vector3(5, 0, 1)};
  world.groundCount = 1;
  world.ground[1] = Ground{2, 2, 2, Vector3(8, 0, 3)};

  DrawFrame();
  EXPECT_EQ(LinesOf(playerColour[0].Packed()).size(), 12u);
  EXPECT_EQ(LinesOf(districtRed).size(), 4u + 6u);  // the town hall gets its diagonals
  EXPECT_EQ(LinesOf(triggerViolet).size(), 8u);
  EXPECT_EQ(Draws("text").size(), 1u);
  EXPECT_EQ(Draws("text")[0].x, 3);  // over the cell x0 + 3 / 2 = 2 + 1
  EXPECT_EQ(Draws("text")[0].y, 0.5f);
  EXPECT_EQ(Draws("text")[0].z, 7);
  EXPECT_EQ(Draws("file").size(), 1u);
  EXPECT_EQ(Draws("file")[0].x, 18);
  EXPECT_EQ(Draws("file")[0].z, 8);
  // Marks: a plus (2 lines), a square (4), two squares (8), two pluses; routes: 1-2, its closing
  // line 1-2, then 3-4, 4-5 and the closing line 3-5.
  std::vector<ScreenRecorder::Line> greens = LinesOf(green);
  EXPECT_EQ(greens.size(), 2u + 4u + 8u + 2u + 2u + 5u);
  auto routeLine = [&](int a, int b) {
    return std::count_if(greens.begin(), greens.end(), [&](const auto& l) { return SameLine(l, world.waypoint[a].position, world.waypoint[b].position); });
  };
  EXPECT_EQ(routeLine(1, 2), 2);
  EXPECT_EQ(routeLine(3, 4), 1);
  EXPECT_EQ(routeLine(4, 5), 1);
  EXPECT_EQ(routeLine(3, 5), 1);
  EXPECT_EQ(routeLine(2, 3), 0);
  // The two conversion ranges round the figure, 32 chords each.
  std::vector<ScreenRecorder::Line> blues = LinesOf(blue);
  ASSERT_EQ(blues.size(), 64u);
  EXPECT_NEAR(blues[0].from.x, std::sqrt(2.0f), 1e-5);
  EXPECT_NEAR(blues[32].from.x, std::sqrt(0.6f), 1e-5);
  EXPECT_NEAR(blues[31].to.x, std::sqrt(2.0f) * std::cos(6.4f), 1e-5);
  EXPECT_NEAR(blues[31].to.z, std::sqrt(2.0f) * std::sin(6.4f), 1e-5);
  EXPECT_EQ(LinesOf(baseColour[2].Packed()).size(), 6u);

  Forget();
  world.playing = true;
  BuildGroundGrid();
  DrawFrame();
  EXPECT_EQ(LinesOf(playerColour[0].Packed()).size(), 12u);
  EXPECT_TRUE(LinesOf(districtRed).empty());
  EXPECT_TRUE(LinesOf(triggerViolet).empty());
  EXPECT_TRUE(Draws("text").empty());
  EXPECT_TRUE(LinesOf(blue).empty());
  EXPECT_EQ(LinesOf(baseColour[2].Packed()).size(), 6u);
}

TEST_F(DrawTest, InLeaderModeTheRangeIsTheLeadersRoundTheLeader) {
  AddLeader(1, Vector3(30, 0, 40), 100, 1, 1);
  world.playerLeaderFlag[1] = 1;
  world.playerLeader[1] = 1;
  DrawFrame();
  std::vector<ScreenRecorder::Line> blues = LinesOf(blue);
  ASSERT_EQ(blues.size(), 32u);
  EXPECT_NEAR(blues[0].from.x, 31, 1e-5);
  EXPECT_NEAR(blues[0].from.z, 40, 1e-5);
}

TEST_F(DrawTest, TheTargetCrossIsTwoBlueLinesOnTheGroundUnlessPaused) {
  world.playing = true;  // no range circles in the way
  movement.targetCross = Vector3(14, 0, 13);
  DrawFrame();
  std::vector<ScreenRecorder::Line> cross = LinesOf(blue);
  ASSERT_EQ(cross.size(), 2u);
  EXPECT_TRUE(SameLine(cross[0], {14 - 0.4f, 0, 13}, {14 + 0.4f, 0, 13}));
  EXPECT_TRUE(SameLine(cross[1], {14, 0, 13 - 0.4f}, {14, 0, 13 + 0.4f}));

  world.paused = true;  // play has not moved: the cross of its last step is stale
  Forget();
  DrawFrame();
  EXPECT_TRUE(LinesOf(blue).empty());
}

TEST_F(DrawTest, ThePlacementCursorIsACrossForPointsAndACellForRectangles) {
  world.playing = true;  // no range circles in the way
  view.xmousemapprecise = 3.25f;
  view.ymousemapprecise = 7.5f;
  view.xmousemap = 3;
  view.ymousemap = 7;
  DrawFrame();
  EXPECT_TRUE(LinesOf(blue).empty());
  EXPECT_TRUE(LinesOf(yellow).empty());

  editor.pendingCreate = 4;
  editor.placingPoint = true;
  Forget();
  DrawFrame();
  std::vector<ScreenRecorder::Line> cross = LinesOf(blue);
  ASSERT_EQ(cross.size(), 2u);
  EXPECT_TRUE(SameLine(cross[0], {3.25f - 0.4f, 0, 7.5f}, {3.25f + 0.4f, 0, 7.5f}));
  EXPECT_TRUE(SameLine(cross[1], {3.25f, 0, 7.5f - 0.4f}, {3.25f, 0, 7.5f + 0.4f}));

  editor.pendingCreate = 1;
  editor.placingPoint = false;
  Forget();
  DrawFrame();
  std::vector<ScreenRecorder::Line> cell = LinesOf(yellow);
  ASSERT_EQ(cell.size(), 4u);
  EXPECT_EQ(PointsAtHeight(cell, 0), (std::set<std::tuple<float, float, float>>{{3, 0, 7}, {4, 0, 7}, {3, 0, 8}, {4, 0, 8}}));
}

TEST_F(DrawTest, LocksBobOverTheirZonesHigherInTheirLastTenSeconds) {
  world.zoneCount = 4;
  float locks[] = {20, 6, 10, 0};
  for (int i = 1; i <= 4; ++i) {
    ReplaceSmoother(world.zone[i].lock);
    world.zone[i].lock.SetCurrent(locks[i - 1]);
    world.zone[i].centre = Vector3(10.0f * i, 0, 5);
  }
  gameClock.Advance(1);
  PassGameTime(500);
  gameClock.Advance(1);  // half a second: the bob is at its top
  DrawFrame();
  std::vector<PictureDraw> drawn = Draws("lock");
  ASSERT_EQ(drawn.size(), 3u);
  EXPECT_NEAR(drawn[0].y, 4, 1e-5);  // amplitude 1
  EXPECT_NEAR(drawn[1].y, 5, 1e-5);  // amplitude 5 - 6 / 2
  EXPECT_NEAR(drawn[2].y, 3, 1e-5);  // amplitude 0 at 10 seconds
  EXPECT_EQ(drawn[1].x, 20);
  EXPECT_EQ(drawn[1].z, 5);
}

TEST_F(DrawTest, FiguresShowTheirClassInTheColourTheyAreCommittedTo) {
  settings.readableMap = false;  // the pictures where the figures stand
  world.playerCount = 2;
  world.player[2].id = 4;  // a noble player in red
  world.player[2].position = Vector3(5, 0, 5);
  world.player[2].heading = ViewDirection();
  world.player[1].heading = ViewDirection() - 3.14159f;  // its back to the camera
  AddUnit(classNoble, Vector3(1, 0, 2), 100, 2, 2);
  AddUnit(classNoble, Vector3(3, 0, 4), 40, 3);
  int l = AddLeader(classTeacher, Vector3(6, 0, 7), 0, 5);
  world.unit[1].heading = world.unit[2].heading = world.leader[l].heading = ViewDirection();
  DrawFrame();

  ASSERT_EQ(Draws("bourgeoisred01").size(), 2u);
  PictureDraw committed = Draws("bourgeoisred01")[0];
  EXPECT_EQ(committed.scaleX, 0.5f);
  EXPECT_EQ(std::make_tuple(committed.x, committed.y, committed.z), std::make_tuple(1.0f, 0.4f, 2.0f));
  PictureDraw avatar = Draws("bourgeoisred01")[1];
  EXPECT_EQ(avatar.scaleX, 0.8f);
  EXPECT_EQ(std::make_tuple(avatar.x, avatar.y, avatar.z), std::make_tuple(5.0f, 0.75f, 5.0f));
  ASSERT_EQ(Draws("bourgeois01").size(), 1u);
  ASSERT_EQ(Draws("fonction01").size(), 1u);
  EXPECT_EQ(Draws("fonction01")[0].scaleX, 0.6f);
  EXPECT_EQ(Draws("workerblue05").size(), 1u);

  // Discs under the gauges that are not full, as wide as the gauge, in the colour leant to.
  std::vector<PictureDraw> discs = Draws("dot");
  ASSERT_EQ(discs.size(), 2u);
  EXPECT_EQ(std::make_tuple(discs[0].x, discs[0].y, discs[0].z), std::make_tuple(6.0f, -0.3f, 7.0f));
  EXPECT_EQ(discs[0].scaleX, 0);
  EXPECT_EQ(discs[0].colour, playerColourBright[5].Packed());
  EXPECT_FLOAT_EQ(discs[1].scaleX, 0.2f);
  EXPECT_EQ(discs[1].colour, playerColourBright[3].Packed());
  // Leaders first, then units, then the players.
  EXPECT_EQ(Draws()[1].name, "fonction01");
}

TEST_F(DrawTest, ThePeopleBarShowsEachSidesShareAndTheCurrentPlayersPercentage) {
  world.playing = true;
  world.playerCount = 2;
  for (int i = 1; i <= 150; ++i) AddUnit(classWorker, Vector3(), 0);
  for (int i = 1; i <= 50; ++i) AddLeader(classWorker, Vector3(), 0);
  for (int i = 1; i <= 100; ++i) world.unit[i].owner = world.unit[i].allegiance = 1;
  for (int i = 101; i <= 130; ++i) world.unit[i].owner = world.unit[i].allegiance = 2;
  DrawFrame();
  std::vector<PictureDraw> bar;
  for (const PictureDraw& d : Draws())
    if (d.name.starts_with("marker")) bar.push_back(d);
  ASSERT_EQ(bar.size(), 3u);
  EXPECT_EQ(std::make_tuple(bar[0].name, bar[0].x, bar[0].y, bar[0].width), std::make_tuple("marker0", 20.0f, 580.0f, 70.0f));
  EXPECT_EQ(std::make_tuple(bar[1].name, bar[1].x, bar[1].width), std::make_tuple("marker1", 90.0f, 100.0f));
  EXPECT_EQ(std::make_tuple(bar[2].name, bar[2].x, bar[2].width), std::make_tuple("marker2", 190.0f, 30.0f));
  EXPECT_THAT(PrintedAt(130, 560), ElementsAre("50%"));
  // The undecided part is grey under the guiding HUD, its white picture as it first was without.
  EXPECT_EQ(bar[0].colour, undecidedColour.Packed());
  EXPECT_EQ(bar[1].colour, TLCOLOR4().Packed());
  ASSERT_TRUE(SetSetting("GuideHud", "0"));
  Forget();
  DrawFrame();
  for (const PictureDraw& d : Draws())
    if (d.name.starts_with("marker")) EXPECT_EQ(d.colour, TLCOLOR4().Packed()) << d.name;

  // Nobody on the map: no bar, no division by zero.
  Forget();
  world.unitCount = world.leaderCount = 0;
  DrawFrame();
  for (const PictureDraw& d : Draws()) EXPECT_FALSE(d.name.starts_with("marker"));
}

TEST_F(DrawTest, ZoneMarksRunFromX230InStepsOf15InTheirOwnersColour) {
  world.playing = true;
  world.zoneCount = 20;
  world.zone[7].owner = 4;
  DrawFrame();
  std::vector<PictureDraw> marks = Draws("panel");
  ASSERT_EQ(marks.size(), 20u);
  EXPECT_EQ(marks.front().x, 230);
  EXPECT_EQ(marks.back().x, 515);
  EXPECT_EQ(marks[6].x, 320);
  EXPECT_EQ(marks[6].y, 580);
  EXPECT_EQ(marks[6].colour, playerColourBright[4].Packed());
  EXPECT_EQ(marks[5].colour, playerColourBright[0].Packed());
}

// The HUD on frames of other sizes: each text and mark keeps its distance from the corner or the
// edge it belongs to, at the UI scale (the frame's height / 600); the bottom band spans the frame.
TEST_F(DrawTest, TheHudKeepsToTheFramesCornersAtTheUiScale) {
  hud.selectionText = "Selected : ground 3";
  hud.playingAsText = "Playing as worker";
  world.zoneCount = 3;
  world.unitCount = 4;
  auto at = [this](const std::string& text) {
    for (const PrintedText& printed : font.printed)
      if (printed.text == text) return std::pair{printed.x, printed.y};
    ADD_FAILURE() << "no " << text;
    return std::pair{-1.0f, -1.0f};
  };
  auto near = [](std::pair<float, float> actual, std::pair<float, float> expected) {
    return std::abs(actual.first - expected.first) < 0.01f && std::abs(actual.second - expected.second) < 0.01f;
  };
  struct Case {
    int width, height;
  };
  for (Case c : {Case{800, 600}, Case{1280, 720}, Case{1280, 800}, Case{640, 480}}) {
    screen.width = c.width;
    screen.height = c.height;
    float w = static_cast<float>(c.width), h = static_cast<float>(c.height), scale = h / 600;
    for (bool guide : {false, true}) {
      settings.guideHud = guide;
      world.playing = true;
      Forget();
      DrawFrame();
      std::string on = std::to_string(c.width) + "x" + std::to_string(c.height) + (guide ? " guiding" : "");
      EXPECT_TRUE(near(at("Selected : ground 3"), {10 * scale, h - 60 * scale})) << on;
      EXPECT_TRUE(near(at("Playing as worker"), {w - 8 * scale * 17, h - 20 * scale})) << on;
      std::vector<PictureDraw> marks = Draws("panel"), bar = Draws("marker0");
      ASSERT_EQ(marks.size(), 3u) << on;
      EXPECT_TRUE(near({marks[1].x, marks[1].y}, {245 * scale, h - 20 * scale})) << on;
      EXPECT_TRUE(near({marks[1].width, marks[1].height}, {10 * scale, 10 * scale})) << on;
      ASSERT_EQ(bar.size(), 1u) << on;
      EXPECT_TRUE(near({bar[0].x, bar[0].y}, {20 * scale, h - 20 * scale})) << on;
      EXPECT_NEAR(bar[0].width, 200 * scale, 0.01f) << on;
      if (guide) {
        std::vector<PictureDraw> band = Draws("band");
        ASSERT_FALSE(band.empty()) << on;
        EXPECT_TRUE(near({band[0].x, band[0].y}, {0, h - 64 * scale})) << on;
        EXPECT_TRUE(near({band[0].width, band[0].height}, {w, 64 * scale})) << on;
      }
    }
    // Not playing, the selection takes the bottom row.
    settings.guideHud = false;
    world.playing = false;
    Forget();
    DrawFrame();
    EXPECT_TRUE(near(at("Selected : ground 3"), {10 * scale, h - 20 * scale})) << c.width;
  }
}

// The HUD as it first was (GuideHud=0); the guiding HUD's places are tested further down.
TEST_F(DrawTest, TheHudLabelsSitAtTheirPlacesFor800x600) {
  settings.guideHud = false;
  hud.selectionText = "Selected : ground 3";
  hud.playingAsText = "Playing as worker";
  DrawFrame();
  EXPECT_THAT(PrintedAt(10, 580), ElementsAre("Selected : ground 3"));
  EXPECT_THAT(PrintedAt(800 - 8 * 17, 580), ElementsAre("Playing as worker"));
  EXPECT_TRUE(PrintedAt(356, 20).empty());  // no status line while not playing

  Forget();
  world.playing = true;
  world.status = statusPaused;
  DrawFrame();
  EXPECT_THAT(PrintedAt(400 - 4 * 11, 20), ElementsAre("game paused"));
  EXPECT_THAT(PrintedAt(10, 540), ElementsAre("Selected : ground 3"));  // above the people bar
  EXPECT_THAT(PrintedAt(800, 10), ElementsAre(""));  // no district bonus

  // A walk order to where no way leads: told under the status line's box.
  EXPECT_TRUE(PrintedAt(400 - 4 * 48, 45).empty());
  Forget();
  movement.orderFellShort = true;
  DrawFrame();
  EXPECT_THAT(PrintedAt(400 - 4 * 48, 45), ElementsAre("No way there: going as near as the ground allows"));
}

TEST_F(DrawTest, AScreenshotsLineTakesTheSelectionLineForFourSecondsOfTheClock) {
  hud.selectionText = "Selected : ground 3";
  TLTakeScreenshot(folder.Path() + "/pictures", std::time(nullptr));  // this display has no device to read
  DrawFrame();
  const char* line = "Screenshot could not be saved: the frame could not be read";
  EXPECT_THAT(PrintedAt(10, 580), ElementsAre(line));

  Forget();
  Wait(3999);
  DrawFrame();
  EXPECT_THAT(PrintedAt(10, 580), ElementsAre(line));

  Forget();
  Wait(1);
  DrawFrame();
  EXPECT_THAT(PrintedAt(10, 580), ElementsAre("Selected : ground 3"));
}

TEST_F(DrawTest, TheTextEntryAndTheTriggerTextGetTheirBoxes) {
  DrawFrame();
  EXPECT_TRUE(PrintedAt(400 - 4 * 23, 240).empty());
  EXPECT_TRUE(Draws("box").empty());
  saveLoad.lastFileName = "save1.txt";
  ExecuteCommand(3, 2);  // the game's save asks for the name, offering the last one
  movement.triggerText = "Welcome to the union district";
  DrawFrame();
  movement.triggerText.clear();
  EXPECT_THAT(PrintedAt(400 - 4 * 23, 240), ElementsAre("Save game as: save1.txt"));
  EXPECT_THAT(PrintedAt(400 - 4 * 29, 330), ElementsAre("Welcome to the union district"));
  ASSERT_EQ(Draws("box").size(), 2u);
  // Each box holds its text, centred on the screen.
  PictureDraw entry = Draws("box")[0], welcome = Draws("box")[1];
  EXPECT_EQ(entry.x + entry.width / 2, 400);
  EXPECT_EQ(entry.width, 8 * 23 + 16);
  EXPECT_EQ(welcome.y, 330 - 4);
  EXPECT_EQ(welcome.width, 8 * 29 + 16);
}

// The news recalled (m n) are boxed one under the other where the line's message is, oldest
// first, and a trigger's text goes below them.
TEST_F(DrawTest, TheRecalledNewsAreBoxedOneUnderTheOther) {
  for (const char* text : {"You took zone 1", "You lost the town hall", "Saved to game.txt"}) Tell(text);
  RecallNews();
  movement.triggerText = "Welcome";
  DrawFrame();
  std::vector<PictureDraw> boxes = Draws("box");
  ASSERT_EQ(boxes.size(), 4u);
  float y = 330;
  for (const char* text : {"You took zone 1", "You lost the town hall", "Saved to game.txt", "Welcome"}) {
    SCOPED_TRACE(text);
    EXPECT_THAT(PrintedAt(400 - 4 * static_cast<float>(std::string(text).size()), y), ElementsAre(text));
    y += 15 + 8 + 2;  // a line, the box's margins and the gap to the next
  }
  for (size_t i = 1; i < boxes.size(); ++i) EXPECT_LE(boxes[i - 1].y + boxes[i - 1].height, boxes[i].y);
}

// In the guiding HUD the recalled news stand over the trigger's text above the bottom band, the
// oldest highest, and the entry names what the name is for.
TEST_F(DrawTest, TheGuidingHudStacksTheRecalledNewsAndNamesTheEntry) {
  world.playing = true;
  for (const char* text : {"You took zone 1", "You lost the town hall", "Saved to game.txt"}) Tell(text);
  RecallNews();
  movement.triggerText = "Welcome";
  saveLoad.lastFileName = "save1.txt";
  ExecuteCommand(3, 2);  // the game's save asks for the name, offering the last one
  DrawFrame();
  std::vector<float> heights;
  for (const char* text : {"You took zone 1", "You lost the town hall", "Saved to game.txt", "Welcome"})
    for (const PrintedText& p : font.printed)
      if (p.text == text) heights.push_back(p.y);
  ASSERT_EQ(heights.size(), 4u);
  EXPECT_TRUE(std::is_sorted(heights.begin(), heights.end()));
  EXPECT_LT(heights.back(), 536);  // over the bottom band
  bool named = false;
  for (const PrintedText& p : font.printed) named |= p.text == "Save game as: save1.txt";
  EXPECT_TRUE(named);
}

// The boxes are measured with the font: at a small and a large size each boxed text lies inside
// its box, which is not much wider than the text; so in the HUD as it first was and in the
// guiding HUD, which boxes its goal line too.
TEST_F(DrawTest, TextBoxesFitTheirTextsInTheFontsOwnWidths) {
  ShowEveryBoxedText();
  for (bool guided : {false, true})
    for (int size : {10, 16}) {
      SCOPED_TRACE((guided ? "guiding HUD, size " : "size ") + std::to_string(size));
      settings.guideHud = guided;
      std::unique_ptr<TLFONT> face(TLFONT::Create());
      face->Setup("Verdana", size);
      ASSERT_TRUE(face->IsReady());
      font.measure = face.get();
      Forget();
      DrawFrame();
      std::vector<PictureDraw> boxes = Draws("box");
      // The status, the entry, the news and the trigger's text; and the goal.
      ASSERT_EQ(boxes.size(), guided ? 5u : 4u);
      for (const PictureDraw& box : boxes) {
        float widest = 0;
        for (const PrintedText& p : font.printed) {
          if (p.text.empty() || p.y < box.y || p.y >= box.y + box.height) continue;
          if (p.x + 1 < box.x || p.x >= box.x + box.width) continue;  // beside the box
          float width = face->GetTextWidth(p.text.c_str());
          widest = std::max(widest, width);
          EXPECT_GE(p.x, box.x + 4) << p.text;
          EXPECT_LE(p.x + width, box.x + box.width - 4) << p.text;
        }
        EXPECT_GT(widest, 0);
        EXPECT_LE(box.width, widest + 20) << "a box at " << box.y;
      }
    }
  font.measure = nullptr;
}

// The texts, boxes and pictures of the HUD drawn last: no two texts cover each other, no text
// covers a picture, no two boxes overlap, no text runs across a box's edge, and each of the
// messages lies inside a box. Texts count 8 pixels a character and 12 high, as the font here
// measures them.
void ExpectNothingOverlaps(const std::vector<PrintedText>& printed, const std::vector<PictureDraw>& draws,
                           const std::vector<std::string>& messages) {
  struct Rect {
    std::string what;
    ScreenArea area;
    bool Holds(const Rect& o) const {
      return area.left <= o.area.left && o.area.right <= area.right && area.top <= o.area.top && o.area.bottom <= area.bottom;
    }
  };
  std::vector<Rect> texts, boxes, icons;
  for (const PrintedText& p : printed)
    if (!p.text.empty()) texts.push_back({p.text, {p.x, p.y, p.x + 8.0f * p.text.size(), p.y + 12}});
  for (const PictureDraw& d : draws)
    (d.name == "box" || d.name == "band" ? boxes : icons).push_back({d.name, {d.x, d.y, d.x + d.width, d.y + d.height}});
  for (size_t i = 0; i < texts.size(); ++i) {
    for (size_t j = i + 1; j < texts.size(); ++j)
      EXPECT_FALSE(texts[i].area.Overlaps(texts[j].area)) << texts[i].what << " / " << texts[j].what;
    for (const Rect& icon : icons) EXPECT_FALSE(texts[i].area.Overlaps(icon.area)) << texts[i].what << " / " << icon.what;
  }
  for (size_t i = 0; i < boxes.size(); ++i)
    for (size_t j = i + 1; j < boxes.size(); ++j)
      EXPECT_FALSE(boxes[i].area.Overlaps(boxes[j].area)) << boxes[i].what << " " << i << " / " << boxes[j].what << " " << j;
  for (const Rect& text : texts) {
    bool boxed = false, crossed = false;
    for (const Rect& box : boxes) {
      boxed = boxed || box.Holds(text);
      crossed = crossed || (box.area.Overlaps(text.area) && !box.Holds(text));
    }
    EXPECT_FALSE(crossed) << text.what;
    bool message = std::any_of(messages.begin(), messages.end(), [&](const std::string& m) { return text.what.find(m) == 0; });
    EXPECT_TRUE(boxed || !message) << text.what;
  }
}

// Every text of the HUD as it first was and every picture it draws, where they can all show at
// once (the game menu at its first row): none covers another.
TEST_F(DrawTest, TheHudsTextsAndIconsDoNotOverlap) {
  settings.guideHud = false;
  world.zoneCount = 5;
  world.unitCount = 6;
  for (int i = 1; i <= 6; ++i) world.unit[i].owner = i % 3;
  world.player[1].position = Vector3(10, 0, 20);
  ShowEveryBoxedText();
  elections.standingDistrictKind[world.currentPlayer] = districtCouncil;
  movement.orderFellShort = true;
  hud.selectionText = "Cannot save data/x.txt: No space left on device";
  hud.playingAsText = "Playing as chairman (ia)";
  DrawFrame();
  ASSERT_GE(font.printed.size(), 9u);
  ExpectNothingOverlaps(font.printed, Draws(), {"Enter", "The chairman took", "Welcome", "game paused"});
}

// The guiding HUD with everything it can show at once: the game menu's long second row, the goal,
// the leader played through, the status, a name being typed, a walk order's shortfall, the bonus,
// the news, the level's message, the zone under the figure with its protection, the seconds
// beside a lock, the bottom-left line and the class played. Nothing covers anything else, every
// box stays off the figure and the people beside it, and the messages sit over the bottom band.
TEST_F(DrawTest, TheGuidingHudsTextsAndBoxesDoNotOverlap) {
  WriteData("menu3.csv",
            "m: game menu;right click: walk there;\n"
            "m:close l:load s:save o:zones p:pause f:switch leader q:quit;l;s;o;p;f;;q;q\n"
            "19;1;2;3;4;5;;y:yes, quit the game n:no, play on;n\n"
            ";;;;;;;6;19\n");
  LoadMenu(3);
  NavigateMenu('m');
  world.zoneCount = 5;
  world.unitCount = 6;
  for (int i = 1; i <= 6; ++i) world.unit[i].owner = i % 3;
  // The figure acts through a leader standing in zone 1, its own and protected for 20 seconds. No
  // district places the zones: they are all in the middle of the level.
  world.leaderCount = 1;
  world.leader[1].socialClass = classTeacher;
  world.leader[1].position = Vector3(10.5f, 0, 20.5f);
  world.playerLeaderFlag[1] = 1;
  world.playerLeader[1] = 1;
  world.zoneGrid[20][10] = 1;
  world.zone[1].owner = 1;
  world.zone[1].centre = Vector3(12, 0, 20);
  ReplaceSmoother(world.zone[1].lock);
  world.zone[1].lock.SetCurrent(20);
  ShowEveryBoxedText();
  elections.standingDistrictKind[world.currentPlayer] = districtCouncil;
  movement.orderFellShort = true;
  hud.selectionText = "Cannot save data/x.txt: No space left on device";
  hud.playingAsText = "Playing as chairman (ia)";
  // On the frame laid out for and on a wider and taller one, at UI scale 1.2.
  for (auto [width, height] : {std::pair{800, 600}, std::pair{1280, 720}}) {
    screen.width = width;
    screen.height = height;
    float scale = static_cast<float>(height) / 600, centreX = static_cast<float>(width) / 2, centreY = static_cast<float>(height) / 2;
    DrawFrame();  // places the camera: the next frame finds the lock on the screen
    Forget();
    DrawFrame();

    for (const std::string& line : {"m:close l:load s:save o:zones p:pause f:switch leader q:quit", "Zones 1 / 5 - hold 3 to call an election",
                                    "Acting through your teacher leader: switch figure to go back", "game paused",
                                    "No way there: going as near as the ground allows",
                                    "You have a 50% bonus over chairmen", "The central quarter 1: yours, protected for 20 s", "20 s"})
      EXPECT_TRUE(std::any_of(font.printed.begin(), font.printed.end(), [&](const PrintedText& p) { return p.text == line; })) << line;
    ExpectNothingOverlaps(font.printed, Draws(),
                          {"Enter", "The chairman took", "Welcome", "game paused", "Zones", "Acting", "No way", "You have a 50%", "20 s"});
    // At the default zoom the people converted stand within about 70 pixels of the figure (on a
    // frame 600 lines high).
    const ScreenArea figure{centreX - 70 * scale, centreY - 120 * scale, centreX + 70 * scale, centreY + 70 * scale};
    for (const PictureDraw& box : Draws("box")) {
      // The seconds beside the lock are a small label, which may stand near the figure.
      bool label = box.width < 60 * scale;
      EXPECT_FALSE(figure.Overlaps({box.x, box.y, box.x + box.width, box.y + box.height}) && !label)
          << "a box at " << box.x << " " << box.y << " on " << width;
      EXPECT_LE(box.y + box.height, static_cast<float>(height) - 64 * scale) << "a box at " << box.y << " on " << width;  // over the bottom band
    }
  }
}

TEST_F(DrawTest, TheMenuShowsTheCellsOfItsPositionUpToTheNextCellOfTheRowAbove) {
  // Row 1 is shown whole; the help cells beside "m" widen the choice of row 2, whose first cell
  // names its keys. Under "o", whose row-2 neighbours are empty, the cells of row 3 are shown to
  // the row's end.
  WriteData("menu3.csv",
            "m: menu;right click: walk;w: election;\n"
            "m:close s:save o:options;s;o;\n"
            "19;2;a: overlay;b: pause;;c: quit;\n"
            ";;3;4;;6;\n");
  LoadMenu(3);
  DrawFrame();
  EXPECT_THAT(PrintedAt(10, 12), ElementsAre("m: menu"));
  EXPECT_THAT(PrintedAt(10, 24), ElementsAre("right click: walk"));
  EXPECT_THAT(PrintedAt(10, 36), ElementsAre("w: election"));

  NavigateMenu('m');
  Forget();
  DrawFrame();
  EXPECT_THAT(PrintedAt(10, 12), ElementsAre("m:close s:save o:options"));
  EXPECT_TRUE(PrintedAt(10, 24).empty());

  NavigateMenu('o');
  Forget();
  DrawFrame();
  EXPECT_THAT(PrintedAt(10, 12), ElementsAre("a: overlay"));
  EXPECT_THAT(PrintedAt(10, 24), ElementsAre("b: pause"));
  EXPECT_THAT(PrintedAt(10, 36), ElementsAre("c: quit"));

  menus.currentMenu = 0;  // no menu: nothing
  Forget();
  DrawFrame();
  EXPECT_TRUE(PrintedAt(10, 12).empty());
}

TEST_F(DrawTest, TheFirstZoneMapShowsTheZoneGridMirroredInX) {
  settings.guideHud = false;
  world.zoneCount = 2;
  world.zone[1].owner = 2;
  world.zone[2].owner = 5;
  world.zoneGridOriginX = 9;
  world.zoneGridOriginZ = 19;
  world.zoneGridMaxX = 12;
  world.zoneGridMaxZ = 21;
  world.zoneGrid[1][1] = 1;
  world.zoneGrid[2][3] = 2;
  DrawFrame();
  EXPECT_TRUE(Draws("overlay").empty());
  frame.overlayShown = true;
  DrawFrame();
  std::vector<PictureDraw> cells = Draws("overlay");
  ASSERT_EQ(cells.size(), 2u);
  EXPECT_EQ(std::make_tuple(cells[0].x, cells[0].y, cells[0].width, cells[0].height), std::make_tuple(25.0f, 545.0f, 5.0f, 5.0f));
  EXPECT_EQ(cells[0].colour, WithOpacity(playerColourBright[2], zoneMapOpacity).Packed());
  EXPECT_EQ(std::make_tuple(cells[1].x, cells[1].y), std::make_tuple(15.0f, 550.0f));
  EXPECT_EQ(cells[1].colour, WithOpacity(playerColourBright[5], zoneMapOpacity).Packed());
  // The plain map's zone map hides what lies under it.
  settings.readableMap = false;
  Forget();
  DrawFrame();
  ASSERT_EQ(Draws("overlay").size(), 2u);
  EXPECT_EQ(Draws("overlay")[0].colour, playerColourBright[2].Packed());
}

TEST_F(DrawTest, TheFirstZoneMapShowsWhereTheFigureIsAndOutlinesItsZone) {
  settings.guideHud = false;
  // Zone 1 is the cells (1, 1), (2, 1) and (1, 2), zone 2 the cell (2, 2); the grid is 3 x 2
  // cells.
  world.zoneCount = 2;
  world.zoneGridOriginX = 9;
  world.zoneGridOriginZ = 19;
  world.zoneGridMaxX = 12;
  world.zoneGridMaxZ = 21;
  world.zoneGrid[1][1] = world.zoneGrid[1][2] = world.zoneGrid[2][1] = 1;
  world.zoneGrid[2][2] = 2;
  world.player[1].position = Vector3(11.5f, 0, 20.5f);  // the cell (2, 1)
  frame.overlayShown = true;
  DrawFrame();
  // Cell (2, 1) sits at (15 + 5 x (3 - 2), 550 - 5 x (2 - 1)) = (20, 545).
  std::vector<PictureDraw> here = Draws("here");
  ASSERT_EQ(here.size(), 1u);
  EXPECT_EQ(std::make_tuple(here[0].x, here[0].y), std::make_tuple(18.0f, 543.0f));
  EXPECT_THAT(PrintedAt(28, 539), ElementsAre("you are here"));
  // Zone 1's outline round its cells at (25, 545), (20, 545) and (25, 550): eight sides, none
  // between its own cells.
  std::set<std::array<float, 4>> sides(screen.screenLines.begin(), screen.screenLines.end());
  EXPECT_EQ(sides, (std::set<std::array<float, 4>>{{30, 545, 30, 550},
                                                   {25, 545, 30, 545},
                                                   {20, 545, 20, 550},
                                                   {20, 550, 25, 550},
                                                   {20, 545, 25, 545},
                                                   {25, 550, 25, 555},
                                                   {30, 550, 30, 555},
                                                   {25, 555, 30, 555}}));
  EXPECT_EQ(screen.screenLines.size(), 8u);

  // Outside the zone grid: no mark, no outline.
  Forget();
  world.player[1].position = Vector3(50, 0, 50);
  DrawFrame();
  EXPECT_TRUE(Draws("here").empty());
  EXPECT_TRUE(screen.screenLines.empty());
  // The plain map marks nothing.
  Forget();
  world.player[1].position = Vector3(11.5f, 0, 20.5f);
  settings.readableMap = false;
  DrawFrame();
  EXPECT_TRUE(Draws("here").empty());
  EXPECT_TRUE(screen.screenLines.empty());
}

// The guiding zone map: the level from above with north (+z) up and east (+x) to the right, 5
// pixels a map unit while it fits, from (16, 526) at its bottom left.
TEST_F(DrawTest, TheGuidingZoneMapShowsTheLevelNorthUpWithItsZonesGatesAndTheFigure) {
  world.playerCount = 2;
  world.districtCount = 2;
  world.district[1] = District{districtOrdinary, 3, 3, 0, Vector3(10, 0, 10)};  // x 7..10, z 7..10
  world.district[2] = District{districtTownHall, 3, 3, 0, Vector3(30, 0, 10)};
  world.groundCount = 1;
  world.ground[1] = Ground{2, 3, 3, Vector3(10, 0, 20)};  // a lake north of zone 1
  world.triggerCount = 1;
  world.trigger[1] = Trigger{triggerLevelAfterVictory, 3, 3, "next.txt", Vector3(50, 0, 10)};  // the gate east
  BuildWorld();
  world.zone[1].owner = 2;
  world.player[1].position = Vector3(14, 0, 30);  // north of everything
  frame.overlayShown = true;
  DrawFrame();

  struct Area {
    float left, top, right, bottom;
    uint32_t colour;
    bool operator==(const Area&) const = default;
  };
  std::vector<Area> filled;
  for (const PictureDraw& d : Draws("overlay")) filled.push_back({d.x, d.y, d.x + d.width, d.y + d.height, d.colour});
  auto has = [&](const Area& a) { return std::find(filled.begin(), filled.end(), a) != filled.end(); };
  // The map spans x 7..50 and z 7..20: 215 x 65 pixels.
  EXPECT_TRUE(has({10, 461 - 22, 237, 532, TLCOLOR4(0, 0, 0, 220).Packed()}));  // its backdrop and title row
  EXPECT_TRUE(has({16, 461, 31, 476, WithOpacity(baseColour[2], groundOpacity[2]).Packed()}));  // the lake, at the top
  EXPECT_TRUE(has({16, 511, 31, 526, WithOpacity(playerColourBright[2], zoneMapOpacity).Packed()}));
  EXPECT_TRUE(has({216, 511, 231, 526, TLCOLOR4(150, 150, 150, 200).Packed()}));  // the gate, closed, at the right
  EXPECT_THAT(ZoneMapArea(), testing::FieldsAre(10, 461 - 22, 237, 532));
  std::set<std::string> printed;
  for (const PrintedText& p : font.printed) printed.insert(p.text);
  for (const char* label : {"N", "you are here", "west", "town hall", "gate"}) EXPECT_TRUE(printed.count(label)) << label;
  // The figure's mark at its x, held on the map's top edge, after the legend's.
  std::vector<PictureDraw> here = Draws("here");
  ASSERT_EQ(here.size(), 2u);
  EXPECT_EQ(std::make_tuple(here[1].x, here[1].y), std::make_tuple(51.0f - 4, 461.0f - 4));

  // After the victory the gate shows open.
  world.status = statusVictory;
  Forget();
  DrawFrame();
  filled.clear();
  for (const PictureDraw& d : Draws("overlay")) filled.push_back({d.x, d.y, d.x + d.width, d.y + d.height, d.colour});
  EXPECT_TRUE(has({216, 511, 231, 526, TLCOLOR4(255, 220, 60, 255).Packed()}));
}

// After the victory, an arrow near the screen's edge points to the nearest open gate while it is
// out of sight; a gate in sight needs none.
TEST_F(DrawTest, AfterTheVictoryAnArrowPointsToTheOpenGateOutOfSight) {
  world.playing = true;
  world.triggerCount = 2;
  world.trigger[1] = Trigger{triggerLevelAfterVictory, 3, 3, "far.txt", Vector3(201, 0, 1)};  // far east
  world.trigger[2] = Trigger{triggerLevelAfterVictory, 3, 3, "near.txt", Vector3(-99, 0, 1)};  // nearer, west
  struct Case {
    const char* what;
    int status;
    Vector3 figure;
    bool arrow;
  } cases[] = {
      {"before the victory", statusRunning, Vector3(0, 0, 0), false},
      {"after it, the gates far off", statusVictory, Vector3(0, 0, 0), true},
      {"after it, a gate in sight", statusVictory, Vector3(-100, 0, 0), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    world.status = c.status;
    world.player[1].position = c.figure;
    DrawFrame();  // places the camera
    Forget();
    DrawFrame();
    // The compass's three strokes of three lines each, then the arrow's.
    EXPECT_EQ(screen.screenLines.size(), c.arrow ? 18u : 9u);
    EXPECT_EQ(!PrintedAt(0, 0).empty() || std::any_of(font.printed.begin(), font.printed.end(), [](const PrintedText& p) { return p.text == "gate"; }), c.arrow);
    if (!c.arrow) continue;
    // The arrow's tip, where its lines meet, points towards the nearer gate, west, as the screen
    // shows it.
    TLFRAMEVIEW view = screen.GetFrameView();
    float fx = 0, fy = 0, gx = 0, gy = 0;
    ASSERT_TRUE(view.WorldToScreen({0, 0, 0}, &fx, &fy));
    ASSERT_TRUE(view.WorldToScreen({-1, 0, 0}, &gx, &gy));
    const auto& shaft = screen.screenLines[9 + 3];  // the middle of the arrow's three strokes
    float ax = shaft[0] - shaft[2], ay = shaft[1] - shaft[3];
    EXPECT_GT(ax * (gx - fx) + ay * (gy - fy), 0.9f * std::hypot(ax, ay) * std::hypot(gx - fx, gy - fy));
  }
}

TEST_F(FillTest, GroundsOwnedFloorsAndFootprintsAreFilledUnderTheLinesInOneDraw) {
  world.playing = true;
  world.zoneCount = 2;
  world.zone[1].owner = 2;
  world.districtCount = 2;
  world.district[1] = District{0, 4, 3, 1, Vector3(10, 0, 10)};  // x 6..10, z 7..10, owned by player 2
  world.district[2] = District{0, 3, 3, 2, Vector3(20, 0, 10)};  // nobody's: no tint
  world.groundCount = 3;
  world.ground[1] = Ground{1, 2, 1, Vector3(4, 0, 1)};
  world.ground[2] = Ground{2, 2, 2, Vector3(8, 0, 3)};
  world.ground[3] = Ground{3, 1, 1, Vector3(2, 0, 9)};
  AddBuilding(0, 3, 6, 6, 3, 3, 3);
  BuildGroundGrid();
  DrawFrame();

  std::vector<platform::gpu::RecordingDevice::Draw> fills = FillDraws();
  ASSERT_EQ(fills.size(), 1u);  // no leader: no rings
  const platform::gpu::DeviceState& state = fills[0].state;
  EXPECT_EQ(state.Get(platform::gpu::RenderState::DepthTest), 1u);
  EXPECT_EQ(state.Get(platform::gpu::RenderState::DepthWrite), 0u);  // hides nothing drawn after
  EXPECT_EQ(state.Get(platform::gpu::RenderState::AlphaBlend), 1u);
  std::map<uint32_t, Area> areas = Areas(fills[0]);
  auto box = [&](const TLCOLOR4& colour, uint8_t opacity) {
    const Area& a = areas[WithOpacity(colour, opacity).Packed()];
    return std::make_tuple(a.x0, a.z0, a.x1, a.z1, a.y);
  };
  EXPECT_EQ(box(playerColourBright[2], districtTintOpacity), std::make_tuple(6.0f, 7.0f, 10.0f, 10.0f, 0.0f));
  EXPECT_EQ(box(baseColour[1], groundOpacity[1]), std::make_tuple(2.0f, 0.0f, 4.0f, 1.0f, 0.0f));
  EXPECT_EQ(box(baseColour[2], groundOpacity[2]), std::make_tuple(6.0f, 1.0f, 8.0f, 3.0f, 0.0f));
  EXPECT_EQ(box(baseColour[3], groundOpacity[3]), std::make_tuple(1.0f, 8.0f, 2.0f, 9.0f, 0.0f));
  EXPECT_EQ(box(playerColourBright[3], footprintOpacity), std::make_tuple(3.0f, 3.0f, 6.0f, 6.0f, 0.0f));
  EXPECT_EQ(areas.size(), 5u);  // nothing for the neutral district
  EXPECT_EQ(fills[0].custom.size(), 5u * 6u);

  // The plain map fills nothing.
  device->draws.clear();
  settings.readableMap = false;
  DrawFrame();
  EXPECT_TRUE(FillDraws().empty());
}

TEST_F(FillTest, AnOpenGateIsLitWithAFloorAndAFrameOfGlowingLines) {
  world.playing = true;
  world.triggerCount = 2;
  world.trigger[1] = Trigger{triggerLevelChange, 3, 2, "back.txt", Vector3(6, 0, 4)};  // open while playing
  world.trigger[2] = Trigger{triggerLevelAfterVictory, 3, 2, "next.txt", Vector3(16, 0, 4)};  // not yet
  DrawFrame();
  std::vector<platform::gpu::RecordingDevice::Draw> fills = FillDraws();
  ASSERT_EQ(fills.size(), 1u);
  std::map<uint32_t, Area> areas = Areas(fills[0]);
  ASSERT_EQ(areas.size(), 1u);
  const Area& floor = areas.begin()->second;
  EXPECT_EQ(std::make_tuple(floor.x0, floor.z0, floor.x1, floor.z1), std::make_tuple(3.0f, 2.0f, 6.0f, 4.0f));
  EXPECT_EQ(areas.begin()->first, TLCOLOR4(255, 220, 60, 90).Packed());
  // Its outline at four heights and four posts, in the glow of the moment.
  float glow = 0.6f + 0.4f * std::fabs(std::sin(gameClock.GetCurrent() * 3));
  TLCOLOR4 lit(static_cast<uint8_t>(255 * glow), static_cast<uint8_t>(220 * glow), static_cast<uint8_t>(60 * glow), 255);
  EXPECT_EQ(LinesOf(lit.Packed()).size(), 4u * 4u + 4u);

  // Both open after the victory; none without the guiding HUD.
  world.status = statusVictory;
  device->draws.clear();
  Forget();
  DrawFrame();
  EXPECT_EQ(LinesOf(lit.Packed()).size(), 2u * 20u);
  settings.guideHud = false;
  device->draws.clear();
  Forget();
  DrawFrame();
  EXPECT_TRUE(LinesOf(lit.Packed()).empty());
  EXPECT_TRUE(FillDraws().empty());
}

TEST_F(FillTest, LeadersStandOnARingInTheColourOfThePlayerTheyAreCommittedTo) {
  AddLeader(classTeacher, Vector3(5, 0, 5), 100, 4, 4);
  AddLeader(classTeacher, Vector3(8, 0, 8), 40, 3);  // leaning to player 3, nobody's yet
  DrawFrame();
  std::vector<platform::gpu::RecordingDevice::Draw> fills = FillDraws();
  ASSERT_EQ(fills.size(), 1u);  // nothing on the map: the rings alone, in one draw
  struct Case {
    uint32_t colour;
    Vector3 centre;
  } cases[] = {{WithOpacity(playerColourBright[4], leaderRingOpacity).Packed(), Vector3(5, 0, 5)},
               {WithOpacity(playerColourBright[0], leaderRingOpacity).Packed(), Vector3(8, 0, 8)}};
  for (const Case& c : cases) {
    int corners = 0;
    for (const auto& v : fills[0].custom) {
      if (v.diffuse != c.colour) continue;
      ++corners;
      float r = std::sqrt(distance2DSquared(v.x, v.z, c.centre.x, c.centre.z));
      EXPECT_GE(r, 0.3f - 1e-4f);
      EXPECT_LE(r, 0.45f + 1e-4f);
    }
    EXPECT_GT(corners, 0) << std::hex << c.colour;
  }
  EXPECT_EQ(Areas(fills[0]).size(), 2u);
}

TEST_F(FillTest, TheBufferIsMadeAgainForANewDisplay) {
  world.groundCount = 1;
  world.ground[1] = Ground{2, 2, 2, Vector3(8, 0, 3)};
  DrawFrame();
  ASSERT_EQ(FillDraws().size(), 1u);
  delete display;
  display = TLDISPLAY::Create(TestWindow(), platform::CurrentInstance());
  device = static_cast<platform::gpu::RecordingDevice*>(TLDisplayDevice());
  DrawFrame();
  ASSERT_EQ(FillDraws().size(), 1u);
  EXPECT_EQ(FillDraws()[0].custom.size(), 6u);
}

TEST_F(MapPixelTest, ALakeShowsBlueAndAnOwnedDistrictItsOwnersColourUnderTheFigure) {
  // Both over the cells x 1..3, z 0..9: the centre (2.5, 2.5) is far from their lines.
  world.groundCount = 1;
  world.ground[1] = Ground{2, 3, 10, Vector3(4, 0, 10)};
  EXPECT_THAT(CentrePixel(), NearColour(OverBlack(baseColour[2], groundOpacity[2])));

  world.groundCount = 0;
  world.zoneCount = 1;
  world.zone[1].owner = 2;
  world.districtCount = 1;
  world.district[1] = District{0, 3, 10, 1, Vector3(4, 0, 10)};
  EXPECT_THAT(CentrePixel(), NearColour(OverBlack(playerColourBright[2], districtTintOpacity)));

  settings.readableMap = false;
  EXPECT_EQ(CentrePixel(), 0u);
}

// The guiding HUD's bottom band lies over the world: the lake under it shows darkened.
TEST_F(MapPixelTest, TheBottomBandDarkensTheWorldUnderIt) {
  ReleasePictures();
  MakePictures();  // the real rectangles of the HUD (the figures' pictures are not there)
  world.playing = true;
  world.groundCount = 1;
  world.ground[1] = Ground{2, 200, 200, Vector3(100, 0, 100)};  // a lake under the whole view
  uint32_t lake = OverBlack(baseColour[2], groundOpacity[2]);
  EXPECT_THAT(CentrePixel(), NearColour(lake));
  auto darkened = [](uint32_t colour) {
    auto part = [&](int shift) { return static_cast<uint32_t>(std::lround(((colour >> shift) & 0xFF) * (255 - 170) / 255.0)) << shift; };
    return part(16) | part(8) | part(0);
  };
  EXPECT_THAT(PixelAt(400, 590), NearColour(darkened(lake)));
  settings.guideHud = false;
  EXPECT_THAT(PixelAt(400, 590), NearColour(lake));
}

}  // namespace
