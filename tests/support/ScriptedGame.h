// SPDX-FileCopyrightText: 2026 The Tessaloom and Cantovar authors
// SPDX-License-Identifier: Zlib
// A game for test programs that run the engine's frame loop: each step of the main process calls
// the hook the test set. Link tl_scripted_game instead of the real game.
#pragma once
#include <functional>

namespace game {
inline std::function<void()> setup = [] {};
inline std::function<bool(int frame)> update = [](int) { return false; };  // false ends the loop
inline std::function<void()> teardown = [] {};
inline int frames = 0;  // Update calls so far; the test resets it
}  // namespace game
