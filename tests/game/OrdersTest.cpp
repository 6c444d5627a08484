// SPDX-FileCopyrightText: 2026 The Tessaloom and Cantovar authors
// SPDX-License-Identifier: Zlib
// The order stream: what the keys, the menu and the mouse give becomes an order of the current
// player, and an order acts for the side that gave it, whichever side the screen plays; and the
// checksum that computers playing together compare.
#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "game/controls/MenuCommands.h"
#include "game/controls/TextEntry.h"
#include "game/controls/View.h"
#include "game/play/Elections.h"
#include "game/play/Movement.h"
#include "game/play/News.h"
#include "game/play/Orders.h"
#include "game/screen/Commands.h"
#include "game/screen/Keyboard.h"
#include "game/together/Checksum.h"
#include "game/world/WorldBuild.h"
#include "tests/game/PlayFixture.h"

namespace {

std::vector<Order> given;
void Keep(const Order& order) { given.push_back(order); }

class OrdersTest : public PlayFixture {
 protected:
  void SetUp() override {
    AddPlayer(5.5f, 5.5f);
    AddPlayer(8.5f, 5.5f);
    AddLeader(2, 12.5f, 12.5f);
    AddDistrict(0, 20, 20, 20, 20);
    BuildWorld();
    given.clear();
  }
  void TearDown() override { SetOrderSink(nullptr); }
};

TEST_F(OrdersTest, InputBecomesOrdersOfTheCurrentPlayerStampedWithTheStepReached) {
  SetOrderSink(Keep);
  Frames(3, 17);
  world.currentPlayer = 2;
  view.xmousemapprecise = 9.25f;
  view.ymousemapprecise = 14.5f;
  OrderMove();
  HandleKey('w');
  ExecuteCommand(3, gameSwitchFigure);
  ExecuteCommand(3, gamePause);
  ASSERT_EQ(given.size(), 4u);
  EXPECT_EQ(given[0].kind, OrderKind::move);
  EXPECT_EQ(given[0].x, 9.25f);
  EXPECT_EQ(given[0].z, 14.5f);
  EXPECT_EQ(given[1].kind, OrderKind::election);
  EXPECT_EQ(given[2].kind, OrderKind::switchFigure);
  EXPECT_EQ(given[3].kind, OrderKind::pause);
  for (const ::Order& order : given) {
    EXPECT_EQ(order.player, 2);
    EXPECT_EQ(order.tick, gameTime.steps);
  }
  // Handed on, not applied: nothing moved or paused.
  EXPECT_EQ(world.player[2].target, world.player[2].position);
  EXPECT_FALSE(world.paused);
}

TEST_F(OrdersTest, AMoveSendsTheFigureOfTheSideThatGaveIt) {
  ApplyOrder({0, 2, OrderKind::move, 8.5f, 15.5f});
  EXPECT_EQ(WayEnd(world.player[2]), Vector3(8.5f, 0, 15.5f));
  EXPECT_EQ(world.player[1].target, world.player[1].position);
  // A side playing through a won leader sends the leader.
  Commit(world.leader[1], 2);
  ApplyOrder({0, 2, OrderKind::switchFigure});
  EXPECT_EQ(world.playerLeader[2], 1);
  EXPECT_EQ(world.playerLeaderFlag[1], 0);
  ApplyOrder({0, 2, OrderKind::move, 14.5f, 12.5f});
  EXPECT_EQ(world.leader[1].target.x, 14.5f);
}

TEST_F(OrdersTest, OnlyTheCurrentPlayerHearsOfItsOwnOrdersFallingShort) {
  AddGround(2, 31, 31, 3, 3);  // closed ground round (29.5, 29.5)
  BuildWorld();
  ApplyOrder({0, 2, OrderKind::move, 29.5f, 29.5f});
  EXPECT_FALSE(movement.orderFellShort);
  ApplyOrder({0, 2, OrderKind::switchFigure});
  EXPECT_EQ(NewsLine(), "");
  ApplyOrder({0, 1, OrderKind::move, 29.5f, 29.5f});
  EXPECT_TRUE(movement.orderFellShort);
}

// A game played together goes on while a name is typed, and loads no other game: either would
// part this computer's world from the others'.
TEST_F(OrdersTest, PlayedTogetherTypingANameHoldsNothingAndNoGameLoads) {
  world.together = true;
  ExecuteCommand(3, gameSave);
  EXPECT_TRUE(entry.textEntry);
  EXPECT_FALSE(world.paused);
  CancelTextEntry();
  ExecuteCommand(3, gameLoad);
  EXPECT_FALSE(entry.textEntry);
  EXPECT_EQ(NewsLine(), "A game played together cannot load another");
}

TEST_F(OrdersTest, PauseOrdersTogglePlayForEveryone) {
  ApplyOrder({0, 2, OrderKind::pause});
  EXPECT_TRUE(world.paused);
  ApplyOrder({0, 1, OrderKind::pause});
  EXPECT_FALSE(world.paused);
}

}  // namespace

namespace {

// A level of one zone, the town hall (cells 7..9), with side 1 at its door and side 2 inside.
class SideElectionTest : public PlayFixture {
 protected:
  void SetUp() override {
    AddPlayer(5.5f, 5.5f);
    AddPlayer(8.5f, 8.5f);
    AddDistrict(districtTownHall, 10, 10);
    BuildWorld();
  }
};

TEST_F(SideElectionTest, EachSideCallsItsOwnElectionAndItsCallerWinsIt) {
  Own(1, 2);
  Frame();
  // Side 1 is refused, and hears why; side 2, standing in its town hall, starts the election.
  ApplyOrder({0, 1, OrderKind::election});
  EXPECT_EQ(world.status, statusRunning);
  EXPECT_NE(NewsLine(), "");
  ApplyOrder({0, 2, OrderKind::election});
  EXPECT_EQ(world.status, statusElection);
  EXPECT_EQ(elections.caller, 2);
  ASSERT_TRUE(PlayUntil([] { return world.status != statusElection; }, 3000, 20));
  EXPECT_EQ(world.status, statusVictory);
}

TEST_F(SideElectionTest, AnotherSidesRefusalIsNotToldToThisOne) {
  Frame();
  ApplyOrder({0, 2, OrderKind::election});
  EXPECT_EQ(world.status, statusRunning);
  EXPECT_EQ(NewsLine(), "");
}

TEST_F(SideElectionTest, TheChecksumTellsApartWorldsThatDifferByTheLeast) {
  Frame();
  uint64_t before = WorldChecksum();
  EXPECT_EQ(WorldChecksum(), before);
  float& x = world.player[2].position.x;
  x = std::nextafter(x, 100.0f);
  EXPECT_NE(WorldChecksum(), before);
  x = std::nextafter(x, 0.0f);
  EXPECT_EQ(WorldChecksum(), before);
  Frame();
  EXPECT_NE(WorldChecksum(), before);  // the step and the game clock moved on
  EXPECT_EQ(ChecksumLine(120, 0xab), "[Cantovar] tick 120 checksum 00000000000000ab");
}

}  // namespace
