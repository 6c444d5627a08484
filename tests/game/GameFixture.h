// SPDX-FileCopyrightText: 2026 The Tessaloom and Cantovar authors
// SPDX-License-Identifier: Zlib
// The starting point of the game tests: a clean world, an empty working folder holding data/, the
// game clock that set-up makes, and a smoother clock that only moves when the test moves it.
#pragma once
#include <gtest/gtest.h>

#include <string>

#include "tests/support/TestSupport.h"

class GameFixture : public testing::Test {
 protected:
  GameFixture();
  ~GameFixture() override;

  // Writes data/name, or reads it back ("" when missing).
  void WriteData(const std::string& name, const std::string& text);
  std::string ReadData(const std::string& name);
  // Reads the text as a level, as a load does: SplitFields, then ParseLevel.
  bool Parse(const std::string& text);
  // Moves the smoother clock on.
  static void Wait(unsigned milliseconds);
  // Moves game time on without playing a step: what the gauges, locks and timers read.
  static void PassGameTime(unsigned milliseconds);
  // Puts the map point under the cursor at (x, z) and the cell under it at their floors.
  static void PointAt(float x, float z);

  TemporaryFolder folder;
  CurrentFolder inFolder{folder.Path()};
};
