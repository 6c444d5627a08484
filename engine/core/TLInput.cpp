// SPDX-FileCopyrightText: 2026 The Tessaloom and Cantovar authors
// SPDX-License-Identifier: Zlib
#include "engine/core/TLInput.h"

#include <array>
#include <string>

#include "platform/window/window.h"

namespace {

// Per key (indexed by its virtual key) or per button.
template <size_t count>
struct Edges {
  std::array<bool, count> held{}, pressed{}, released{};

  void Press(size_t which) {
    pressed[which] |= !held[which];
    held[which] = true;
  }
  // A release of something not held (its press went elsewhere, as F11's) is no edge.
  void Release(size_t which) {
    released[which] |= held[which];
    held[which] = false;
  }
};

struct Input {
  Edges<256> keys;
  Edges<3> buttons;
  int wheelUnits = 0;  // 120 to a notch
  std::string text;
};
Input input;

// Shift, Ctrl or Alt for either of its two keys (LeftShift to RightAlt); 0 for any other key.
size_t EitherSide(size_t key) {
  constexpr auto first = static_cast<size_t>(TLKey::LeftShift), last = static_cast<size_t>(TLKey::RightAlt);
  return key >= first && key <= last ? static_cast<size_t>(TLKey::Shift) + (key - first) / 2 : 0;
}

// Shift, Ctrl and Alt are held from the press of either of their keys until both are up.
void PressKey(size_t key) {
  input.keys.Press(key);
  if (size_t either = EitherSide(key)) input.keys.Press(either);
}

void ReleaseKey(size_t key) {
  input.keys.Release(key);
  size_t otherSide = key ^ 1;  // LeftShift 0xA0 and RightShift 0xA1, and so on
  if (size_t either = EitherSide(key); either && !input.keys.held[otherSide]) input.keys.Release(either);
}

bool KeyState(const std::array<bool, 256>& state, TLKey key) { return state[static_cast<size_t>(key)]; }

void AppendUtf8(std::string& text, uint32_t code) {
  auto put = [&](uint32_t byte) { text += static_cast<char>(byte); };
  if (code < 0x80) {
    put(code);
  } else if (code < 0x800) {
    put(0xC0 | code >> 6);
    put(0x80 | (code & 0x3F));
  } else if (code < 0x10000) {
    put(0xE0 | code >> 12);
    put(0x80 | (code >> 6 & 0x3F));
    put(0x80 | (code & 0x3F));
  } else {
    put(0xF0 | code >> 18);
    put(0x80 | (code >> 12 & 0x3F));
    put(0x80 | (code >> 6 & 0x3F));
    put(0x80 | (code & 0x3F));
  }
}

// Control characters (Enter, Backspace, Tab come as characters too) are keys, not text; neither
// is what is no character at all.
bool IsText(uint32_t code) {
  return code >= 0x20 && code != 0x7F && !(code >= 0x80 && code < 0xA0) && !(code >= 0xD800 && code <= 0xDFFF) &&
         code <= 0x10FFFF;
}

void Type(uint32_t code, int times) {
  if (!IsText(code)) return;
  for (int i = 0; i < times; ++i) AppendUtf8(input.text, code);
}

}  // namespace

bool TLKeyHeld(TLKey key) { return KeyState(input.keys.held, key); }
bool TLKeyPressed(TLKey key) { return KeyState(input.keys.pressed, key); }
bool TLKeyReleased(TLKey key) { return KeyState(input.keys.released, key); }

bool TLMouseHeld(TLMouseButton button) { return input.buttons.held[static_cast<size_t>(button)]; }
bool TLMousePressed(TLMouseButton button) { return input.buttons.pressed[static_cast<size_t>(button)]; }
bool TLMouseReleased(TLMouseButton button) { return input.buttons.released[static_cast<size_t>(button)]; }

float TLWheel() { return static_cast<float>(input.wheelUnits) / 120.0f; }

std::string_view TLTextInput() { return input.text; }

void TLInputMessage(uint32_t message, uintptr_t wParam, intptr_t lParam) {
  constexpr size_t left = static_cast<size_t>(TLMouseButton::Left), right = static_cast<size_t>(TLMouseButton::Right),
                   middle = static_cast<size_t>(TLMouseButton::Middle);
  switch (message) {
    case WM_KEYDOWN: PressKey(wParam & 0xFF); break;
    case WM_KEYUP: ReleaseKey(wParam & 0xFF); break;
    case WM_CHAR: Type(static_cast<uint32_t>(wParam & 0xFF), static_cast<int>(lParam & 0xFFFF)); break;
    case WM_UNICHAR: Type(static_cast<uint32_t>(wParam), 1); break;
    case WM_LBUTTONDOWN: case WM_LBUTTONDBLCLK: input.buttons.Press(left); break;
    case WM_RBUTTONDOWN: case WM_RBUTTONDBLCLK: input.buttons.Press(right); break;
    case WM_MBUTTONDOWN: case WM_MBUTTONDBLCLK: input.buttons.Press(middle); break;
    case WM_LBUTTONUP: input.buttons.Release(left); break;
    case WM_RBUTTONUP: input.buttons.Release(right); break;
    case WM_MBUTTONUP: input.buttons.Release(middle); break;
    case WM_MOUSEWHEEL: input.wheelUnits += static_cast<int16_t>(wParam >> 16); break;
    default: break;
  }
}

void TLInputEndFrame() {
  input.keys.pressed = input.keys.released = {};
  input.buttons.pressed = input.buttons.released = {};
  input.wheelUnits = 0;
  input.text.clear();  // keeps its room: typing takes no memory frame after frame
}

void TLResetInput() { input = {}; }
