// SPDX-FileCopyrightText: 2026 The Tessaloom and Cantovar authors
// SPDX-License-Identifier: Zlib
// The debug menu and the profiler in the engine's frame: made at start-up, handed the frame's
// click, drawn after the game, the profiler's period ended each second and its dump at shutdown.
#include <gmock/gmock.h>

#include <algorithm>
#include <functional>
#include <string>

#include "engine/core/TLEngine.h"
#include "engine/core/TLWindow.h"
#include "engine/display/TLDisplayDevice.h"
#include "engine/display/TLDisplayTesting.h"
#include "engine/profiler/TLProfiler_private.h"
#include "platform/debug/debug.h"
#include "platform/gpu/recording_device.h"
#include "tests/debugmenu/DrawRecording.h"
#include "tests/profiler/TestCounter.h"
#include "tests/support/ScriptedGame.h"
#include "tests/support/TestSupport.h"

namespace {

// MakeRecordingDevice gives the engine a recording device, so draws are kept instead of shown.
// Device casts the engine's current device back to that type, which holds only while this maker is
// set and the engine is running.
platform::gpu::Device* MakeRecordingDevice(platform::WindowHandle) { return new platform::gpu::RecordingDevice; }
platform::gpu::RecordingDevice& Device() { return *static_cast<platform::gpu::RecordingDevice*>(TLDisplayDevice()); }

// Queues a move to (x, y) and a button release there for the next frame.
void Release(uint32_t message, int x, int y) {
  // The message packs y into the high 16 bits and x into the low ones, so (68, 28) becomes 28 *
  // 65536 + 68.
  platform::PostMessage(TLWINDOW::Interface->window, WM_MOUSEMOVE, 0, (y << 16) | x);
  platform::PostMessage(TLWINDOW::Interface->window, message, 0, (y << 16) | x);
}

class EngineMenuTest : public testing::Test {
 protected:
  // Each test restarts the scripted game's frame count, gives it an empty teardown, runs with
  // frames not paced, and draws on the recording device. The destructor takes the maker away and
  // puts back three keys: profiler hidden, profiler at "400 0" and menu at "0 0".
  EngineMenuTest() {
    game::frames = 0;
    game::teardown = [] {};
    TLEngineSettings = {"Tessaloom", 800, 600, "Verdana", 10, false, 0, false, false};  // frames not paced
    TLDisplaySetDeviceMaker(MakeRecordingDevice);
  }
  ~EngineMenuTest() override {
    TLDisplaySetDeviceMaker(nullptr);
    SetParam("ShowProfiler", "0");
    SetParam("ProfilerPosition", "400 0");
    SetParam("DebugMenuPosition", "0 0");
  }
  int Run() { return WinMain(platform::CurrentInstance(), nullptr, nullptr, 0); }

  // Members are built in declaration order, so the temporary folder exists before CurrentFolder is
  // given its path. Any TLConfig.ini that a test writes there is read by the next Run.
  TemporaryFolder folder;
  CurrentFolder inFolder{folder.Path()};
  ReportRecorder recorder;
  TestCounter counter;
};

// While the game runs, both objects exist and are hidden, and TLProfiler is the private profiler.
// At the game's teardown, both are still alive while the keyboard and the default font are already
// gone. After WinMain returns, all three globals are null.
TEST_F(EngineMenuTest, BothLiveFromStartUpToShutdownHidden) {
  bool made = false, hidden = false, keptForTheGame = false;
  game::update = [&](int) {
    made = TLDebugMenuInstance && TLProfilerPrivate && TLProfiler == TLProfilerPrivate;
    hidden = made && !TLDebugMenuInstance->IsVisible() && !TLProfilerPrivate->IsVisible();
    return false;
  };
  game::teardown = [&] { keptForTheGame = TLDebugMenuInstance && TLProfiler && !TLKeyboard && !TLDefaultFont; };
  Run();
  EXPECT_TRUE(made);
  EXPECT_TRUE(hidden);
  EXPECT_TRUE(keptForTheGame);
  EXPECT_EQ(TLDebugMenuInstance, nullptr);
  EXPECT_EQ(TLProfiler, nullptr);
  EXPECT_EQ(TLProfilerPrivate, nullptr);
  EXPECT_TRUE(recorder.reports.empty());
}

// The key is written in lower case, yet it is read. "1" and "yes" show the profiler, while "0" and
// "false" hide it. visible starts as the opposite of the expected value, so the check fails if
// update never runs.
TEST_F(EngineMenuTest, ShowProfilerKeyShowsTheProfiler) {
  for (auto [value, shown] : {std::pair{"1", true}, std::pair{"yes", true}, std::pair{"0", false}, std::pair{"false", false}}) {
    SCOPED_TRACE(value);
    folder.Write("TLConfig.ini", std::string("[TLCoreEngine]\nshowprofiler=") + value + "\n");
    bool visible = !shown;
    game::frames = 0;
    game::update = [&](int) {
      visible = TLProfilerPrivate->IsVisible();
      return false;
    };
    Run();
    EXPECT_EQ(visible, shown);
  }
  EXPECT_TRUE(recorder.reports.empty());
}

// A visible menu with one int watch (its box at (64, 24)) and a click posted in frame 1; the
// watch's value and the profiler's waiting click as frame 3 sees them.
struct Routed {
  int value;
  float profilerX;
  bool profilerLeft;
};

// Each call resets the watch to 10. In frame 1 it shows the menu, sets the profiler's mouse to -1
// and posts the events. In frame 2 it may mark the mouse consumed. Frame 3 records what both sides
// saw and ends the game.
Routed RouteClicks(const std::function<void()>& post, bool consume = false) {
  static int watched;
  watched = 10;
  TLDEBUGMENU::GetOrCreateTreeNode("Routed")->Register("watched", &watched);
  Routed routed{};
  game::frames = 0;
  game::update = [&](int frame) {
    if (frame == 1) {
      TLDebugMenuInstance->SetVisible(true);
      TLPROFILERPRIVATE::MouseX = TLPROFILERPRIVATE::MouseY = -1;
      post();
    }
    if (frame == 2 && consume) TLMouse->SetConsumed(true);
    if (frame < 3) return true;
    routed = {watched, TLPROFILERPRIVATE::MouseX, TLPROFILERPRIVATE::MouseClickLeft};
    return false;
  };
  WinMain(platform::CurrentInstance(), nullptr, nullptr, 0);
  return routed;
}

// The release at (68, 28) falls inside the stepper box at (64, 24): a left release steps 10 down
// to 9, and a right one steps it up to 11. With both buttons in one frame, only the left one acts,
// on the menu and on the profiler. A middle release, or a click marked consumed, reaches neither
// one.
TEST_F(EngineMenuTest, OneReleasedClickAFrameReachesBothLeftFirst) {
  Routed left = RouteClicks([] { Release(WM_LBUTTONUP, 68, 28); });
  EXPECT_EQ(left.value, 9);
  EXPECT_EQ(left.profilerX, 68);  // no fold box there: it waits
  EXPECT_TRUE(left.profilerLeft);

  Routed right = RouteClicks([] { Release(WM_RBUTTONUP, 68, 28); });
  EXPECT_EQ(right.value, 11);
  EXPECT_FALSE(right.profilerLeft);

  Routed both = RouteClicks([] {
    Release(WM_RBUTTONUP, 68, 28);
    Release(WM_LBUTTONUP, 68, 28);
  });
  EXPECT_EQ(both.value, 9);
  EXPECT_TRUE(both.profilerLeft);

  Routed middle = RouteClicks([] { Release(WM_MBUTTONUP, 68, 28); });
  EXPECT_EQ(middle.value, 10);
  EXPECT_EQ(middle.profilerX, -1);

  Routed kept = RouteClicks([] { Release(WM_LBUTTONUP, 68, 28); }, true);
  EXPECT_EQ(kept.value, 10);
  EXPECT_EQ(kept.profilerX, -1);
}

// Both root boxes have their top edge at y 3: the profiler's starts at x 400 and the menu's at x
// -10. The profiler's line comes earlier among the recorded draws.
TEST_F(EngineMenuTest, ProfilerDrawsBeforeTheMenu) {
  SetParam("ShowProfiler", "1");
  std::vector<ScreenLine> lines;
  game::update = [&](int frame) {
    TLPROFILERNODEPOINTER section("Game");  // gives the profiler's root a fold box at (0, 3)
    if (frame == 1) TLDebugMenuInstance->SetVisible(true);
    if (frame < 3) return true;
    lines = ScreenLines(Device());
    return false;
  };
  Run();
  const uint32_t grey = 0xFF646464;
  ScreenLine profilerBox{400, 3, 408, 3, grey}, menuBox{-10, 3, -2, 3, grey};
  auto profilerAt = std::find(lines.begin(), lines.end(), profilerBox);
  auto menuAt = std::find(lines.begin(), lines.end(), menuBox);
  ASSERT_NE(profilerAt, lines.end());
  ASSERT_NE(menuAt, lines.end());
  EXPECT_LT(profilerAt - lines.begin(), menuAt - lines.begin());
}

// Where the top edges of the profiler's and the menu's root boxes are drawn, both shown, with the
// given TLConfig.ini keys.
TEST_F(EngineMenuTest, PositionKeysPlaceTheProfilerAndTheMenu) {
  // Each case gives the keys, the expected start of each root box's top edge, and the expected
  // number of reports. "20,300" moves the menu's box from (-10, 3) to (10, 303). "left" is refused
  // with one report, and the profiler stays at 400.
  struct Case {
    const char* keys;
    float profilerX, profilerY, menuX, menuY;
    size_t reports;
  };
  const Case cases[] = {
      {"", 400, 3, -10, 3, 0},                                      // side by side
      {"ProfilerPosition=0 0\n", 0, 3, -10, 3, 0},                   // both from the corner, as before
      {"DebugMenuPosition=20,300\nProfilerPosition=0 0\n", 0, 3, 10, 303, 0},
      {"ProfilerPosition=left\n", 400, 3, -10, 3, 1},                // refused, kept
  };
  const uint32_t grey = 0xFF646464;
  for (const Case& one : cases) {
    SCOPED_TRACE(one.keys);
    recorder.reports.clear();
    folder.Write("TLConfig.ini", std::string("[TLCoreEngine]\nShowProfiler=1\n") + one.keys);
    std::vector<ScreenLine> lines;
    game::frames = 0;
    game::update = [&](int frame) {
      TLPROFILERNODEPOINTER section("Game");  // gives the profiler's root a fold box
      if (frame == 1) TLDebugMenuInstance->SetVisible(true);
      if (frame < 3) return true;
      lines = ScreenLines(Device());
      return false;
    };
    Run();
    ScreenLine profilerBox{one.profilerX, one.profilerY, one.profilerX + 8, one.profilerY, grey};
    ScreenLine menuBox{one.menuX, one.menuY, one.menuX + 8, one.menuY, grey};
    EXPECT_NE(std::find(lines.begin(), lines.end(), profilerBox), lines.end());
    EXPECT_NE(std::find(lines.begin(), lines.end(), menuBox), lines.end());
    EXPECT_EQ(recorder.reports.size(), one.reports);
    // The positions are put back after each case, so the next case starts from the defaults.
    SetParam("ProfilerPosition", "400 0");
    SetParam("DebugMenuPosition", "0 0");
  }
}

// testTicks advances 400 per frame. frameCount, read at each frame's start, goes 0, 1, 2 and then
// returns to 0 once 1.2 seconds have passed. lastCalls stays 0 until that first period closes,
// then shows the 3 calls that period counted. After the second period closes at 2.4 seconds it
// again shows 3.
TEST_F(EngineMenuTest, ProfilerCountsFramesAndEndsItsPeriodEachSecond) {
  static const char name[] = "Game";
  std::vector<int> framesSeen, callsShown;
  game::update = [&](int frame) {
    framesSeen.push_back(TLProfilerPrivate->frameCount);
    TLProfilerPrivate->Start(name);
    testTicks += 400;  // each frame takes 0.4 seconds
    TLProfilerPrivate->Stop();
    callsShown.push_back(TLProfilerPrivate->root.children.GetNext(nullptr)->object->lastCalls);
    return frame < 6;
  };
  Run();
  // Frames end at 0.4, 0.8, 1.2 (reset), 1.6, 2.0, 2.4 (reset) seconds.
  EXPECT_EQ(framesSeen, (std::vector<int>{0, 1, 2, 0, 1, 2}));
  EXPECT_EQ(callsShown, (std::vector<int>{0, 0, 0, 3, 3, 3}));
}

// The profiler's dump, with zero calls and zero time, must appear in the debug output before the
// game's teardown line. This shows that shutdown writes the dump first.
TEST_F(EngineMenuTest, ShutdownBeginsWithTheDump) {
  game::update = [](int frame) { return frame < 2; };
  game::teardown = [] { platform::DebugOutput("game teardown\n"); };
  DebugCapture capture;
  Run();
  std::string output = capture.Text();
  size_t dump = output.find("\n--------------- TLProfiler DUMP ---------------\n\nTLProfiler - Calls: 0 TotalTime: 0.00000\n"
                            "\n------------------------------------------------\n");
  ASSERT_NE(dump, std::string::npos) << output;
  EXPECT_LT(dump, output.find("game teardown\n"));
}

}  // namespace
