// SPDX-FileCopyrightText: 2026 The Tessaloom and Cantovar authors
// SPDX-License-Identifier: Zlib
// The order stream: what a player tells its side to do (walk to a point, switch figure, call an
// election, pause or resume) is a value stamped with the step it takes effect at. A game on one
// computer applies each order at once, at the step already reached; a game played together sends
// it to the other computers first and applies it, on every one, at a step a little ahead. Both
// go through ApplyOrder, so the rules see an order the same way wherever it came from.
#pragma once
#include <cstdint>

enum class OrderKind : uint8_t { move = 1, switchFigure, election, pause };
constexpr int orderKindCount = 4;

struct Order {
  uint32_t tick = 0;  // the step (gameTime.steps before it runs) the order is applied at
  int player = 0;     // the side giving it, 1..playerCapacity
  OrderKind kind = OrderKind::move;
  float x = 0, z = 0;  // a move's map point
};

// Where the orders the local player gives go; applied at once unless a game played together sets
// another (nullptr restores it).
using OrderSink = void (*)(const Order& order);
void SetOrderSink(OrderSink sink);

// The current player gives an order: stamped with the step reached and handed to the sink.
void GiveOrder(OrderKind kind, float x = 0, float z = 0);
// The order's effect for its player: a move sends the figure the player acts through to the
// point (the HUD tells the current player when no way leads there), a switch steps that player's
// figure; an election is called, and the game paused or resumed, as the keys do.
void ApplyOrder(const Order& order);
