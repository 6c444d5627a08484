// SPDX-FileCopyrightText: 2026 The Tessaloom and Cantovar authors
// SPDX-License-Identifier: Zlib
// TLWINDOW: the program's one main window. It owns the mouse and keeps the client size current.
#pragma once
#include "engine/common/TLSingleton/TLSingleton.h"
#include "engine/core/TLMouse.h"
#include "platform/window/window.h"

class TLWINDOW : public TLSingleton<TLWINDOW> {
 public:
  // Creates the mouse and publishes it as TLMouse.
  TLWINDOW();
  // Deletes the mouse; TLMouse becomes NULL.
  ~TLWINDOW();

  // Creates and shows the window with a client area of width x height, moved by (x, y) (a popup
  // is placed at (x, y) without a frame); its icon is the shipped picture images/icon.bmp when
  // the program has one. Returns 0.
  int CreateMainWindow(const char* className, const char* title, platform::WindowProcedure procedure,
                       platform::InstanceHandle* instance, int x, int y, int width, int height,
                       bool popup);
  // Gives the window a client area of width x height.
  bool ResizeClient(float width, float height);
  // Called by the window procedure for every message: feeds the mouse and the input state
  // (TLInput.h), tracks WM_SIZE.
  bool OnWindowMessage(platform::WindowHandle window, uint32_t message, uintptr_t wParam, intptr_t lParam);

  char className[260] = {};
  char title[260] = {};
  float x = 0, y = 0;
  float width = 0, height = 0;
  platform::WindowHandle window = nullptr;
  platform::InstanceHandle instance = nullptr;
  bool popup = false;
  TLMOUSEPRIVATE* mouse = nullptr;
};
