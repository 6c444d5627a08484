// SPDX-FileCopyrightText: 2026 The Tessaloom and Cantovar authors
// SPDX-License-Identifier: Zlib
// The engine core: settings, the services it publishes, the main window's procedure and the
// program's start-up, frame loop and shutdown.
#pragma once
#include <cstdint>
#include <string>

#include "engine/core/TLKeyboard.h"
#include "engine/core/TLMouse.h"
#include "engine/debugmenu/TLDebugMenu.h"
#include "engine/font/TLFont.h"
#include "platform/window/window.h"

// Engine settings: these defaults, then the keys of section "TLCoreEngine" of the configuration.
struct TLENGINESETTINGS {
  char WindowName[256];
  int WindowSizeX;  // client width
  int WindowSizeY;  // client height
  char DefaultFont[256];
  uint8_t DefaultFontSize;
  bool VSync;       // Present waits for the screen's refresh where the driver can
  int MaxFps;       // frames a second when Present does not wait; 0 or less: no cap
  bool Fullscreen;  // start in full screen (F11 and Alt+Enter toggle it)
  bool LogFrames;   // write the frame count to the debug output once a second
  bool FixedFrame = false;  // the frame keeps the window's first size, shown scaled to the window
  float UiScale = 0;        // the display's UI scale (TLUiScale); 0: from the frame's height
};
extern TLENGINESETTINGS TLEngineSettings;

// Services of the engine core, NULL outside their lifetime.
extern TLMOUSE* TLMouse;
extern TLKEYBOARD* TLKeyboard;
extern TLFONT* TLDefaultFont;
extern TLDEBUGMENU* TLDebugMenuInstance;

// Puts VSync, Fullscreen and UiScale of TLEngineSettings in force at once, as a game's options
// screen changes them while the program runs; does nothing before the window is made.
void TLApplyDisplaySettings();

// Takes one configuration key (any letter case) into the settings; an unknown key is reported.
void SetParam(const char* key, const char* value);

// What the keys of the configuration file mean, for a program's help: lines of text.
std::string TLConfigurationHelp();

// The main window's procedure: feeds the window and the input services, ends the loop on Escape
// (unless the Escape taker takes it) and on the window's destruction.
intptr_t WindowProc(platform::WindowHandle window, uint32_t message, uintptr_t wParam, intptr_t lParam);

// Writes a line of text to the debug output (standard error, when the debug output is on: see
// platform/debug/debug.h); the newline is added.
void TLDebugOutput(const char* text);

// What the engine has to tell the player (where a screenshot went, or why it could not be saved;
// the profiler's trace started, written or failed) for four seconds of the smoothers' clock from
// the first call that sees it, now being that clock's millisecond; "" when there is nothing to
// tell. A game shows it on its screen.
std::string TLEngineNotice(uint32_t now);

// A game that gives Escape a meaning of its own while something lasts (a text being typed) sets
// a taker: called when Escape is pressed, it returns true when it took the key, and the program
// goes on. Without a taker, or when it returns false, Escape ends the frame loop. NULL removes it.
void TLSetEscapeTaker(bool (*taker)());

// Whether the frame loop has been asked to end.
bool TLQuitRequested();

// Starts the engine and the game, runs the frame loop until the game or the user ends it, shuts
// everything down and returns the program's exit status: 0, or as the input journal tells
// (TLJournal.h): 1 when a recording could not be written whole or a replay left its journal, 2
// when a replay was refused before its first frame.
int WinMain(platform::InstanceHandle instance, platform::InstanceHandle previous, char* commandLine,
            int showCommand);
