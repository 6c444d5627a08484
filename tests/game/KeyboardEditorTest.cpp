// SPDX-FileCopyrightText: 2026 The Tessaloom and Cantovar authors
// SPDX-License-Identifier: Zlib
// The keyboard and the set-up in the editor program (startInGame clear): the developer keys.
#include "engine/core/TLEngine.h"
#include "game/controls/Menus.h"
#include "game/controls/TextEntry.h"
#include "game/controls/View.h"
#include "game/screen/Frame.h"
#include "game/screen/Keyboard.h"
#include "tests/game/ScreenFixture.h"

namespace {

// A debug menu that only remembers whether it is shown.
class VisibleFlag final : public TLDEBUGMENU {
 public:
  bool visible = false;
  void SetVisible(bool shown) override { visible = shown; }
  bool IsVisible() override { return visible; }
  void Draw() override {}
  void ClickEvent(float, float, bool) override {}
};

class KeyboardEditorTest : public ScreenFixture {
 protected:
  KeyboardEditorTest() { TLDebugMenuInstance = &menu; }
  ~KeyboardEditorTest() override { TLDebugMenuInstance = nullptr; }

  VisibleFlag menu;
};

TEST_F(KeyboardEditorTest, TabStepsTheGridSpacingFromOneToTen) {
  std::vector<int> spacings;
  for (int i = 0; i < 7; ++i) {
    HandleKey(9);
    spacings.push_back(view.gridSpacing);
  }
  EXPECT_EQ(spacings, (std::vector<int>{6, 7, 8, 9, 10, 1, 2}));
}

TEST_F(KeyboardEditorTest, TheCommaShowsTheOverlayAndTheSuperscriptTwoTheDebugMenu) {
  HandleKey(',');
  EXPECT_TRUE(frame.overlayShown);
  HandleKey(178);
  EXPECT_TRUE(frame.debugMenuShown);
  EXPECT_TRUE(menu.visible);
  HandleKey(178);
  EXPECT_FALSE(menu.visible);
  HandleKey(',');
  EXPECT_FALSE(frame.overlayShown);
  // Not while a text is typed.
  entry.textEntry = true;
  HandleKey(',');
  HandleKey(9);
  EXPECT_FALSE(frame.overlayShown);
  EXPECT_EQ(view.gridSpacing, 5);
  EXPECT_EQ(entry.editText, ",\t");
}

TEST_F(KeyboardEditorTest, TheEditorStartsInItsMenuWithAnEmptyWorld) {
  WriteData("current.txt", "building;1;0;3;12;7;2;2;");
  GameSetup();
  EXPECT_EQ(menus.currentMenu, 1);
  EXPECT_EQ(world.playerCount, 1);
  EXPECT_EQ(world.player[2].position, Vector3(1, 0, 0));
  EXPECT_EQ(world.buildingCount, 0);
  EXPECT_FALSE(world.playing);
  EXPECT_TRUE(Frame());  // the editor's frame draws with nothing playing
}

}  // namespace
