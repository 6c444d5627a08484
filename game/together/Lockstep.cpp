// SPDX-FileCopyrightText: 2026 The Tessaloom and Cantovar authors
// SPDX-License-Identifier: Zlib
#include "game/together/Lockstep.h"

#include <algorithm>

#include "game/world/World.h"

namespace {

constexpr int leastLead = 2, mostLead = 60;

}  // namespace

bool CanRun(const Lockstep& lockstep) {
  // Bit p of present marks peer p; bit 0 is never tested. At tick 5, a peer whose in is 5 holds
  // the step back, one at 6 lets it run.
  for (int p = 1; p <= peerCapacity; ++p)
    if ((lockstep.present & (1u << p)) && lockstep.in[p] <= lockstep.tick) return false;
  return true;
}

void Arrived(Lockstep& lockstep, int peer, uint32_t tick, const std::vector<Order>& orders) {
  // One arrival for step t marks every step up to t as in, which holds because the reader takes
  // each peer's orders only for consecutive steps.
  lockstep.in[peer] = tick + 1;
  lockstep.waiting.insert(lockstep.waiting.end(), orders.begin(), orders.end());
}

std::vector<Order> RunNext(Lockstep& lockstep) {
  std::vector<Order> due;
  auto isDue = [&](const Order& order) { return order.tick == lockstep.tick; };
  // Copied out, then erased with the same test, so waiting keeps only other steps' orders.
  std::copy_if(lockstep.waiting.begin(), lockstep.waiting.end(), std::back_inserter(due), isDue);
  std::erase_if(lockstep.waiting, isDue);
  // The peers' messages arrive in different orders on each computer: the sides' order does not.
  std::stable_sort(due.begin(), due.end(), [](const Order& a, const Order& b) { return a.player < b.player; });
  ++lockstep.tick;
  return due;
}

std::vector<Message> OrdersToSend(Lockstep& lockstep, int peer, int side) {
  std::vector<Message> out;
  // Sends every step from sentUpTo through tick + lead: at tick 0 with lead 4, steps 0..4; after
  // one step runs, only step 5.
  for (; lockstep.sentUpTo <= lockstep.tick + static_cast<uint32_t>(lockstep.lead); ++lockstep.sentUpTo) {
    Message m;
    m.type = MessageType::orders;
    m.peer = peer;
    m.tick = lockstep.sentUpTo;
    // At most mostOrdersPerStep go in one message; the rest wait for the next step's message.
    size_t count = std::min<size_t>(lockstep.given.size(), mostOrdersPerStep);
    for (size_t i = 0; i < count; ++i) {
      Order order = lockstep.given[i];
      order.tick = m.tick;
      order.player = side;
      // Rounded to the wire's grain so this peer applies the same coordinates the others decode.
      order.x = WireCoordinate(order.x);
      order.z = WireCoordinate(order.z);
      m.orders.push_back(order);
    }
    lockstep.given.erase(lockstep.given.begin(), lockstep.given.begin() + static_cast<long>(count));
    Arrived(lockstep, peer, m.tick, m.orders);
    out.push_back(std::move(m));
  }
  return out;
}

int LeadFor(uint32_t milliseconds) {
  // Milliseconds to steps, rounded up; 0 ms gives lead 2, and the lead never passes 60.
  int steps = static_cast<int>((uint64_t{milliseconds} * stepsPerSecond + 999) / 1000);
  return std::clamp(steps + leastLead, leastLead, mostLead);
}
