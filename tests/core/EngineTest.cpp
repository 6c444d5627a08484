// SPDX-FileCopyrightText: 2026 The Tessaloom and Cantovar authors
// SPDX-License-Identifier: Zlib
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <sstream>
#include <tuple>
#include <vector>

#include "engine/config/TLConfig.h"
#include "engine/core/TLEngine.h"
#include "engine/core/TLFolders.h"
#include "engine/core/TLFrameTime.h"
#include "engine/core/TLInput.h"
#include "engine/core/TLJournal.h"
#include "engine/core/TLSmoother.h"
#include "engine/core/TLWindow.h"
#include "engine/report/TLReportTesting.h"
#include "platform/debug/debug.h"
#include "tests/support/ScriptedGame.h"
#include "tests/support/TestSupport.h"

namespace {

// What the game did, step by step.
std::vector<std::string> steps;

// Runs the whole engine through WinMain with a scripted game. The game's setup, update and
// teardown hooks log their steps into the shared steps list. Each update hands its frame number to
// the replaceable frame function, whose result says whether the game goes on. Every test starts in
// a fresh temporary folder made current, with the settings reset and reports recorded, and posts
// platform messages before Run so the engine's loop meets them. JournalRunTest adds a game that
// posts input in chosen frames and writes one line per frame, so recorded and replayed runs
// compare line for line.
class EngineTest : public testing::Test {
 protected:
  // Resets what an earlier test could have left behind: the step log, the game's frame counter,
  // the three hooks and the engine settings.
  EngineTest() {
    steps.clear();
    game::frames = 0;
    game::setup = [] { steps.push_back("setup"); };
    // Captures this rather than frame, so a test can assign frame after construction and still be
    // the one called. Frames count from 1, so returning frame < 3 gives three updates.
    game::update = [this](int frame) {
      steps.push_back("update");
      return this->frame(frame);
    };
    game::teardown = [] { steps.push_back("teardown"); };
    // The 800 by 600 size is what a configuration that sets only the width leaves the height at.
    TLEngineSettings = {"Tessaloom", 800, 600, "Verdana", 10, false, 0, false, false};  // frames not paced
  }
  // Enters the program through the standard WinMain parameters: no previous instance, no command
  // line and a show flag of 0. It returns the game's exit status.
  int Run() { return WinMain(platform::CurrentInstance(), nullptr, nullptr, 0); }

  // By default the game stops after its first frame.
  std::function<bool(int frame)> frame = [](int) { return false; };
  TemporaryFolder folder;
  // Declared after folder, so folder exists before it becomes current. Members are destroyed in
  // reverse order, so the directory change is undone before the folder goes away.
  CurrentFolder inFolder{folder.Path()};
  // Collects the reports raised during a test, so a test can expect none or exactly the ones it
  // names.
  ReportRecorder recorder;
};

TEST_F(EngineTest, SetParamTakesKeysInAnyCase) {
  // A value is read from its leading digits, so 640px gives 640.
  SetParam("windowsizex", "640px");
  SetParam("WINDOWSIZEY", "480");
  // A 300-character name is kept only to its first 255 characters.
  SetParam("WindowName", std::string(300, 'n').c_str());
  SetParam("defaultfont", "DejaVu Sans");
  // A font size of 300 is out of range and comes out as 44.
  SetParam("DefaultFontSize", "300");
  EXPECT_EQ(TLEngineSettings.WindowSizeX, 640);
  EXPECT_EQ(TLEngineSettings.WindowSizeY, 480);
  EXPECT_EQ(std::string(TLEngineSettings.WindowName), std::string(255, 'n'));
  EXPECT_STREQ(TLEngineSettings.DefaultFont, "DejaVu Sans");
  EXPECT_EQ(TLEngineSettings.DefaultFontSize, 44);
  // Every key here is known, so nothing is reported.
  EXPECT_TRUE(recorder.reports.empty());
}

TEST_F(EngineTest, PacingAndScreenSwitchesTakeTheirValues) {
  struct Case {
    const char* value;
    bool on;
  };
  // Each value goes to all four switches, each key spelled in a different case, and every switch
  // must follow it. No and FALSE show that words are matched in any case.
  for (Case c : {Case{"1", true}, Case{"yes", true}, Case{"0", false}, Case{"No", false}, Case{"FALSE", false}})
    for (auto [key, setting] : {std::pair{"vsync", &TLEngineSettings.VSync}, std::pair{"FULLSCREEN", &TLEngineSettings.Fullscreen},
                                std::pair{"LogFrames", &TLEngineSettings.LogFrames}, std::pair{"fixedframe", &TLEngineSettings.FixedFrame}}) {
      SetParam(key, c.value);
      EXPECT_EQ(*setting, c.on) << key << "=" << c.value;
    }
  // MaxFps also reads leading digits, so 30fps gives 30, and 0 is taken as it stands.
  for (auto [value, fps] : {std::pair{"144", 144}, std::pair{"0", 0}, std::pair{"30fps", 30}}) {
    SetParam("maxfps", value);
    EXPECT_EQ(TLEngineSettings.MaxFps, fps) << value;
  }
  // A value that does not start with a number, such as big, gives 0. 1.25x gives 1.25.
  for (auto [value, scale] : {std::pair{"1.5", 1.5f}, std::pair{"0", 0.0f}, std::pair{"1.25x", 1.25f}, std::pair{"big", 0.0f}}) {
    SetParam("UISCALE", value);
    EXPECT_FLOAT_EQ(TLEngineSettings.UiScale, scale) << value;
  }
  // Malformed numbers are taken quietly and raise no report.
  EXPECT_TRUE(recorder.reports.empty());
}

TEST_F(EngineTest, ConfigurationPacesAndStartsInFullScreen) {
  // The [TLCoreEngine] section of TLConfig.ini in the current folder is applied during Run, before
  // the first frame.
  folder.Write("TLConfig.ini", "[TLCoreEngine]\nVSync=0\nMaxFps=1000\nFullscreen=1\n");
  bool fullscreen = false;
  frame = [&](int) {
    // Full screen is checked inside a frame because the window exists only while the run is going.
    // After Run, TLWINDOW::Interface is null.
    fullscreen = platform::IsFullscreen(TLWINDOW::Interface->window);
    return false;
  };
  // The run itself stays unpaced: the configuration turns VSync off and raises the frame cap.
  Run();
  EXPECT_FALSE(TLEngineSettings.VSync);
  EXPECT_EQ(TLEngineSettings.MaxFps, 1000);
  EXPECT_TRUE(fullscreen);
  EXPECT_TRUE(recorder.reports.empty());
}

TEST_F(EngineTest, UnknownKeyIsReportedAndChangesNothing) {
  SetParam("Colour", "blue");
  // Exactly one report is raised: level 0, condition text true, naming both the key and its value.
  ASSERT_EQ(recorder.reports.size(), 1u);
  EXPECT_EQ(recorder.reports[0].level, 0);
  EXPECT_EQ(recorder.reports[0].condition, "true");
  EXPECT_EQ(recorder.reports[0].message, "[TL Core Engine] Unknown Parameter Colour (value blue) in SetParam function");
  // WindowName still holds the constructor's value, so the unknown key changed no setting.
  EXPECT_STREQ(TLEngineSettings.WindowName, "Tessaloom");
}

// Writes over the stack below the caller, where the frames of the calls it made lay.
__attribute__((noinline)) void OverwriteStack() {
  // The array is volatile so that every write is carried out even though nothing reads it.
  volatile char filler[4096];
  for (volatile char& c : filler) c = 'x';
}

TEST_F(EngineTest, UnknownKeyReportKeepsItsMessageAfterSetParamReturns) {
  TLREPORT::IgnoreAllGreen = true;  // the site joins the ignore list, which shows its message later
  SetParam("Colour", "blue");
  // Writes filler over the stack after SetParam has returned. The message is checked after this,
  // so it has to outlive SetParam's call.
  OverwriteStack();
  // Asserted first, so that index 0 exists for the lookup below.
  ASSERT_GT(TLReportIgnoredCount(), 0);
  // TLReportIgnored hands back a const site. The cast lets the test clear its ignored flag
  // afterwards.
  auto* site = const_cast<TLREPORT*>(TLReportIgnored(0));
  EXPECT_STREQ(site->message, "[TL Core Engine] Unknown Parameter Colour (value blue) in SetParam function");
  site->ignored = false;  // the later tests hear it again
}

TEST_F(EngineTest, GameEndingRunsShutdownWithoutFinishingTheFrame) {
  // Frames 1 and 2 return true and frame 3 returns false. That gives three updates, then teardown
  // with no further frame.
  frame = [](int frame) { return frame < 3; };
  EXPECT_EQ(Run(), 0);
  EXPECT_EQ(steps, (std::vector<std::string>{"setup", "update", "update", "update", "teardown"}));
  // Shutdown releases the keyboard, mouse and window, leaving their globals null.
  EXPECT_EQ(TLKeyboard, nullptr);
  EXPECT_EQ(TLMouse, nullptr);
  EXPECT_EQ(TLWINDOW::Interface, nullptr);
}

TEST_F(EngineTest, ConfigurationSizesTheWindowAndGameSectionIsSelected) {
  // Only the width is configured, so the height keeps 600. Speed is unknown and is reported once.
  // level=7 comes from the [Game] section, which is what TLConfig->GetLong answers from.
  folder.Write("TLConfig.ini", "[TLCoreEngine]\nwindowsizex=640\nWindowName=Test Window\nSpeed=3\n[Game]\nlevel=7\n");
  int width = 0, height = 0;
  frame = [&](int) {
    // Reads the client size inside a frame, while the window exists.
    platform::GetClientSize(TLWINDOW::Interface->window, &width, &height);
    return false;
  };
  Run();
  EXPECT_EQ(width, 640);
  EXPECT_EQ(height, 600);
  EXPECT_EQ(TLConfig->GetLong("level", 0), 7);
  ASSERT_EQ(recorder.reports.size(), 1u);
  EXPECT_EQ(recorder.reports[0].message, "[TL Core Engine] Unknown Parameter Speed (value 3) in SetParam function");
}

TEST_F(EngineTest, EscapeEndsTheLoopBeforeAnyFurtherMessageOrFrame) {
  // The three messages are queued before Run, and the loop takes them in order: a, then Escape,
  // which ends the loop and leaves b unread.
  platform::PostMessage(nullptr, WM_CHAR, 'a', 1);
  platform::PostMessage(nullptr, WM_KEYDOWN, VK_ESCAPE, 1);
  platform::PostMessage(nullptr, WM_CHAR, 'b', 1);
  frame = [&](int) { return false; };
  Run();
  // No update ran, because the loop ended before the first frame.
  EXPECT_EQ(steps, (std::vector<std::string>{"setup", "teardown"}));
  // The message after Escape is still waiting; take it so later tests start clean.
  platform::Message left;
  ASSERT_TRUE(platform::GetMessage(&left));
  EXPECT_EQ(left.wParam, static_cast<uintptr_t>('b'));
}

TEST_F(EngineTest, AnEscapeTakerKeepsTheLoopGoingWhenItTakesTheKey) {
  // Static, so the captureless lambda given to TLSetEscapeTaker can reach them.
  static int asked;
  static bool take;
  asked = 0;
  TLSetEscapeTaker([] {
    ++asked;
    return take;
  });
  // When the taker takes Escape, the run goes on through its three frames. When the taker
  // declines, the loop ends before any frame. Each run asks the taker once, two times in all.
  for (bool taken : {true, false}) {
    take = taken;
    platform::PostMessage(nullptr, WM_KEYDOWN, VK_ESCAPE, 1);
    int frames = 0;
    frame = [&](int) { return ++frames < 3; };
    steps.clear();
    Run();
    EXPECT_EQ(frames, taken ? 3 : 0) << taken;
  }
  // Clears the taker so later tests get the plain Escape behaviour.
  TLSetEscapeTaker(nullptr);
  EXPECT_EQ(asked, 2);
}

TEST_F(EngineTest, DestroyedWindowEndsTheLoop) {
  // WM_DESTROY ends the loop before the first frame, even though this game would otherwise never
  // stop.
  platform::PostMessage(nullptr, WM_DESTROY, 0, 0);
  frame = [](int) { return true; };
  Run();
  EXPECT_EQ(steps, (std::vector<std::string>{"setup", "teardown"}));
}

TEST_F(EngineTest, CharactersReachTheGameOnceAndAreDroppedAfterOneFrame) {
  platform::PostMessage(nullptr, WM_CHAR, 'x', 3);  // repeat count 3
  platform::PostMessage(nullptr, WM_CHAR, 0, 1);    // character 0 enters nothing
  std::vector<int> counts;
  frame = [&](int frame) {
    // GetCount is 3 in frame 1, from the repeat count, and 0 in frame 2, because characters last
    // one frame. The 0 character adds nothing.
    counts.push_back(TLKeyboard->GetCount());
    return frame < 2;
  };
  Run();
  EXPECT_EQ(counts, (std::vector<int>{3, 0}));
  // The zero character raises no report either.
  EXPECT_TRUE(recorder.reports.empty());
}

TEST_F(EngineTest, MouseEdgesLastOneFrame) {
  // lParam packs x into the low 16 bits and y into the high 16 bits, so 20 | (30 << 16) is the
  // point (20, 30).
  platform::PostMessage(nullptr, WM_MOUSEMOVE, 0, 20 | (30 << 16));
  platform::PostMessage(nullptr, WM_LBUTTONDOWN, 0, 0);
  std::vector<bool> pressed;
  float x = 0, y = 0;
  frame = [&](int frame) {
    pressed.push_back(TLMouse->LeftPressed());
    x = TLMouse->GetX();
    y = TLMouse->GetY();
    return frame < 2;
  };
  Run();
  // The button counts as pressed only in the first frame after it went down. The position stays
  // where it was put.
  EXPECT_EQ(pressed, (std::vector<bool>{true, false}));
  EXPECT_EQ(x, 20);
  EXPECT_EQ(y, 30);
}

TEST_F(EngineTest, KeysTextAndButtonsReachTheGameFrameByFrame) {
  platform::PostMessage(nullptr, WM_KEYDOWN, static_cast<uintptr_t>(TLKey::Left), 1);
  // Character 0x20AC reaches the game as text, so the first frame's text is its three UTF-8 bytes.
  platform::PostMessage(nullptr, WM_UNICHAR, 0x20AC, 1);
  platform::PostMessage(nullptr, WM_LBUTTONDOWN, 0, 0);
  std::vector<std::string> seen;
  frame = [&](int frame) {
    // Each group of three reads held, pressed, released, with a dash for each flag that is false.
    auto flags = [](bool held, bool pressed, bool released) {
      return std::string(held ? "H" : "-") + (pressed ? "P" : "-") + (released ? "R" : "-");
    };
    seen.push_back(flags(TLKeyHeld(TLKey::Left), TLKeyPressed(TLKey::Left), TLKeyReleased(TLKey::Left)) + " " +
                   flags(TLMouseHeld(TLMouseButton::Left), TLMousePressed(TLMouseButton::Left),
                         TLMouseReleased(TLMouseButton::Left)) +
                   " '" + std::string(TLTextInput()) + "'");
    // The key-up posted during frame 2 is seen in frame 3, where Left shows released and no longer
    // held.
    if (frame == 2) platform::PostMessage(nullptr, WM_KEYUP, static_cast<uintptr_t>(TLKey::Left), 1);
    return frame < 4;
  };
  Run();
  // Frame 1 shows both key and button held and pressed. Frame 2 only holds them. Frame 3 releases
  // the key. In frame 4 the release is gone, while the button, never let go, stays held.
  EXPECT_EQ(seen, (std::vector<std::string>{"HP- HP- '\xE2\x82\xAC'", "H-- H-- ''", "--R H-- ''", "--- H-- ''"}));
  // The next run starts with nothing held.
  seen.clear();
  // Restarts the frame numbering at 1 for the second run. The mouse button is still down from the
  // first run, and the second run must not see it.
  game::frames = 0;
  frame = [&](int) {
    seen.push_back(TLKeyHeld(TLKey::Left) || TLMouseHeld(TLMouseButton::Left) ? "held" : "free");
    return false;
  };
  Run();
  EXPECT_EQ(seen, std::vector<std::string>{"free"});
}

TEST_F(EngineTest, FrameTimeComesFromTheSmoothersClockAtEachFramesStart) {
  static uint32_t now;
  now = 5000;
  // Replaces the smoothers' clock with a counter in milliseconds that only the test moves.
  TLSMOOTHERPRIVATE::SetClock([] { return now; });
  std::vector<std::pair<double, double>> seen;
  frame = [&](int frame) {
    seen.emplace_back(TLFrameSeconds(), TLSecondsSinceStart());
    now += frame * 100;  // the game's frames take longer and longer
    return frame < 4;
  };
  Run();
  // Puts back the real clock so later tests do not read the test's counter.
  TLSMOOTHERPRIVATE::SetClock(nullptr);
  // Frame time is read at each frame's start. Frame 1 sees 0 and adds 100 ms, so frame 2 sees 0.1
  // of 0.1. Frame 2 adds 200, giving 0.2 of 0.3. Frame 3 adds 300, giving 0.3 of 0.6.
  EXPECT_EQ(seen, (std::vector<std::pair<double, double>>{{0, 0}, {0.1, 0.1}, {0.2, 0.3}, {0.3, 0.6}}));
}

// Runs recorded and replayed: the game of these tests takes what a run's journal keeps (messages
// posted during its frames, the smoothers' clock, the random numbers, the frame time) and writes
// down what it saw, the keys held and the text typed among it.
class JournalRunTest : public EngineTest {
 protected:
  // Posts two a characters in frame 1, Up and character 0x20AC in frame 2, a mouse move to x 7 in
  // frame 3 and Up released in frame 4. Each one shows in the next frame's line.
  JournalRunTest() {
    frame = [this](int frame) {
      if (frame == 1) platform::PostMessage(nullptr, WM_CHAR, 'a', 2);
      if (frame == 2) {
        platform::PostMessage(nullptr, WM_KEYDOWN, static_cast<uintptr_t>(TLKey::Up), 1);
        platform::PostMessage(nullptr, WM_UNICHAR, 0x20AC, 1);
      }
      if (frame == 3) platform::PostMessage(nullptr, WM_MOUSEMOVE, 0, 7 | (9 << 16));
      if (frame == 4) platform::PostMessage(nullptr, WM_KEYUP, static_cast<uintptr_t>(TLKey::Up), 1);
      // Reads the clock twice and draws one random number per frame, so a replay that gave back
      // other values would produce a different line.
      std::string line = std::to_string(frame) + ": " + std::to_string(TLKeyboard->GetCount()) + " keys, mouse at " +
                         std::to_string(static_cast<int>(TLMouse->GetX())) + ", clock " +
                         std::to_string(TLSMOOTHERPRIVATE::Now()) + " " + std::to_string(TLSMOOTHERPRIVATE::Now()) +
                         ", random " + std::to_string(std::rand()) + ", up " + (TLKeyHeld(TLKey::Up) ? "held" : "free") +
                         (TLKeyReleased(TLKey::Up) ? " released" : "") + ", text '" + std::string(TLTextInput()) +
                         "', frame " + std::to_string(TLFrameSeconds()) + " of " + std::to_string(TLSecondsSinceStart());
      // Extra clock readings let a test change how often a frame reads the clock without changing
      // that frame's line.
      for (int extra = 0; extra < extraReadings[frame]; ++extra) TLSMOOTHERPRIVATE::Now();
      seen.push_back(line);
      // Six frames in all; the sixth returns false.
      return frame < 6;
    };
  }
  // Clears the journal options so the next test neither records nor replays.
  ~JournalRunTest() override { Use({}); }

  // Takes the journal's options from these arguments, as a program's command line.
  static bool Use(std::vector<std::string> arguments) {
    // The program name goes first, as argv[0]. The strings stay alive while argv points into them.
    arguments.insert(arguments.begin(), "program");
    std::vector<char*> argv;
    for (std::string& argument : arguments) argv.push_back(argument.data());
    // False means the options were refused, with one line already written to standard error.
    return TLUseJournalOptions(static_cast<int>(argv.size()), argv.data());
  }
  // A run from its first frame; its exit status.
  int RunAgain() {
    game::frames = 0;
    return Run();
  }
  // The lines the run wrote to standard error that start with [TLJournal]; *status its exit status.
  std::vector<std::string> RunSaying(int* status = nullptr) {
    // Standard error is captured for the whole run, and only the journal's lines are kept, so
    // other output cannot disturb the comparisons.
    testing::internal::CaptureStderr();
    int ended = RunAgain();
    if (status) *status = ended;
    std::vector<std::string> lines;
    std::istringstream output(testing::internal::GetCapturedStderr());
    for (std::string line; std::getline(output, line);)
      if (line.rfind("[TLJournal]", 0) == 0) lines.push_back(line);
    return lines;
  }

  // A new folder for a replay's files.
  std::string ReplayFolder() { return folder.Path() + "/replay" + std::to_string(++replays); }

  std::vector<std::string> seen;
  int extraReadings[8] = {};  // more clock readings in a frame than the line takes
  // Can use folder here because the EngineTest base, folder included, is constructed before these
  // members.
  std::string journal = folder.Path() + "/run.journal";
  int replays = 0;
};

TEST_F(JournalRunTest, AReplayGivesTheGameWhatTheRecordedRunGaveIt) {
  ASSERT_TRUE(Use({"--record", journal}));
  RunAgain();
  std::vector<std::string> recorded = seen;
  ASSERT_EQ(recorded.size(), 6u);
  // Index i is frame i + 1, so each message appears one frame after it was posted. The two
  // characters from frame 1 are counted in frame 2.
  EXPECT_EQ(recorded[1].substr(0, 9), "2: 2 keys");
  EXPECT_NE(recorded[3].find("mouse at 7,"), std::string::npos);
  EXPECT_NE(recorded[2].find("up held, text '\xE2\x82\xAC'"), std::string::npos);
  EXPECT_NE(recorded[4].find("up free released, text ''"), std::string::npos);

  seen.clear();
  std::srand(12345);  // neither the live seed nor the live clock reaches the replay
  ASSERT_TRUE(Use({"--replay", journal, "--fast", "--replay-dir", ReplayFolder()}));
  EXPECT_TRUE(TLJournalFast());
  int status = -1;
  // The replay names frame 7, the one after the six recorded frames, and ends with status 0.
  EXPECT_EQ(RunSaying(&status), std::vector<std::string>{"[TLJournal] " + journal + ": replay ended at frame 7"});
  EXPECT_EQ(status, 0);
  // The lines match exactly, clock readings and random numbers included, even though the seed was
  // changed.
  EXPECT_EQ(seen, recorded);
}

TEST_F(JournalRunTest, AReplayThatReadsTheClockOtherwiseStopsAtThatFrame) {
  struct Case {
    int recordedExtra, replayedExtra;  // the frame that reads the clock once more, when recorded and replayed
    int frame;
    const char* how;
  };
  // Frames count from 1, so marking index 0 adds no reading. In the first case only the replay
  // reads once more, in frame 4. In the second case only the recording did, in frame 2.
  for (const Case& c : {Case{0, 4, 4, "more"}, Case{2, 0, 2, "less"}}) {
    extraReadings[c.recordedExtra] = 1;
    ASSERT_TRUE(Use({"--record", journal}));
    RunAgain();
    extraReadings[c.recordedExtra] = 0;
    extraReadings[c.replayedExtra] = 1;
    seen.clear();
    ASSERT_TRUE(Use({"--replay", journal, "--replay-dir", ReplayFolder()}));
    std::string start = "[TLJournal] " + journal + ": ";
    int status = 0;
    EXPECT_EQ(RunSaying(&status), (std::vector<std::string>{start + "the run left the journal at frame " + std::to_string(c.frame) +
                                                         ": it read the clock " + c.how + " often than recorded",
                                                     start + "replay ended at frame " + std::to_string(c.frame)}));
    EXPECT_EQ(status, 1);  // the caller sees that the replay was not faithful
    // The frame where the readings differ still writes its line, so seen holds frames 1 through
    // c.frame.
    EXPECT_EQ(seen.size(), static_cast<size_t>(c.frame));
    // Clears the mark so the next case starts from no extra readings.
    extraReadings[c.replayedExtra] = 0;
  }
}

TEST_F(JournalRunTest, OptionsThatMakeNoSenseAndJournalsThatCannotBePlayedAreRefusedWithOneLine) {
  // Gives two refusals at start: a journal's bytes cut to their first 20, and a file of 110 bytes
  // beginning with an unmatched marker.
  folder.Write("cut.journal", TLJournalBytes({1, {}, {TLJOURNALSTEP{{}, {5}, true}}}).substr(0, 20));
  folder.Write("other.journal", "TLJOURNAL?" + std::string(100, '\0'));
  // A folder that already holds a file, for the not-empty refusal at the end.
  std::filesystem::create_directories(folder.Path() + "/full");
  folder.Write("full/file", "");
  std::string cut = folder.Path() + "/cut.journal", other = folder.Path() + "/other.journal";
  struct Case {
    std::vector<std::string> arguments;
    std::string line;
  };
  const Case cases[] = {
      {{"--record"}, "[TLJournal] --record needs a file name"},
      {{"--replay", journal, "--replay-dir"}, "[TLJournal] --replay-dir needs a folder name"},
      {{"--fast"}, "[TLJournal] --fast goes with --replay FILE"},
      {{"--replay-dir", folder.Path()}, "[TLJournal] --replay-dir goes with --replay FILE"},
      {{"--record", journal, "--replay", journal}, "[TLJournal] --record and --replay cannot go together"},
      {{"--replay", folder.Path() + "/none"}, "[TLJournal] " + folder.Path() + "/none: cannot be read"},
      {{"--replay", cut}, "[TLJournal] " + cut + ": refused at start: cut short"},
      {{"--replay", other}, "[TLJournal] " + other + ": refused at start: not a journal"},
      {{"--replay", "/dev/zero"}, "[TLJournal] /dev/zero: refused: not a regular file"},
      {{"--replay", folder.Path()}, "[TLJournal] " + folder.Path() + ": refused: not a regular file"},
  };
  // Each refusal writes exactly one line and leaves neither replay nor fast mode switched on.
  for (const Case& c : cases) {
    testing::internal::CaptureStderr();
    EXPECT_FALSE(Use(c.arguments));
    EXPECT_EQ(testing::internal::GetCapturedStderr(), c.line + "\n");
    EXPECT_FALSE(TLJournalReplaying());
    EXPECT_FALSE(TLJournalFast());
  }
  EXPECT_TRUE(Use({"--level", "x"}));  // the program's own arguments are left to it

  // A folder for the replay's files that holds files already: the replay would read them.
  ASSERT_TRUE(Use({"--record", journal}));
  // A journal has to exist, so that the refusal below can only come from the folder.
  RunAgain();
  testing::internal::CaptureStderr();
  EXPECT_FALSE(Use({"--replay", journal, "--replay-dir", folder.Path() + "/full"}));
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "[TLJournal] " + folder.Path() +
                                                        "/full: not empty: the replay's files go to a new or empty folder\n");
}

TEST_F(JournalRunTest, AReplaysFrameTimeIsTheJournals) {
  ASSERT_TRUE(Use({"--record", journal}));
  RunAgain();
  // The frames' clock, as kept, made 50 ms a frame from second 70.
  TLJOURNALRUN run;
  std::string error;
  ASSERT_TRUE(TLReadJournal(ReadFile(journal), &run, &error)) << error;
  // Rewrites step i's frame clock to 70000 + 50 i ms and writes the journal back in place.
  for (size_t i = 0; i < run.steps.size(); ++i) run.steps[i].frameClock = static_cast<uint32_t>(70000 + 50 * i);
  folder.Write("run.journal", TLJournalBytes(run));
  seen.clear();
  ASSERT_TRUE(Use({"--replay", journal, "--replay-dir", ReplayFolder()}));
  RunSaying();
  ASSERT_EQ(seen.size(), 6u);
  // The first frame reads 0 whatever the clock started at.
  EXPECT_NE(seen[0].find("frame 0.000000 of 0.000000"), std::string::npos) << seen[0];
  // Frame 6, at step index 5, is 50 ms after frame 5 and 250 ms after frame 1's 70000.
  EXPECT_NE(seen[5].find("frame 0.050000 of 0.250000"), std::string::npos) << seen[5];
}

// The game of these runs saves a file in its third frame.
TEST_F(JournalRunTest, AReplayWritesItsFilesIntoAFolderOfItsOwn) {
  // Wraps the journal game so that frame 3 also saves a file. The file holds a random number,
  // which only a faithful replay reproduces.
  auto play = frame;
  frame = [play](int frame) {
    if (frame == 3) TLWriteFile(TLUserDataFile("saved.txt"), "frame 3, random " + std::to_string(std::rand()));
    return play(frame);
  };
  ASSERT_TRUE(Use({"--record", journal}));
  RunAgain();
  // TLUserDataFile put the recorded save under data in the current folder.
  std::string recorded = ReadFile("data/saved.txt");
  ASSERT_NE(recorded, "");
  // Overwrites the player's copy; after the replay it must still read the same, so the replay did
  // not write there.
  TLWriteFile("data/saved.txt", "the player's own");

  std::string replay = ReplayFolder();
  testing::internal::CaptureStderr();
  ASSERT_TRUE(Use({"--replay", journal, "--replay-dir", replay}));
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "[TLJournal] the replay writes its files to " + replay + "\n");
  RunAgain();
  EXPECT_EQ(ReadFile(replay + "/saved.txt"), recorded);
  EXPECT_EQ(ReadFile("data/saved.txt"), "the player's own");

  // Without a folder named, a new temporary one.
  testing::internal::CaptureStderr();
  ASSERT_TRUE(Use({"--replay", journal}));
  std::string line = testing::internal::GetCapturedStderr();
  std::string prefix = "[TLJournal] the replay writes its files to /";
  ASSERT_EQ(line.rfind(prefix, 0), 0u) << line;
  // Starts the path at the prefix's final slash and leaves off the trailing newline.
  std::string made = line.substr(prefix.size() - 1, line.size() - prefix.size());
  EXPECT_NE(made.find("program-replay-"), std::string::npos);
  RunAgain();
  EXPECT_EQ(ReadFile(made + "/saved.txt"), recorded);
  // Removed by hand, since this folder lies outside the test's own folder.
  std::filesystem::remove_all(made);
}

// A run killed in its fifth frame: its journal keeps four whole steps and the fifth cut short.
TEST_F(JournalRunTest, AJournalCutShortReplaysItsWholeStepsAndSaysWhereItEnded) {
  ASSERT_TRUE(Use({"--record", journal}));
  RunAgain();
  std::vector<std::string> recorded = seen;
  TLJOURNALRUN run;
  std::string error;
  ASSERT_TRUE(TLReadJournal(ReadFile(journal), &run, &error));
  TLJOURNALRUN whole = run;
  // Keeps the first four steps, marked not complete.
  whole.steps.resize(4);
  whole.complete = false;
  // The tail is 7 bytes cut out of an encoding of step 5 alone, so the file ends partway through a
  // fifth step.
  std::string killed = TLJournalBytes(whole) + TLJournalBytes({0, {}, {run.steps[4]}, false}).substr(TLJournalBytes({}).size() - 5, 7);
  TLWriteFile(journal, killed);

  seen.clear();
  ASSERT_TRUE(Use({"--replay", journal, "--replay-dir", ReplayFolder()}));
  int status = -1;
  EXPECT_EQ(RunSaying(&status), std::vector<std::string>{"[TLJournal] " + journal + ": replay ended at frame 5, where the journal was cut short"});
  // A journal cut short still ends with status 0, after frames 1 to 4.
  EXPECT_EQ(status, 0);
  EXPECT_EQ(seen, std::vector<std::string>(recorded.begin(), recorded.begin() + 4));
}

// The data a run starts from is in its journal: a replay that would start from other data is
// refused before its first frame.
TEST_F(JournalRunTest, AReplayOfOtherDataIsRefusedBeforeItsFirstFrame) {
  std::filesystem::create_directories("data");
  TLWriteFile("data/level.txt", "building;1;1;");
  // Setup reads level.txt through TLFindDataFile, which is how the file comes to be in the run's
  // start data.
  game::setup = [] { ReadFile(TLFindDataFile("level.txt")); };
  ASSERT_TRUE(Use({"--record", journal}));
  RunAgain();
  TLJOURNALRUN run;
  std::string error;
  ASSERT_TRUE(TLReadJournal(ReadFile(journal), &run, &error));
  // The start data is the file that was read plus entries named settings and pictures.
  ASSERT_EQ(run.startData.size(), 3u);
  EXPECT_EQ(run.startData[0].name, "level.txt");
  EXPECT_EQ(run.startData[1].name, "settings");
  EXPECT_EQ(run.startData[2].name, "pictures");

  TLWriteFile("data/level.txt", "building;1;2;");  // a building moved by one cell
  seen.clear();
  ASSERT_TRUE(Use({"--replay", journal, "--replay-dir", ReplayFolder()}));
  int status = -1;
  EXPECT_EQ(RunSaying(&status), std::vector<std::string>{"[TLJournal] " + journal +
                                                         ": refused: the run starts from other data than the recorded "
                                                         "one (level.txt differs)"});
  // Status 2, and no frame line, because the refusal comes before the game's first frame.
  EXPECT_EQ(status, 2);
  EXPECT_TRUE(seen.empty());

  // Puts the level back but adds a configuration, so this time the settings entry differs.
  TLWriteFile("TLConfig.ini", "[TLCoreEngine]\nWindowName=Other\n");
  TLWriteFile("data/level.txt", "building;1;1;");
  ASSERT_TRUE(Use({"--replay", journal, "--replay-dir", ReplayFolder()}));
  EXPECT_EQ(RunSaying(&status), std::vector<std::string>{"[TLJournal] " + journal +
                                                         ": refused: the run starts from other data than the recorded "
                                                         "one (settings differs)"});
  // With the configuration gone and the level restored, the data match again and the replay runs
  // all six frames.
  std::filesystem::remove("TLConfig.ini");
  ASSERT_TRUE(Use({"--replay", journal, "--replay-dir", ReplayFolder()}));
  RunSaying(&status);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(seen.size(), 6u);
}

// A disk that fills while the run is recorded (a file-size limit): one line names the frame, the
// run goes on, and its exit status says that the journal is not whole.
TEST_F(JournalRunTest, ARecordingThatCannotBeWrittenStopsWithALineAndAStatus) {
  ASSERT_TRUE(Use({"--record", journal}));
  int status = -1;
  std::vector<std::string> said;
  {
    // The capture of standard error is a file too: it gets the journal's line alone.
    bool debugOutput = platform::DebugOutputOn();
    // Turns debug output off so that the journal's line is the only thing written to standard
    // error.
    platform::SetDebugOutput(false);
    // The 200-byte limit applies only inside this block, and the journal reaches it partway
    // through the run.
    FileSizeLimit fullDisk(200);
    said = RunSaying(&status);
    platform::SetDebugOutput(debugOutput);
  }
  // The game still runs all six frames; status 1 says the journal is not whole.
  EXPECT_EQ(status, 1);
  EXPECT_EQ(seen.size(), 6u);
  ASSERT_EQ(said.size(), 1u);
  TLJOURNALRUN run;
  std::string error;
  ASSERT_TRUE(TLReadJournal(ReadFile(journal), &run, &error));
  EXPECT_FALSE(run.complete);
  // The stop is at the frame after the last whole step in the file. For example, three whole steps
  // put it at frame 4.
  std::string frame = std::to_string(run.steps.size() + 1);
  EXPECT_EQ(said[0], "[TLJournal] " + journal + ": recording stopped at frame " + frame +
                         ": File too large; the journal keeps the whole frames before it");
  // The journal still reads, but the reader names the same frame as cut short.
  EXPECT_EQ(error, "frame " + frame + ": cut short");
}

}  // namespace
