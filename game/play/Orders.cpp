// SPDX-FileCopyrightText: 2026 The Tessaloom and Cantovar authors
// SPDX-License-Identifier: Zlib
#include "game/play/Orders.h"

#include "game/play/Elections.h"
#include "game/play/Movement.h"
#include "game/world/World.h"

namespace {

// Every order given goes through this sink; SetOrderSink falls back to ApplyOrder on nullptr, so
// it is never null.
OrderSink orderSink = ApplyOrder;

void Move(const Order& order) {
  // Stays true when the lambda does not run, so no shortfall is flagged then.
  bool reached = true;
  VisitFigure(order.player, [&](auto& figure) { reached = SendTo(figure, Vector3(order.x, 0, order.z)); });
  // Only the current player's outcome sets the HUD flag; other players' moves leave it as it was.
  if (order.player == world.currentPlayer) movement.orderFellShort = !reached;
}

}  // namespace

void SetOrderSink(OrderSink sink) { orderSink = sink ? sink : ApplyOrder; }

void GiveOrder(OrderKind kind, float x, float z) {
  orderSink(Order{gameTime.steps, world.currentPlayer, kind, x, z});
}

void ApplyOrder(const Order& order) {
  switch (order.kind) {
    case OrderKind::move: Move(order); break;
    case OrderKind::switchFigure: SwitchFigure(order.player); break;
    case OrderKind::election: CallElection(order.player); break;
    case OrderKind::pause: TogglePause(); break;
  }
}
