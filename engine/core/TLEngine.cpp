// SPDX-FileCopyrightText: 2026 The Tessaloom and Cantovar authors
// SPDX-License-Identifier: Zlib
#include "engine/core/TLEngine.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string>
#include <strings.h>

#include "engine/config/TLConfig.h"
#include "engine/core/TLFolders.h"
#include "engine/core/TLFrameTime.h"
#include "engine/core/TLInput.h"
#include "engine/core/TLJournal.h"
#include "engine/core/TLProcess/TLProcess.h"
#include "engine/core/TLSmoother.h"
#include "engine/core/TLWindow.h"
#include "engine/debugmenu/TLDebugMenu.h"
#include "engine/display/TLDisplay.h"
#include "engine/display/TLScreenshot.h"
#include "engine/profiler/TLProfilerTrace.h"
#include "engine/profiler/TLProfiler_private.h"
#include "engine/report/TLReport.h"
#include "engine/reportdialog/TLReportDialog.h"
#include "platform/clock/clock.h"
#include "platform/debug/debug.h"
#include "platform/files/files.h"

TLENGINESETTINGS TLEngineSettings = {"Tessaloom", 800, 600, "Verdana", 10, true, 60, false, false};

TLMOUSE* TLMouse = nullptr;
TLKEYBOARD* TLKeyboard = nullptr;
TLFONT* TLDefaultFont = nullptr;
TLDEBUGMENU* TLDebugMenuInstance = nullptr;

// A game's reports are shown in the desktop's dialog from the program's start, before main.
[[maybe_unused]] static const bool reportDialogsShown = (TLReportShowDialogs(), true);

void TLDebugOutput(const char* text) {
  platform::DebugOutput(text);
  platform::DebugOutput("\n");
}

namespace {

bool quit = false;
bool (*escapeTaker)() = nullptr;
platform::InstanceHandle instanceHandle = nullptr;
bool showProfiler = false;  // key ShowProfiler: the profiler is drawn from the start
int screenshotsAsked = 0;  // F12 presses not yet served: each saves a coming frame once drawn
constexpr uintptr_t VK_F12 = 0x7B;
std::string traceFile;  // key ProfilerTrace: the profiler's trace is written there from the start
bool traceToggleAsked = false;  // F10 was pressed: the trace starts or stops between frames
constexpr uintptr_t VK_F10 = 0x79;

void CopySetting(char (&setting)[256], const char* value) {
  std::snprintf(setting, sizeof setting, "%s", value);
}

// A switch is on unless it says 0, no or false.
bool SwitchValue(const char* value) {
  return strcasecmp(value, "0") != 0 && strcasecmp(value, "no") != 0 && strcasecmp(value, "false") != 0;
}

// Keys DebugMenuPosition and ProfilerPosition: where each is drawn. Unless told otherwise the
// profiler starts at the middle of the default window's top edge, right of the menu, so that the
// two never draw over each other.
struct Placement {
  float x, y;
};
Placement debugMenuPlacement = {0, 0};
Placement profilerPlacement = {400, 0};

// "x y" (or "x,y") in client-area pixels; anything else is reported and leaves the placement.
void TakePlacement(Placement& placement, const char* key, const char* value) {
  float x, y;
  if (std::sscanf(value, "%f%*[ ,]%f", &x, &y) == 2) {
    placement = {x, y};
    return;
  }
  static char message[1024];
  std::snprintf(message, sizeof message, "[TL Core Engine] %s wants two numbers, x and y, not \"%s\"", key, value);
  TL_REPORT(0, "true", message);
}

void PlaceDebugDisplays() {
  TLPROFILER::SetPosition(profilerPlacement.x, profilerPlacement.y);
  TLDEBUGMENU::SetPosition(debugMenuPlacement.x, debugMenuPlacement.y);
}

// Nanoseconds between frames when the loop keeps the pace itself, 0 when it does not: the swap
// waits for the screen, or there is no cap.
int64_t framePeriod = 0;

// Asks for the pace the settings name and says on the debug output which one the frames keep.
// A fast replay keeps no pace.
void ChoosePace() {
  bool screenPaced = platform::SetSwapWait(TLEngineSettings.VSync && !TLJournalFast());
  framePeriod = screenPaced || TLEngineSettings.MaxFps <= 0 || TLJournalFast()
                    ? 0
                    : platform::PerformanceFrequency() / TLEngineSettings.MaxFps;
  char line[128];
  if (screenPaced)
    std::snprintf(line, sizeof line, "[TL Core Engine] Frames wait for the screen's refresh");
  else if (framePeriod)
    std::snprintf(line, sizeof line, "[TL Core Engine] Frames capped at %d a second", TLEngineSettings.MaxFps);
  else
    std::snprintf(line, sizeof line, "[TL Core Engine] Frames not capped");
  TLDebugOutput(line);
}

// What the engine last told the player, and from when (stamped by the first TLEngineNotice after).
struct Notice {
  std::string line;
  uint32_t shownAt = 0;
  bool stamped = true;
};
Notice notice;
constexpr uint32_t NoticeMilliseconds = 4000;  // long enough to read a path

// Tells the player line on the HUD (TLEngineNotice) and on the debug output; a failure also
// reaches standard error.
void Tell(const std::string& line, bool failure) {
  notice = {line, 0, false};
  if (failure)
    platform::StandardError((line + "\n").c_str());
  else
    TLDebugOutput(line.c_str());
}

// The trace goes to the ProfilerTrace file, or without one to a file of the user's named for the
// time it starts; each start takes a new file.
void StartTrace() {
  std::string path =
      traceFile.empty() ? platform::DatedName(TLUserDataFile(""), "profiler-trace", std::time(nullptr), ".json") : traceFile;
  TLTRACEFILE started = TLStartProfilerTrace(path);
  if (started.error.empty())
    Tell("Profiler trace started: " + started.path, false);
  else
    Tell("Profiler trace could not be written to " + started.path + ": " + started.error, true);
}

void TellTraceEnd(const TLTRACEFILE& ended) {
  if (ended.path.empty()) return;
  if (ended.error.empty())
    Tell("Profiler trace written to " + ended.path, false);
  else
    Tell("Profiler trace stopped: " + ended.path + " could not be written (" + ended.error + ")", true);
}

void ToggleTrace() {
  if (TLProfilerTraceRunning())
    TellTraceEnd(TLStopProfilerTrace());
  else
    StartTrace();
}

// The default font is rasterized at the UI scale, so that its text stays sharp at any size of the
// frame; made again only when the scale gives another size.
void ScaleDefaultFont() {
  int size = static_cast<int>(std::lround(TLEngineSettings.DefaultFontSize * TLUiScale()));
  if (TLDefaultFont->GetSize() != size) TLDefaultFont->Setup(TLEngineSettings.DefaultFont, size);
}

// False when there is no display to run the frames on (after its report).
bool StartUp() {
  std::srand(TLJournalStart(platform::TickCount()));
  TLResetInput();
  TLResetFrameTime();
  TLConfig->SetMeUp("TLCoreEngine", SetParam);
  new TLWINDOW;
  TLWINDOW* window = TLWINDOW::GetInterface();
  window->CreateMainWindow(TLEngineSettings.WindowName, TLEngineSettings.WindowName, WindowProc,
                           &instanceHandle, 0, 0, TLEngineSettings.WindowSizeX,
                           TLEngineSettings.WindowSizeY, false);
  platform::SetFrameFollowsWindow(window->window, !TLEngineSettings.FixedFrame);
  TLSetUiScale(TLEngineSettings.UiScale);
  TLDisplay = TLDISPLAY::Create(window->window, instanceHandle);
  if (TLDisplay == nullptr) {
    TL_REPORT(2, "TLDisplay == NULL", "[TL Core Engine] No TLDisplay created");
    return false;
  }
  ChoosePace();
  if (TLEngineSettings.Fullscreen) platform::SetFullscreen(window->window, true);
  TLDefaultFont = TLFONT::Create();
  ScaleDefaultFont();
  new TLPROFILERPRIVATE;  // published as TLProfiler and TLProfilerPrivate
  TLProfilerPrivate->SetVisible(showProfiler);
  if (!traceFile.empty()) StartTrace();
  TLDebugMenuInstance = TLDEBUGMENU::Create();
  PlaceDebugDisplays();
  TLKeyboard = new TLKEYBOARDPRIVATE;
  return true;
}

// A click released this frame, and not kept by the game, goes to the debug menu and the
// profiler; when both buttons were released, the left one.
void RouteClick() {
  if (TLMouse->IsConsumed()) return;
  bool left = TLMouse->LeftReleased();
  if (!left && !TLMouse->RightReleased()) return;
  TLDebugMenuInstance->ClickEvent(TLMouse->GetX(), TLMouse->GetY(), left);
  TLProfilerPrivate->ClickEvent(TLMouse->GetX(), TLMouse->GetY(), left);
}

// One frame; false when the game has ended (the frame is then left unfinished).
bool RunFrame(TLMAINPROCESS* game) {
  TLStartFrameTime(TLJournalFrameClock());
  if (traceToggleAsked) ToggleTrace();
  traceToggleAsked = false;
  TLDisplay->Clear();
  TLDisplay->BeginScene();
  ScaleDefaultFont();
  if (!game->Update()) return false;
  RouteClick();
  TLProfilerPrivate->Draw();
  TLDebugMenuInstance->Draw();
  TLDisplay->EndScene();
  if (screenshotsAsked > 0) {
    TLTakeScreenshot(TLPicturesFolder(), std::time(nullptr));
    --screenshotsAsked;
  }
  TLDisplay->Present();
  TLProfilerPrivate->NextFrame();
  TellTraceEnd(TLProfilerTraceFailure());
  if (TLProfilerPrivate->GetTimeSinceReset() > 1.0f) TLProfilerPrivate->ResetTimer();
  TLMouse->EndFrame();
  TLKeyboard->Clear();
  TLInputEndFrame();
  return true;
}

// When the next frame may start: one period after the last one started, or now when the loop
// is more than a period behind (slow frames are not made up with a burst of fast ones).
int64_t NextFrameStart(int64_t lastStart, int64_t now) {
  int64_t next = lastStart + framePeriod;
  return next < now - framePeriod ? now : next;
}

// With LogFrames on, the number of frames drawn so far, once a second, with the time since the
// loop started (so a reader can work out the rate over any stretch).
class FrameLog {
 public:
  explicit FrameLog(int64_t start) : start(start), lastLine(start) {}
  void Count(int64_t now) {
    ++frames;
    if (!TLEngineSettings.LogFrames || now - lastLine < platform::PerformanceFrequency()) return;
    lastLine = now;
    char line[128];
    std::snprintf(line, sizeof line, "[TL Core Engine] %lld frames in %.3f s\n", static_cast<long long>(frames),
                  static_cast<double>(now - start) / static_cast<double>(platform::PerformanceFrequency()));
    platform::StandardError(line);  // asked for by the settings, so shown without the debug output
  }

 private:
  int64_t start, lastLine;
  int64_t frames = 0;
};

// Waits for the next frame's start when the loop keeps the pace itself.
class Pace {
 public:
  Pace() : frameStart(platform::PerformanceCounter()), log(frameStart) {}
  void FrameDrawn() {
    int64_t now = platform::PerformanceCounter();
    log.Count(now);
    if (!framePeriod) return;
    frameStart = NextFrameStart(frameStart, now);
    platform::SleepUntil(frameStart);
  }

 private:
  int64_t frameStart;
  FrameLog log;
};

// Handles every waiting message, and waits for messages while the window cannot be seen; draws a
// frame when none is waiting, at the pace ChoosePace set. Each message and frame goes into the
// journal being recorded.
void RunLoop(TLMAINPROCESS* game) {
  platform::WindowHandle window = TLWINDOW::GetInterface()->window;
  Pace pace;
  while (!quit) {
    platform::Message message;
    if (platform::PeekMessage(&message) || platform::IsHidden(window)) {
      if (!platform::GetMessage(&message)) return;
      TLJournalMessage(message.id, message.wParam, message.lParam);
      platform::DispatchMessage(message);
      continue;
    }
    bool ran = RunFrame(game);
    TLJournalEndStep(true);
    if (!ran) return;
    pace.FrameDrawn();
  }
}

// The journal's messages and frames in place of the pump's; of the real messages only the
// window's destruction is handled (closing the window ends the replay). Ends with the journal, or
// where the run stops following it.
void ReplayLoop(TLMAINPROCESS* game) {
  Pace pace;
  for (const TLJOURNALSTEP* step; !quit && (step = TLJournalNextStep());) {
    platform::Message real;
    while (platform::PeekMessage(&real)) {
      if (!platform::GetMessage(&real)) return;
      if (real.id == WM_DESTROY) platform::DispatchMessage(real);
    }
    for (const TLJOURNALMESSAGE& m : step->messages)
      if (!quit) platform::DispatchMessage({nullptr, m.id, static_cast<uintptr_t>(m.wParam), static_cast<intptr_t>(m.lParam)});
    bool ran = quit || !step->frame || RunFrame(game);
    if (!TLJournalStepKept() || !ran) return;
    if (step->frame) pace.FrameDrawn();
  }
}

// Returns the journal's exit status.
int ShutDown(TLMAINPROCESS* game) {
  int status = TLJournalStop();
  TLProfiler->Dump();
  TellTraceEnd(TLStopProfilerTrace());
  TLFinishScreenshots();
  delete TLKeyboard;
  TLKeyboard = nullptr;
  delete TLDefaultFont;
  TLDefaultFont = nullptr;
  delete game;
  delete TLDebugMenuInstance;
  TLDebugMenuInstance = nullptr;
  delete TLDisplay;
  TLDisplay = nullptr;
  delete TLWINDOW::Interface;
  delete TLProfilerPrivate;  // sets TLProfilerPrivate back to nullptr
  return status;
}

}  // namespace

void TLApplyDisplaySettings() {
  TLWINDOW* window = TLWINDOW::Interface;
  if (!window || !TLDisplay) return;
  ChoosePace();
  platform::SetFullscreen(window->window, TLEngineSettings.Fullscreen);
  TLSetUiScale(TLEngineSettings.UiScale);  // the default font follows at the next frame
}

namespace {

// A key of section "TLCoreEngine": its name, what it means (with its default) and how it is taken.
struct Setting {
  const char* key;
  const char* meaning;
  void (*take)(const char* value);
};

const Setting settings[] = {
    {"WindowName", "window title, 255 characters at most (Tessaloom)",
     [](const char* value) { CopySetting(TLEngineSettings.WindowName, value); }},
    {"WindowSizeX", "width of the window when it opens, in pixels (800)",
     [](const char* value) { TLEngineSettings.WindowSizeX = std::atoi(value); }},
    {"WindowSizeY", "height of the window when it opens, in pixels (600)",
     [](const char* value) { TLEngineSettings.WindowSizeY = std::atoi(value); }},
    {"DefaultFont", "face of the default font (Verdana, or the installed face closest to it)",
     [](const char* value) { CopySetting(TLEngineSettings.DefaultFont, value); }},
    {"DefaultFontSize", "its size, 0 to 255 (10)",
     [](const char* value) { TLEngineSettings.DefaultFontSize = static_cast<uint8_t>(std::atoi(value)); }},
    {"ShowProfiler", "1 draws the frame profiler from the start (0)",
     [](const char* value) { showProfiler = SwitchValue(value); }},
    {"ProfilerPosition", "x y: the top-left of the profiler's tree in pixels (400 0: right of the debug menu; 0 0 draws both over each other)",
     [](const char* value) { TakePlacement(profilerPlacement, "ProfilerPosition", value); }},
    {"DebugMenuPosition", "x y: where the debug menu's first row starts, in pixels (0 0)",
     [](const char* value) { TakePlacement(debugMenuPlacement, "DebugMenuPosition", value); }},
    {"ProfilerTrace", "file the profiler's trace for timeline viewers is written to from the start; F10 starts and stops it (none)",
     [](const char* value) { traceFile = value; }},
    {"VSync", "1: a frame waits for the screen's refresh where the driver can; 0: never (1)",
     [](const char* value) { TLEngineSettings.VSync = SwitchValue(value); }},
    {"MaxFps", "frames a second when frames do not wait for the screen; 0: no cap (60)",
     [](const char* value) { TLEngineSettings.MaxFps = std::atoi(value); }},
    {"Fullscreen", "1 starts in full screen; F11 or Alt+Enter switch at any time (0)",
     [](const char* value) { TLEngineSettings.Fullscreen = SwitchValue(value); }},
    {"FixedFrame", "1: the frame keeps the window's first size and is shown scaled to the window, with bars where the shapes differ; 0: the frame is drawn at the window's size (0)",
     [](const char* value) { TLEngineSettings.FixedFrame = SwitchValue(value); }},
    {"UiScale", "how much larger texts and the HUD are drawn than on a frame 600 lines high, as a decimal (1.5); 0 or auto: the frame's height / 600 (0)",
     [](const char* value) { TLEngineSettings.UiScale = std::strtof(value, nullptr); }},
    {"LogFrames", "1 writes the number of frames drawn to standard error once a second (0)",
     [](const char* value) { TLEngineSettings.LogFrames = SwitchValue(value); }},
};

}  // namespace

void SetParam(const char* key, const char* value) {
  for (const Setting& setting : settings) {
    if (strcasecmp(key, setting.key) == 0) {
      setting.take(value);
      return;
    }
  }
  // The report keeps the text it is given, so it lives here rather than on the stack.
  static char message[1024];
  std::snprintf(message, sizeof message,
                "[TL Core Engine] Unknown Parameter %s (value %s) in SetParam function", key, value);
  TL_REPORT(0, "true", message);
}

std::string TLConfigurationHelp() {
  std::string help =
      "The configuration file, TLConfig.ini, holds [section] lines, then key=value lines (names in\n"
      "any letter case; lines starting with ';' are comments). Section [TLCoreEngine], read at\n"
      "start-up (defaults in brackets):\n";
  for (const Setting& setting : settings) {
    char line[256];
    std::snprintf(line, sizeof line, "  %-16s %s\n", setting.key, setting.meaning);
    help += line;
  }
  help +=
      "Section [TLReport]:\n"
      "  MailAddress      where the report dialog's \"Send Error by Email\" mails go (none)\n";
  return help;
}

intptr_t WindowProc(platform::WindowHandle window, uint32_t message, uintptr_t wParam, intptr_t lParam) {
  TLWINDOW::GetInterface()->OnWindowMessage(window, message, wParam, lParam);
  switch (message) {
    case WM_DESTROY:
      quit = true;
      break;
    case WM_KEYDOWN:
      if (wParam == VK_ESCAPE) {
        if (!escapeTaker || !escapeTaker()) quit = true;
        return 1;
      }
      if (wParam == VK_F12) ++screenshotsAsked;
      if (wParam == VK_F10) traceToggleAsked = true;
      break;
    case WM_CHAR: {
      char character = static_cast<char>(wParam & 0xFF);
      int repeat = static_cast<int>(lParam & 0xFFFF);
      if (TLKeyboard && character != 0)
        for (int i = 0; i < repeat; ++i) TLKeyboard->PushChar(character);
      break;
    }
    default:
      break;
  }
  return platform::DefWindowProc(window, message, wParam, lParam);
}

void TLSetEscapeTaker(bool (*taker)()) { escapeTaker = taker; }

bool TLQuitRequested() { return quit; }

int WinMain(platform::InstanceHandle instance, platform::InstanceHandle, char*, int) {
  instanceHandle = instance;
  quit = false;
  if (!StartUp()) {
    TLJournalStop();
    delete TLWINDOW::Interface;
    return 0;
  }
  screenshotsAsked = 0;
  auto* game = new TLMAINPROCESS;
  TLConfig->SetSection("Game");
  bool started = TLJournalStarted();  // false: a replay of other data, which runs no frame
  if (started && TLJournalReplaying())
    ReplayLoop(game);
  else if (started)
    RunLoop(game);
  int status = ShutDown(game);
  return started ? status : 2;
}

std::string TLEngineNotice(uint32_t now) {
  for (std::string& line : TLScreenshotsDone()) notice = {std::move(line), 0, false};
  if (!notice.stamped) notice = {notice.line, now, true};
  return !notice.line.empty() && now - notice.shownAt < NoticeMilliseconds ? notice.line : "";
}
