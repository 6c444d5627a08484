// SPDX-FileCopyrightText: 2026 The Tessaloom and Cantovar authors
// SPDX-License-Identifier: Zlib
// The state of the keys, the mouse buttons and the wheel, and the text typed, frame by frame.
// Beside the keyboard queue (TLKeyboard.h, Latin-1 characters) and TLMouse (TLMouse.h): this is
// what a game reads to move while a key is held, act once when it goes down, or take text in any
// language.
//
// "This frame" is what the window delivered since the previous frame ended: the engine feeds the
// state from the window's messages, the game reads it in its Update, and the engine clears the
// edges (pressed, released), the wheel and the text when the frame ends. Held keys and buttons
// stay held until they are let go. A replay sees the same state, since it comes from the messages
// the journal keeps.
#pragma once
#include <cstdint>
#include <string_view>

// A key, named for what is written on it (a layout that moves letters moves them here too).
enum class TLKey : uint8_t {
  Backspace = 0x08,
  Tab = 0x09,
  Enter = 0x0D,  // either Enter key
  Shift = 0x10,  // held while either Shift key is (and so for Ctrl and Alt)
  Ctrl = 0x11,
  Alt = 0x12,
  Escape = 0x1B,
  Space = 0x20,
  PageUp = 0x21,
  PageDown = 0x22,
  End = 0x23,
  Home = 0x24,
  Left = 0x25,
  Up = 0x26,
  Right = 0x27,
  Down = 0x28,
  Insert = 0x2D,
  Delete = 0x2E,
  Digit0 = 0x30, Digit1, Digit2, Digit3, Digit4, Digit5, Digit6, Digit7, Digit8, Digit9,
  A = 0x41, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
  Keypad0 = 0x60, Keypad1, Keypad2, Keypad3, Keypad4, Keypad5, Keypad6, Keypad7, Keypad8, Keypad9,
  F1 = 0x70, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
  LeftShift = 0xA0,
  RightShift = 0xA1,
  LeftCtrl = 0xA2,
  RightCtrl = 0xA3,
  LeftAlt = 0xA4,
  RightAlt = 0xA5,
};

enum class TLMouseButton : uint8_t { Left, Right, Middle };

// Whether the key is down now (from its press until its release, across frames).
bool TLKeyHeld(TLKey key);
// Whether the key went down this frame; the keyboard's repeat while it is held does not count.
bool TLKeyPressed(TLKey key);
// Whether the key came up this frame. A key pressed and let go within one frame is pressed and
// released, and not held.
bool TLKeyReleased(TLKey key);

// The same for the mouse buttons; every press counts, the second of a double click too.
bool TLMouseHeld(TLMouseButton button);
bool TLMousePressed(TLMouseButton button);
bool TLMouseReleased(TLMouseButton button);
// Wheel notches turned this frame, all of them added: positive away from the user; 0 when the
// wheel was still. (TLMouse->GetWheel() keeps only the last turn's whole notches.)
float TLWheel();

// The text typed this frame, in UTF-8, in the order typed: every character the keyboard gives,
// those beyond Latin-1 too, without the keys that edit (Enter, Backspace, Tab, Escape: read those
// with TLKeyPressed). Empty when nothing was typed. Valid until the frame ends.
std::string_view TLTextInput();

// The engine's part. Takes one window message into the state (the main window's procedure calls
// it for every message).
void TLInputMessage(uint32_t message, uintptr_t wParam, intptr_t lParam);
// Ends the frame: the edges, the wheel and the text are cleared; held keys and buttons stay.
void TLInputEndFrame();
// Nothing held, nothing typed: the state at the start of a run.
void TLResetInput();
