// SPDX-FileCopyrightText: 2026 The Tessaloom and Cantovar authors
// SPDX-License-Identifier: Zlib
// The lockstep: a step runs only once every present peer's orders for it are in, its orders come
// out in the sides' order whatever order the peers' messages came in, and this peer's orders go
// out for every step up to its lead, none dropped.
#include <gtest/gtest.h>

#include "game/together/Lockstep.h"

namespace {

Order Move(int player, uint32_t tick, float x) { return {tick, player, OrderKind::move, x, 0}; }

TEST(LockstepTest, AStepWaitsForEveryPresentPeer) {
  Lockstep lockstep;
  lockstep.present = (1u << 1) | (1u << 3);
  EXPECT_FALSE(CanRun(lockstep));
  Arrived(lockstep, 1, 0, {});
  EXPECT_FALSE(CanRun(lockstep));
  Arrived(lockstep, 3, 0, {});
  Arrived(lockstep, 2, 0, {});  // a peer not in the game counts for nothing
  EXPECT_TRUE(CanRun(lockstep));
  RunNext(lockstep);
  EXPECT_FALSE(CanRun(lockstep));
  // Gone from the game, a peer is no longer waited for.
  Arrived(lockstep, 1, 1, {});
  lockstep.present &= ~(1u << 3);
  EXPECT_TRUE(CanRun(lockstep));
}

TEST(LockstepTest, AStepsOrdersComeOutInTheSidesOrderWhateverTheyArrivedIn) {
  for (bool sideThreeFirst : {true, false}) {
    Lockstep lockstep;
    lockstep.present = (1u << 1) | (1u << 2);
    std::vector<Order> three = {Move(3, 0, 1), Move(3, 0, 2)}, one = {Move(1, 0, 3)};
    Arrived(lockstep, sideThreeFirst ? 2 : 1, 0, sideThreeFirst ? three : one);
    Arrived(lockstep, sideThreeFirst ? 1 : 2, 0, sideThreeFirst ? one : three);
    Arrived(lockstep, 1, 1, {Move(1, 1, 4)});
    std::vector<Order> due = RunNext(lockstep);
    ASSERT_EQ(due.size(), 3u);
    EXPECT_EQ(due[0].x, 3);
    EXPECT_EQ(due[1].x, 1);
    EXPECT_EQ(due[2].x, 2);
    EXPECT_EQ(lockstep.tick, 1u);
    EXPECT_EQ(lockstep.waiting.size(), 1u);  // the next step's order waits
  }
}

TEST(LockstepTest, OrdersGoOutForEveryStepUpToTheLeadNoneDropped) {
  Lockstep lockstep;
  lockstep.lead = 3;
  for (int i = 0; i < mostOrdersPerStep + 2; ++i) lockstep.given.push_back(Move(0, 0, 1000.0f / 3 + i));
  std::vector<Message> sent = OrdersToSend(lockstep, 2, 4);
  ASSERT_EQ(sent.size(), 4u);  // steps 0 to 3
  for (uint32_t step = 0; step < sent.size(); ++step) {
    EXPECT_EQ(sent[step].tick, step);
    EXPECT_EQ(sent[step].peer, 2);
  }
  // A step carries at most its share; the rest go with the next.
  ASSERT_EQ(sent[0].orders.size(), static_cast<size_t>(mostOrdersPerStep));
  ASSERT_EQ(sent[1].orders.size(), 2u);
  EXPECT_TRUE(sent[2].orders.empty());
  for (const Order& order : sent[1].orders) {
    EXPECT_EQ(order.player, 4);
    EXPECT_EQ(order.tick, 1u);
    // Stamped as the others will read it.
    EXPECT_EQ(order.x, WireCoordinate(order.x));
  }
  EXPECT_TRUE(lockstep.given.empty());
  // They count as arrived: this peer does not wait for itself.
  lockstep.present = 1u << 2;
  EXPECT_TRUE(CanRun(lockstep));
  EXPECT_EQ(RunNext(lockstep).size(), static_cast<size_t>(mostOrdersPerStep));
  // One step run, one more to send.
  EXPECT_EQ(OrdersToSend(lockstep, 2, 4).size(), 1u);
  EXPECT_TRUE(OrdersToSend(lockstep, 2, 4).empty());
}

TEST(LockstepTest, TheLeadCoversTheRoundTrip) {
  struct Case {
    uint32_t milliseconds;
    int lead;
  } cases[] = {{0, 2}, {1, 3}, {17, 4}, {200, 14}, {5000, 60}};
  for (const Case& c : cases) EXPECT_EQ(LeadFor(c.milliseconds), c.lead) << c.milliseconds;
}

}  // namespace
