// SPDX-FileCopyrightText: 2026 The Tessaloom and Cantovar authors
// SPDX-License-Identifier: Zlib
// The lockstep of a game played together: every computer runs the same steps, each only once
// every peer's orders for it are in. Each peer sends its orders for every step in turn, a few
// steps ahead of the step it runs (the lead), so that they reach the others in time; a step with
// no order still gets its (empty) message, which tells the others that nothing more comes for it.
#pragma once
#include <cstdint>
#include <vector>

#include "game/play/Orders.h"
#include "game/together/Message.h"

struct Lockstep {
  uint32_t tick = 0;  // the next step to run
  int lead = 4;       // how many steps ahead of `tick` this peer's orders are stamped
  uint32_t sentUpTo = 0;  // this peer's orders are sent for the steps before it
  uint32_t present = 0;   // the peers in the game (bit p for peer p)
  uint32_t in[peerCapacity + 1] = {};  // each peer's orders are in for the steps before it
  std::vector<Order> waiting;  // orders received, not yet applied
  std::vector<Order> given;    // this peer's orders not yet sent
};

// Every present peer's orders for the next step are in.
bool CanRun(const Lockstep& lockstep);
// A peer's orders for one step (its side's orders, maybe none), in the order the peer sent them.
void Arrived(Lockstep& lockstep, int peer, uint32_t tick, const std::vector<Order>& orders);
// The orders of the next step, side by side in the order of the sides (each side's in the order
// given), taken off the waiting ones; the step counts as run.
std::vector<Order> RunNext(Lockstep& lockstep);
// The messages of this peer's orders still to send, one for each step up to tick + lead: the
// orders given so far go in the first. They count as arrived from this peer.
std::vector<Message> OrdersToSend(Lockstep& lockstep, int peer, int side);
// The lead that keeps a step's orders ahead of the step over a way of `milliseconds`, with two
// steps more for the frames on either end.
int LeadFor(uint32_t milliseconds);
