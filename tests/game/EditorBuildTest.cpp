// SPDX-FileCopyrightText: 2026 The Tessaloom and Cantovar authors
// SPDX-License-Identifier: Zlib
#include "game/world/Level.h"
#include "game/world/SaveLoad.h"
#include "game/world/World.h"
#include "tests/game/GameFixture.h"

namespace {

using EditorBuildTest = GameFixture;

// Loading a level by name starts play with that level's records, while the start level file keeps
// its contents.
TEST_F(EditorBuildTest, LoadLevelLeavesTheStartLevelAlone) {
  ASSERT_FALSE(startInGame);
  WriteData("current.txt", "building;0;");
  WriteData("two.txt", "unit;1;1;1;10;0;10;");
  LoadLevel("two.txt");
  EXPECT_EQ(world.unitCount, 1);
  EXPECT_TRUE(world.playing);
  // Still the table written above: LoadLevel did not write to current.txt.
  EXPECT_EQ(ReadData("current.txt"), "building;0;");
}

}  // namespace
