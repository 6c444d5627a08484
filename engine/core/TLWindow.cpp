// SPDX-FileCopyrightText: 2026 The Tessaloom and Cantovar authors
// SPDX-License-Identifier: Zlib
#include "engine/core/TLWindow.h"

#include <cstdio>
#include <string>

#include "engine/core/TLEngine.h"
#include "engine/core/TLFolders.h"
#include "engine/core/TLInput.h"

// TLMouse points at this mouse for as long as the window lives.
TLWINDOW::TLWINDOW() {
  mouse = new TLMOUSEPRIVATE;
  TLMouse = mouse;
}

TLWINDOW::~TLWINDOW() {
  delete mouse;
  TLMouse = nullptr;
}

int TLWINDOW::CreateMainWindow(const char* classNameText, const char* titleText,
                               platform::WindowProcedure procedure, platform::InstanceHandle* instanceHandle,
                               int left, int top, int clientWidth, int clientHeight, bool isPopup) {
  x = static_cast<float>(left);
  y = static_cast<float>(top);
  width = static_cast<float>(clientWidth);
  height = static_cast<float>(clientHeight);
  // A null handle pointer leaves the instance null.
  instance = instanceHandle ? *instanceHandle : nullptr;
  popup = isPopup;
  // Copies cut at 259 characters; the description points at these members, not at the caller's
  // strings.
  std::snprintf(className, sizeof className, "%s", classNameText);
  std::snprintf(title, sizeof title, "%s", titleText);

  platform::WindowDescription description;
  description.className = className;
  description.title = title;
  description.procedure = procedure;
  description.x = static_cast<int>(x);
  description.y = static_cast<int>(y);
  description.width = static_cast<int>(width);
  description.height = static_cast<int>(height);
  description.popup = popup;
  // A game's icon is one of its shipped pictures, drawn with the others.
  std::string icon = TLShippedFile("images/icon.bmp");
  // icon is a local that is still alive while platform::CreateWindow runs with this pointer.
  description.icon = icon.c_str();
  window = platform::CreateWindow(description);
  // Only a framed window is moved by (x, y) after creation; a popup keeps the place given in the
  // description.
  if (window && !popup) platform::MoveWindowBy(window, description.x, description.y);
  // The result is 0 whether or not platform::CreateWindow returned a window.
  return 0;
}

bool TLWINDOW::ResizeClient(float newWidth, float newHeight) {
  width = newWidth;
  height = newHeight;
  // The size is stored before the call, so it holds the requested values whatever SetClientSize
  // returns.
  return platform::SetClientSize(window, static_cast<int>(width), static_cast<int>(height));
}

bool TLWINDOW::OnWindowMessage(platform::WindowHandle handle, uint32_t message, uintptr_t wParam,
                               intptr_t lParam) {
  // Every message reaches both the mouse and the input state, whatever either makes of it, and the
  // method returns true for all of them.
  mouse->HandleMessage(handle, message, wParam, lParam);
  TLInputMessage(message, wParam, lParam);
  if (message == WM_SIZE) {
    // The low word is the new client width and the high word the height: 0x01E00280 gives 640 x
    // 480.
    width = static_cast<float>(static_cast<uint16_t>(lParam));
    height = static_cast<float>(static_cast<uint16_t>(lParam >> 16));
  }
  return true;
}
