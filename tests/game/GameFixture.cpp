// SPDX-FileCopyrightText: 2026 The Tessaloom and Cantovar authors
// SPDX-License-Identifier: Zlib
#include "tests/game/GameFixture.h"

#include <cmath>
#include <cstdint>
#include <filesystem>

#include "engine/core/TLSmoother.h"
#include "game/controls/View.h"
#include "game/screen/Frame.h"
#include "game/world/Level.h"
#include "game/world/World.h"

namespace {
// Fake smoother time shared by every test in the process: only Wait moves it, and the constructor
// never sets it back.
uint32_t now = 1000;
uint32_t TestClock() { return now; }
}  // namespace

GameFixture::GameFixture() {
  // Set before ResetGame, so anything the reset starts already reads the fake time.
  TLSMOOTHERPRIVATE::SetClock(TestClock);
  ResetGame();
  gameClock = {};
  gameClock.SetTarget(86400);
  // Relative to the temporary folder: the members, inFolder among them, are built before this body
  // runs, so data/ lands inside it.
  std::filesystem::create_directory("data");
}

GameFixture::~GameFixture() {
  ResetGame();
  TLSMOOTHERPRIVATE::SetClock(nullptr);
}

void GameFixture::WriteData(const std::string& name, const std::string& text) {
  folder.Write("data/" + name, text);
}

std::string GameFixture::ReadData(const std::string& name) {
  return ReadFile(folder.Path() + "/data/" + name);
}

bool GameFixture::Parse(const std::string& text) {
  level.fileText = text;
  SplitFields();
  return ParseLevel();
}

void GameFixture::Wait(unsigned milliseconds) { now += milliseconds; }

void GameFixture::PassGameTime(unsigned milliseconds) { gameTime.milliseconds += milliseconds; }

void GameFixture::PointAt(float x, float z) {
  view.xmousemapprecise = x;
  view.ymousemapprecise = z;
  view.xmousemap = static_cast<int>(std::floor(x));
  // std::floor rather than a bare cast, so x = -0.5 gives cell -1, not 0.
  view.ymousemap = static_cast<int>(std::floor(z));
}
