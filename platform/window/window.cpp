// SPDX-FileCopyrightText: 2026 The Tessaloom and Cantovar authors
// SPDX-License-Identifier: Zlib
#include "platform/window/window.h"

#include <SDL.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "platform/debug/debug.h"

namespace platform {

struct Window {
  SDL_Window* sdl = nullptr;
  WindowProcedure procedure = nullptr;
  int frameWidth = 0, frameHeight = 0;  // the size the window was made with
  bool frameFollows = false;
  bool fullscreen = false;
  int windowedX = 0, windowedY = 0, windowedWidth = 0, windowedHeight = 0;  // before full screen
};

namespace {

std::vector<std::unique_ptr<Window>> windows;  // in creation order: the newest is the main window
std::deque<Message> queue;
std::string videoDriver;

constexpr uintptr_t MK_LBUTTON = 0x01, MK_RBUTTON = 0x02, MK_MBUTTON = 0x10;
constexpr int WHEEL_DELTA = 120;

intptr_t PackPoint(int x, int y) {
  return static_cast<intptr_t>(static_cast<uint16_t>(x) | (static_cast<uint32_t>(static_cast<uint16_t>(y)) << 16));
}

// A position in the window, packed as the frame pixel under it.
intptr_t PackFramePoint(Window* window, int x, int y) {
  if (!window) return PackPoint(x, y);
  int width = 0, height = 0, frameWidth = 0, frameHeight = 0;
  SDL_GetWindowSize(window->sdl, &width, &height);
  GetFrameSize(window, &frameWidth, &frameHeight);
  int frameX = 0, frameY = 0;
  WindowToFrame(x, y, frameWidth, frameHeight, width, height, &frameX, &frameY);
  return PackPoint(frameX, frameY);
}

bool StartVideo() {
  if (SDL_WasInit(SDL_INIT_VIDEO)) return true;
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    // No display: fall back to drawing off screen so the program still runs, and say why.
    char reason[512];
    std::snprintf(reason, sizeof reason, "[Platform] No display (%s)\n", SDL_GetError());
    StandardError(reason);
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
      char line[512];
      std::snprintf(line, sizeof line, "[Platform] No video: %s\n", SDL_GetError());
      StandardError(line);
      return false;
    }
  }
  videoDriver = SDL_GetCurrentVideoDriver();
  if (videoDriver == "offscreen" || videoDriver == "dummy") {
    char line[256];
    std::snprintf(line, sizeof line, "[Platform] Video driver %s: no display, nothing is shown\n",
                  videoDriver.c_str());
    StandardError(line);
  }
  return true;
}

// A missing icon is no fault: a program need not have one.
void SetIcon(SDL_Window* sdl, const char* file) {
  SDL_Surface* icon = file && *file ? SDL_LoadBMP(file) : nullptr;
  if (!icon) return;
  SDL_SetWindowIcon(sdl, icon);
  SDL_FreeSurface(icon);
}

Window* FindWindow(uint32_t sdlWindowId) {
  SDL_Window* sdl = SDL_GetWindowFromID(sdlWindowId);
  for (const auto& w : windows)
    if (w->sdl == sdl) return w.get();
  return windows.empty() ? nullptr : windows.back().get();
}

void Post(Window* window, uint32_t id, uintptr_t wParam, intptr_t lParam) {
  queue.push_back({window, id, wParam, lParam});
}

uintptr_t ButtonState() {
  uint32_t buttons = SDL_GetMouseState(nullptr, nullptr);
  return ((buttons & SDL_BUTTON_LMASK) ? MK_LBUTTON : 0) |
         ((buttons & SDL_BUTTON_RMASK) ? MK_RBUTTON : 0) |
         ((buttons & SDL_BUTTON_MMASK) ? MK_MBUTTON : 0);
}

// The virtual key of an SDL key, 0 for keys the engine has no name for.
uint32_t VirtualKey(SDL_Keycode key) {
  if (key >= SDLK_a && key <= SDLK_z) return static_cast<uint32_t>('A' + (key - SDLK_a));
  if (key >= SDLK_0 && key <= SDLK_9) return static_cast<uint32_t>(key);
  if (key >= SDLK_F1 && key <= SDLK_F12) return 0x70 + static_cast<uint32_t>(key - SDLK_F1);
  if (key >= SDLK_KP_1 && key <= SDLK_KP_9) return 0x61 + static_cast<uint32_t>(key - SDLK_KP_1);
  switch (key) {
    case SDLK_BACKSPACE: return VK_BACK;
    case SDLK_TAB: return VK_TAB;
    case SDLK_RETURN: case SDLK_KP_ENTER: return VK_RETURN;
    case SDLK_ESCAPE: return VK_ESCAPE;
    case SDLK_SPACE: return 0x20;
    case SDLK_PAGEUP: return 0x21;
    case SDLK_PAGEDOWN: return 0x22;
    case SDLK_END: return 0x23;
    case SDLK_HOME: return 0x24;
    case SDLK_LEFT: return 0x25;
    case SDLK_UP: return 0x26;
    case SDLK_RIGHT: return 0x27;
    case SDLK_DOWN: return 0x28;
    case SDLK_INSERT: return 0x2D;
    case SDLK_DELETE: return 0x2E;
    case SDLK_KP_0: return 0x60;
    case SDLK_LSHIFT: return 0xA0;
    case SDLK_RSHIFT: return 0xA1;
    case SDLK_LCTRL: return 0xA2;
    case SDLK_RCTRL: return 0xA3;
    case SDLK_LALT: return 0xA4;
    case SDLK_RALT: return 0xA5;
    default: return 0;
  }
}

bool TogglesFullscreen(const SDL_Keysym& key) {
  bool enter = key.sym == SDLK_RETURN || key.sym == SDLK_KP_ENTER;
  return key.sym == SDLK_F11 || (enter && (key.mod & KMOD_ALT));
}

void TranslateKey(const SDL_KeyboardEvent& key) {
  Window* window = FindWindow(key.windowID);
  if (TogglesFullscreen(key.keysym)) {
    if (!key.repeat) SetFullscreen(window, !IsFullscreen(window));
    return;
  }
  uint32_t vk = VirtualKey(key.keysym.sym);
  if (vk == 0) return;
  Post(window, WM_KEYDOWN, vk, 1);
  // Text input gives no characters for these three; the engine expects them as characters.
  if (vk == VK_RETURN || vk == VK_BACK || vk == VK_TAB) Post(window, WM_CHAR, vk, 1);
}

void TranslateKeyUp(const SDL_KeyboardEvent& key) {
  if (uint32_t vk = VirtualKey(key.keysym.sym)) Post(FindWindow(key.windowID), WM_KEYUP, vk, 1);
}

// The code point of the UTF-8 sequence at bytes, and its length in *length (1 for a byte that
// starts no whole sequence, whose code point is then 0).
uint32_t DecodeUtf8(const unsigned char* bytes, std::size_t* length) {
  unsigned char lead = bytes[0];
  *length = 1;
  if (lead < 0x80) return lead;
  std::size_t size = lead < 0xC2 ? 0 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : lead < 0xF5 ? 4 : 0;
  if (size == 0) return 0;
  uint32_t code = lead & (0x7Fu >> size);
  for (std::size_t k = 1; k < size; ++k) {
    if ((bytes[k] & 0xC0) != 0x80) return 0;  // a string's end (0) stops here too
    code = (code << 6) | (bytes[k] & 0x3Fu);
  }
  // Overlong forms, surrogates and code points beyond Unicode are no characters.
  static constexpr uint32_t least[] = {0, 0, 0x80, 0x800, 0x10000};
  if (code < least[size] || (code >= 0xD800 && code <= 0xDFFF) || code > 0x10FFFF) return 0;
  *length = size;
  return code;
}

// Characters arrive as UTF-8. The engine's characters are 8-bit Latin-1: code points up to 255
// come as WM_CHAR, those above as WM_UNICHAR (for the text of the frame, not the keyboard queue).
void TranslateText(const SDL_TextInputEvent& text) {
  Window* window = FindWindow(text.windowID);
  const auto* bytes = reinterpret_cast<const unsigned char*>(text.text);
  for (std::size_t i = 0, length = 0; bytes[i]; i += length) {
    uint32_t code = DecodeUtf8(bytes + i, &length);
    if (code == 0) continue;
    Post(window, code <= 0xFF ? WM_CHAR : WM_UNICHAR, code, 1);
  }
}

void TranslateButton(const SDL_MouseButtonEvent& button) {
  uint32_t down, up;
  switch (button.button) {
    case SDL_BUTTON_LEFT: down = WM_LBUTTONDOWN; up = WM_LBUTTONUP; break;
    case SDL_BUTTON_RIGHT: down = WM_RBUTTONDOWN; up = WM_RBUTTONUP; break;
    case SDL_BUTTON_MIDDLE: down = WM_MBUTTONDOWN; up = WM_MBUTTONUP; break;
    default: return;
  }
  // Every second press of a quick series is a double click (down + 2 is its message).
  uint32_t id = button.state == SDL_PRESSED ? (button.clicks % 2 == 0 ? down + 2 : down) : up;
  Window* window = FindWindow(button.windowID);
  Post(window, id, ButtonState(), PackFramePoint(window, button.x, button.y));
}

void TranslateWheel(const SDL_MouseWheelEvent& wheel) {
  int notches = wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -wheel.y : wheel.y;
  if (notches == 0) return;
  uintptr_t wParam = (static_cast<uintptr_t>(static_cast<uint16_t>(notches * WHEEL_DELTA)) << 16) | ButtonState();
  int x = 0, y = 0;
  SDL_GetMouseState(&x, &y);
  Window* window = FindWindow(wheel.windowID);
  Post(window, WM_MOUSEWHEEL, wParam, PackFramePoint(window, x, y));
}

void TranslateWindowEvent(const SDL_WindowEvent& event) {
  Window* window = FindWindow(event.windowID);
  if (event.event == SDL_WINDOWEVENT_SIZE_CHANGED)
    Post(window, WM_SIZE, 0, PackPoint(event.data1, event.data2));
  else if (event.event == SDL_WINDOWEVENT_CLOSE)
    Post(window, WM_DESTROY, 0, 0);  // the close button destroys the window
}

void Translate(const SDL_Event& event) {
  switch (event.type) {
    case SDL_KEYDOWN: TranslateKey(event.key); break;
    case SDL_KEYUP: TranslateKeyUp(event.key); break;
    case SDL_TEXTINPUT: TranslateText(event.text); break;
    case SDL_MOUSEMOTION: {
      Window* window = FindWindow(event.motion.windowID);
      Post(window, WM_MOUSEMOVE, ButtonState(), PackFramePoint(window, event.motion.x, event.motion.y));
      break;
    }
    case SDL_MOUSEBUTTONDOWN: case SDL_MOUSEBUTTONUP: TranslateButton(event.button); break;
    case SDL_MOUSEWHEEL: TranslateWheel(event.wheel); break;
    case SDL_WINDOWEVENT: TranslateWindowEvent(event.window); break;
    case SDL_QUIT: Post(nullptr, WM_QUIT, 0, 0); break;
    default: break;
  }
}

void PumpEvents() {
  if (!SDL_WasInit(SDL_INIT_VIDEO)) return;
  SDL_Event event;
  while (SDL_PollEvent(&event)) Translate(event);
}

}  // namespace

Rect FitFrame(int frameWidth, int frameHeight, int areaWidth, int areaHeight) {
  if (frameWidth <= 0 || frameHeight <= 0) return {0, 0, areaWidth, areaHeight};
  // Widen in 64 bits: a large area times a large frame passes 2^31.
  if (int64_t{areaWidth} * frameHeight > int64_t{areaHeight} * frameWidth) {
    int width = static_cast<int>(int64_t{areaHeight} * frameWidth / frameHeight);
    return {(areaWidth - width) / 2, 0, width, areaHeight};
  }
  int height = static_cast<int>(int64_t{areaWidth} * frameHeight / frameWidth);
  return {0, (areaHeight - height) / 2, areaWidth, height};
}

void WindowToFrame(int x, int y, int frameWidth, int frameHeight, int windowWidth, int windowHeight,
                   int* frameX, int* frameY) {
  Rect shown = FitFrame(frameWidth, frameHeight, windowWidth, windowHeight);
  auto map = [](int position, int start, int shownSize, int frameSize) {
    if (shownSize <= 0 || frameSize <= 0) return position;
    int inside = std::clamp(position - start, 0, shownSize - 1);
    return static_cast<int>(int64_t{inside} * frameSize / shownSize);
  };
  *frameX = map(x, shown.x, shown.width, frameWidth);
  *frameY = map(y, shown.y, shown.height, frameHeight);
}

InstanceHandle CurrentInstance() {
  static int instance;
  return &instance;
}

WindowHandle CreateWindow(const WindowDescription& description) {
  if (!StartVideo()) return nullptr;
  uint32_t flags = SDL_WINDOW_OPENGL | SDL_WINDOW_SHOWN | (description.popup ? SDL_WINDOW_BORDERLESS : SDL_WINDOW_RESIZABLE);
  int x = description.popup ? description.x : 0;
  int y = description.popup ? description.y : 0;
  SDL_Window* sdl = SDL_CreateWindow(description.title, x, y, description.width, description.height, flags);
  if (!sdl) {
    char line[512];
    std::snprintf(line, sizeof line, "[Platform] Window not created: %s\n", SDL_GetError());
    StandardError(line);
    return nullptr;
  }
  SetIcon(sdl, description.icon);
  Window* window =
      windows.emplace_back(new Window{sdl, description.procedure, description.width, description.height}).get();
  if (window->procedure) {
    window->procedure(window, WM_CREATE, 0, 0);
    window->procedure(window, WM_SIZE, 0, PackPoint(description.width, description.height));
  }
  return window;
}

bool SetClientSize(WindowHandle window, int width, int height) {
  if (!window) return false;
  SDL_SetWindowSize(window->sdl, width, height);
  return true;
}

bool GetClientSize(WindowHandle window, int* width, int* height) {
  if (!window) return false;
  SDL_GetWindowSize(window->sdl, width, height);
  return true;
}

bool SetFrameFollowsWindow(WindowHandle window, bool follows) {
  if (!window) return false;
  window->frameFollows = follows;
  return true;
}

bool GetFrameSize(WindowHandle window, int* width, int* height) {
  if (!window) return false;
  if (window->frameFollows) {
    SDL_GL_GetDrawableSize(window->sdl, width, height);
  } else {
    *width = window->frameWidth;
    *height = window->frameHeight;
  }
  return true;
}

bool MoveWindowBy(WindowHandle window, int dx, int dy) {
  if (!window) return false;
  int x = 0, y = 0;
  SDL_GetWindowPosition(window->sdl, &x, &y);
  SDL_SetWindowPosition(window->sdl, x + dx, y + dy);
  return true;
}

// Full screen is a borderless window over the whole display. SDL's desktop full screen is not
// used: it asks the window manager, so nothing happens without one (a bare X server), and it warps
// the pointer back to its old place in the window, off the point of the picture it was over.
bool SetFullscreen(WindowHandle window, bool fullscreen) {
  if (!window) return false;
  if (window->fullscreen == fullscreen) return true;
  SDL_Window* sdl = window->sdl;
  if (fullscreen) {
    SDL_Rect desktop;
    if (SDL_GetDisplayBounds(std::max(SDL_GetWindowDisplayIndex(sdl), 0), &desktop) != 0) return false;
    SDL_GetWindowPosition(sdl, &window->windowedX, &window->windowedY);
    SDL_GetWindowSize(sdl, &window->windowedWidth, &window->windowedHeight);
    SDL_SetWindowBordered(sdl, SDL_FALSE);
    SDL_SetWindowPosition(sdl, desktop.x, desktop.y);
    SDL_SetWindowSize(sdl, desktop.w, desktop.h);
  } else {
    SDL_SetWindowBordered(sdl, SDL_TRUE);
    SDL_SetWindowSize(sdl, window->windowedWidth, window->windowedHeight);
    SDL_SetWindowPosition(sdl, window->windowedX, window->windowedY);
  }
  window->fullscreen = fullscreen;
  return true;
}

bool IsFullscreen(WindowHandle window) { return window && window->fullscreen; }

bool IsHidden(WindowHandle window) {
  return window && (SDL_GetWindowFlags(window->sdl) & (SDL_WINDOW_MINIMIZED | SDL_WINDOW_HIDDEN)) != 0;
}

bool SetSwapWait(bool wait) {
  if (!wait) {
    SDL_GL_SetSwapInterval(0);
    return false;
  }
  // Adaptive first: a late frame is shown at once instead of waiting for the next refresh.
  if (SDL_GL_SetSwapInterval(-1) != 0 && SDL_GL_SetSwapInterval(1) != 0) return false;
  return SDL_GL_GetSwapInterval() != 0;
}

const char* VideoDriver() { return videoDriver.c_str(); }

void* NativeWindow(WindowHandle window) { return window ? window->sdl : nullptr; }

bool PeekMessage(Message* message) {
  PumpEvents();
  if (queue.empty()) return false;
  *message = queue.front();
  return true;
}

bool GetMessage(Message* message) {
  while (queue.empty()) {
    SDL_Event event;
    if (!SDL_WasInit(SDL_INIT_VIDEO) || !SDL_WaitEvent(&event)) {
      *message = {nullptr, WM_QUIT, 0, 0};
      return false;
    }
    Translate(event);
  }
  *message = queue.front();
  queue.pop_front();
  return message->id != WM_QUIT;
}

intptr_t DispatchMessage(const Message& message) {
  Window* window = message.window ? message.window : (windows.empty() ? nullptr : windows.back().get());
  if (!window || !window->procedure) return 0;
  return window->procedure(window, message.id, message.wParam, message.lParam);
}

void PostMessage(WindowHandle window, uint32_t id, uintptr_t wParam, intptr_t lParam) {
  Post(window, id, wParam, lParam);
}

void PostQuitMessage() { Post(nullptr, WM_QUIT, 0, 0); }

intptr_t DefWindowProc(WindowHandle, uint32_t, uintptr_t, intptr_t) { return 0; }

}  // namespace platform
