// SPDX-FileCopyrightText: 2026 The Tessaloom and Cantovar authors
// SPDX-License-Identifier: Zlib
// The engine core's frame on the display: made at start-up with the default font, cleared,
// begun, ended and presented every frame, deleted at shutdown in order.
#include <gmock/gmock.h>

#include <algorithm>
#include <functional>

#include "engine/core/TLEngine.h"
#include "engine/core/TLWindow.h"
#include "engine/display/TLDisplayDevice.h"
#include "engine/display/TLDisplayTesting.h"
#include "platform/gpu/recording_device.h"
#include "tests/support/ScriptedGame.h"
#include "tests/support/TestSupport.h"

namespace gpu = platform::gpu;

namespace {

gpu::Device* MakeRecordingDevice(platform::WindowHandle) { return new gpu::RecordingDevice; }

class EngineFrameTest : public testing::Test {
 protected:
  // The game globals live across tests, so each test starts from zero frames and an empty
  // teardown. The maker makes sure the display WinMain creates draws on a recording device.
  EngineFrameTest() {
    game::frames = 0;
    game::teardown = [] {};
    TLEngineSettings = {"Tessaloom", 800, 600, "Verdana", 10, false, 0, false, false};  // frames not paced
    TLDisplaySetDeviceMaker(MakeRecordingDevice);
  }
  // The maker is reset so later tests get the default device again.
  ~EngineFrameTest() override { TLDisplaySetDeviceMaker(nullptr); }
  int Run() { return WinMain(platform::CurrentInstance(), nullptr, nullptr, 0); }

  TemporaryFolder folder;
  // inFolder is built from folder's path, so folder must be declared before it. Members are
  // destroyed in reverse order, so inFolder goes before folder.
  CurrentFolder inFolder{folder.Path()};
  ReportRecorder recorder;
};

// The frame calls of the display, with "update" where the game ran.
std::vector<std::string> FrameCalls(const std::vector<std::string>& calls) {
  // Only the listed calls are kept, in order; a Clear with any other arguments is dropped.
  std::vector<std::string> frame;
  for (const std::string& call : calls)
    if (call == "Clear ff000000 1" || call == "BeginScene" || call == "EndScene" || call == "Present" || call == "update")
      frame.push_back(call);
  return frame;
}

TEST_F(EngineFrameTest, EveryFrameRunsBetweenClearAndPresentAndTheLastIsLeftUnfinished) {
  std::vector<std::string> calls;
  // The marker is pushed into the device's own call list, so its place among the display's calls
  // shows where the game ran.
  game::update = [](int frame) {
    static_cast<gpu::RecordingDevice*>(TLDisplayDevice())->calls.push_back("update");
    // With frames 1 to 3, update returns true for 1 and 2 and false for 3. The third frame then
    // ends right after "update", with no EndScene or Present.
    return frame < 3;
  };
  // The calls are copied at teardown because the device is already gone once Run returns.
  game::teardown = [&] { calls = static_cast<gpu::RecordingDevice*>(TLDisplayDevice())->calls; };
  EXPECT_EQ(Run(), 0);
  EXPECT_THAT(FrameCalls(calls), testing::ElementsAre("Clear ff000000 1", "BeginScene", "update", "EndScene", "Present",
                                                     "Clear ff000000 1", "BeginScene", "update", "EndScene", "Present",
                                                     "Clear ff000000 1", "BeginScene", "update"));
}

// The window made 1280 x 720 during the first frame: the next frame is that size unless
// FixedFrame is set, and the default font is rasterized at the UI scale (its height / 600 unless
// UiScale sets it).
TEST_F(EngineFrameTest, TheFrameAndTheDefaultFontFollowTheWindowUnlessTheFrameIsFixed) {
  struct Case {
    bool fixedFrame;
    float uiScale;
    int width, height, fontSize;
  };
  // The font size is 10 times the scale: unfixed, 720 / 600 gives 12; fixed, 600 / 600 gives 10;
  // an explicit 1.5 gives 15; an explicit 0.8 gives 8, while the unfixed frame still follows the
  // window to 1280 x 720.
  for (const Case& c : {Case{false, 0, 1280, 720, 12}, Case{true, 0, 800, 600, 10}, Case{true, 1.5f, 800, 600, 15},
                        Case{false, 0.8f, 1280, 720, 8}}) {
    TLEngineSettings = {"Tessaloom", 800, 600, "Verdana", 10, false, 0, false, false, c.fixedFrame, c.uiScale};
    game::frames = 0;
    int width = 0, height = 0, fontSize = 0;
    game::update = [&](int frame) {
      // The resize happens in frame 1, and update returns false at frame 2, so the values left
      // over are frame 2's, read after the resize.
      if (frame == 1) platform::SetClientSize(TLWINDOW::GetInterface()->window, 1280, 720);
      width = TLDisplay->GetWidth();
      height = TLDisplay->GetHeight();
      fontSize = TLDefaultFont->GetSize();
      return frame < 2;
    };
    Run();
    EXPECT_EQ(width, c.width) << c.fixedFrame << " " << c.uiScale;
    EXPECT_EQ(height, c.height) << c.fixedFrame << " " << c.uiScale;
    EXPECT_EQ(fontSize, c.fontSize) << c.fixedFrame << " " << c.uiScale;
  }
}

TEST_F(EngineFrameTest, DisplayAndDefaultFontLiveAroundTheGame) {
  bool fontReady = false, fontGoneFirst = false, displayKept = false;
  int fontSize = 0;
  game::update = [&](int) {
    fontReady = TLDefaultFont && TLDefaultFont->IsReady();
    fontSize = TLDefaultFont ? TLDefaultFont->GetSize() : 0;
    return false;
  };
  // Teardown runs after the font is deleted but while the display and its device still exist;
  // after Run returns, all three are null.
  game::teardown = [&] {
    fontGoneFirst = TLDefaultFont == nullptr;
    displayKept = TLDisplay != nullptr && TLDisplayDevice() != nullptr;
  };
  Run();
  EXPECT_TRUE(fontReady);
  EXPECT_EQ(fontSize, 10);
  EXPECT_TRUE(fontGoneFirst);
  EXPECT_TRUE(displayKept);
  EXPECT_EQ(TLDisplay, nullptr);
  EXPECT_EQ(TLDisplayDevice(), nullptr);
  EXPECT_EQ(TLDefaultFont, nullptr);
  EXPECT_TRUE(recorder.reports.empty());
}

TEST_F(EngineFrameTest, TheGameDrawsOnTheRealDisplayByDefault) {
  // Clearing the maker that the fixture set makes WinMain use the default device.
  TLDisplaySetDeviceMaker(nullptr);
  bool drawn = false;
  game::update = [&](int frame) {
    TLDisplay->DrawLine2D(0, 0, 10, 10, 255, 255, 255, 255);
    TLDefaultFont->Print(10, 10, "Tessaloom");
    // Each frame adds one draw for the line and one for the text, so the count is 2 × frame. drawn
    // keeps frame 2's result: 4 draws.
    drawn = TLDisplayDevice() != nullptr && TLDisplayDevice()->GetStatistics().draws == 2u * frame;
    return frame < 2;
  };
  Run();
  EXPECT_TRUE(drawn);
}

}  // namespace
