// SPDX-FileCopyrightText: 2026 The Tessaloom and Cantovar authors
// SPDX-License-Identifier: Zlib
#include "game/together/Message.h"

#include <algorithm>
#include <cmath>

#include "game/world/World.h"

namespace {

// A map coordinate travels in 1024ths of a unit (the grain of the point under the cursor), within
// what a float holds exactly.
constexpr int32_t farthestGrain = (1 << 24) - 1;
// One order on the wire: a kind byte and two four-byte coordinates.
constexpr int orderSize = 9;
// Checksums are accepted only on steps that are multiples of stepsPerSecond, once a second of game
// time.
constexpr uint32_t checksumSpacing = stepsPerSecond;

// Little-endian: the low byte first, bytes past `bytes` dropped.
void Put(std::string& out, uint64_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>((value >> (8 * i)) & 0xff));
}

int32_t ToGrain(float coordinate) {
  // Rounded to the nearest 1024th: 1.5 gives 1536. The negated test sends NaN and anything at or
  // below the lowest grain to the lowest; values at or above the highest become the highest.
  float grains = std::round(coordinate * 1024);
  if (!(grains > -farthestGrain)) return -farthestGrain;  // NaN too
  return grains < farthestGrain ? static_cast<int32_t>(grains) : farthestGrain;
}

void PutBody(std::string& out, const Message& m) {
  switch (m.type) {
    case MessageType::hello: break;
    case MessageType::welcome:
      // A welcome: peer byte, seed, level size, an 8-byte value, then the text to the end.
      Put(out, m.subject, 1);
      Put(out, m.seed, 4);
      Put(out, m.size, 4);
      Put(out, m.value, 8);
      out += m.text;
      break;
    case MessageType::levelPart:
      Put(out, m.size, 4);
      out += m.text;
      break;
    case MessageType::lobby:
      for (int p = 1; p <= peerCapacity; ++p) Put(out, m.side[p], 1);
      break;
    case MessageType::start: Put(out, m.subject, 1); break;
    case MessageType::orders:
      // The count fits one byte; the reader refuses more than mostOrdersPerStep.
      Put(out, m.orders.size(), 1);
      for (const Order& order : m.orders) {
        Put(out, static_cast<uint8_t>(order.kind), 1);
        // A negative grain goes out as its 32-bit two's complement; the reader casts it back to
        // int32_t.
        Put(out, static_cast<uint32_t>(ToGrain(order.x)), 4);
        Put(out, static_cast<uint32_t>(ToGrain(order.z)), 4);
      }
      break;
    case MessageType::checksum:
    case MessageType::ping:
    case MessageType::pong: Put(out, m.value, 8); break;
    case MessageType::stop: out += m.text; break;
    case MessageType::leave: Put(out, m.subject, 1); break;
  }
}

// Reads the body of a message through its end, each read checked against what is left.
struct Body {
  // short_ stays set once any read runs past the end, and such reads return 0, so one check after
  // the fields covers them all.
  const unsigned char* at;
  int left;
  bool short_ = false;

  uint64_t Take(int bytes) {
    if (left < bytes) {
      short_ = true;
      return 0;
    }
    uint64_t value = 0;
    for (int i = 0; i < bytes; ++i) value |= uint64_t{at[i]} << (8 * i);
    at += bytes;
    left -= bytes;
    return value;
  }
  std::string Rest() {
    // Rest takes every byte left, so a text field must come last.
    std::string rest(reinterpret_cast<const char*>(at), static_cast<size_t>(left));
    at += left;
    left = 0;
    return rest;
  }
};

// The body's fields into the message; "" when they are whole and in range, else what is wrong.
std::string ReadBody(Body& body, Message& m) {
  switch (m.type) {
    case MessageType::hello: break;
    case MessageType::welcome:
      m.subject = static_cast<int>(body.Take(1));
      m.seed = static_cast<uint32_t>(body.Take(4));
      m.size = static_cast<uint32_t>(body.Take(4));
      m.value = body.Take(8);
      m.text = body.Rest();
      if (m.subject < 1 || m.subject > peerCapacity) return "a welcome for no peer";
      if (m.text.size() > longestReason) return "rules longer than " + std::to_string(longestReason) + " bytes";
      if (m.size > longestLevel) return "a level longer than " + std::to_string(longestLevel) + " bytes";
      break;
    case MessageType::levelPart:
      m.size = static_cast<uint32_t>(body.Take(4));
      m.text = body.Rest();
      // The second test keeps size plus this part within longestLevel without forming the sum; the
      // part's own bound is tested first.
      if (m.text.size() > levelPartSize || m.size > longestLevel - m.text.size()) return "a level part out of range";
      break;
    case MessageType::lobby:
      for (int p = 1; p <= peerCapacity; ++p) {
        m.side[p] = static_cast<int>(body.Take(1));
        // Sides 0..playerCapacity are accepted.
        if (m.side[p] > playerCapacity) return "a lobby with side " + std::to_string(m.side[p]);
      }
      break;
    case MessageType::start:
      m.subject = static_cast<int>(body.Take(1));
      if (m.subject < 1) return "a start with no lead";
      break;
    case MessageType::orders: {
      auto count = static_cast<int>(body.Take(1));
      // The count is checked before any order is read, and the loop stops as soon as the body runs
      // short.
      if (count > mostOrdersPerStep) return std::to_string(count) + " orders for one step";
      for (int i = 0; i < count && !body.short_; ++i) {
        Order order;
        order.tick = m.tick;
        auto kind = static_cast<int>(body.Take(1));
        auto x = static_cast<int32_t>(body.Take(4)), z = static_cast<int32_t>(body.Take(4));
        if (kind < 1 || kind > orderKindCount) return "an order of kind " + std::to_string(kind);
        // Widening to 64 bits keeps abs defined for the lowest int32_t.
        if (std::abs(int64_t{x}) > farthestGrain || std::abs(int64_t{z}) > farthestGrain) return "an order beyond the map";
        order.kind = static_cast<OrderKind>(kind);
        order.x = static_cast<float>(x) / 1024;
        order.z = static_cast<float>(z) / 1024;
        // The side is not on the wire; player is left 0 here.
        order.player = 0;
        m.orders.push_back(order);
      }
      break;
    }
    case MessageType::checksum:
    case MessageType::ping:
    case MessageType::pong: m.value = body.Take(8); break;
    case MessageType::stop:
      m.text = body.Rest();
      if (m.text.size() > longestReason) return "a reason longer than " + std::to_string(longestReason) + " bytes";
      break;
    case MessageType::leave:
      m.subject = static_cast<int>(body.Take(1));
      if (m.subject < 1 || m.subject > peerCapacity) return "a leave of no peer";
      break;
  }
  // The body must end exactly where the length says: neither short nor with bytes left over.
  if (body.short_) return "cut short";
  if (body.left != 0) return std::to_string(body.left) + " bytes too many";
  return "";
}

std::string Refusal(const Message& m, const std::string& why) {
  return "[Cantovar] refused a message of type " + std::to_string(static_cast<int>(m.type)) + " from peer " +
         std::to_string(m.peer) + " for step " + std::to_string(m.tick) + ": " + why;
}

}  // namespace

// The coordinate as peers decode it: 0.3 becomes 307 grains, 0.2998046875.
float WireCoordinate(float coordinate) { return static_cast<float>(ToGrain(coordinate)) / 1024; }

std::string EncodeMessage(const Message& message) {
  std::string out;
  // The header: two length bytes filled in last, version, type, peer, a zero byte, then the
  // four-byte step, ten bytes that Read takes back in the same order.
  Put(out, 0, 2);
  Put(out, messageVersion, 1);
  Put(out, static_cast<uint8_t>(message.type), 1);
  Put(out, message.peer, 1);
  Put(out, 0, 1);
  Put(out, message.tick, 4);
  PutBody(out, message);
  // The length counts the header and is written low byte first.
  out[0] = static_cast<char>(out.size() & 0xff);
  out[1] = static_cast<char>(out.size() >> 8);
  return out;
}

Reading MessageReader::Read(const char* bytes, int count) {
  Reading reading;
  // Fewer bytes than a header: the default Reading is returned, as for a message not yet whole.
  if (count < messageHeaderSize) return reading;
  Body header{reinterpret_cast<const unsigned char*>(bytes), messageHeaderSize};
  auto length = static_cast<int>(header.Take(2));
  auto version = static_cast<int>(header.Take(1));
  auto type = static_cast<int>(header.Take(1));
  Message& m = reading.message;
  m.peer = static_cast<int>(header.Take(1));
  // The zero byte after the peer is skipped.
  header.Take(1);
  m.tick = static_cast<uint32_t>(header.Take(4));
  // The type is stored before it is checked so that Refusal can name it.
  m.type = static_cast<MessageType>(type);
  // The version comes first: another version may frame its messages otherwise.
  if (version != messageVersion)
    return {Reading::broken, 0, m, Refusal(m, "version " + std::to_string(version) + ", this game speaks " + std::to_string(messageVersion))};
  // A bad version or length leaves the framing unknown, so the reading is broken and uses no
  // bytes.
  if (length < messageHeaderSize) return {Reading::broken, 0, m, Refusal(m, "a length of " + std::to_string(length))};
  if (length > longestMessage)
    return {Reading::broken, 0, m, Refusal(m, "too long (" + std::to_string(length) + " bytes, at most " + std::to_string(longestMessage) + ")")};
  if (count < length) return reading;
  // From here the length is trusted, so a refused message is still consumed and the next one can
  // be read.
  reading.used = length;
  reading.outcome = Reading::refused;
  if (type < 1 || type > messageTypeLast) return reading.refusal = Refusal(m, "an unknown type"), reading;
  // speaksFor holds bit p for each peer this connection may send for.
  if (m.peer < 0 || m.peer > peerCapacity || !(speaksFor & (1u << m.peer)))
    return reading.refusal = Refusal(m, "a peer this connection does not speak for"), reading;
  Body body{reinterpret_cast<const unsigned char*>(bytes) + messageHeaderSize, length - messageHeaderSize};
  if (std::string wrong = ReadBody(body, m); !wrong.empty()) return reading.refusal = Refusal(m, wrong), reading;
  if (m.type == MessageType::orders) {
    // Each peer's orders must come for consecutive steps, the rule Arrived relies on when it marks
    // every earlier step as in.
    if (m.tick != nextOrdersTick[m.peer])
      return reading.refusal = Refusal(m, "out of order, step " + std::to_string(nextOrdersTick[m.peer]) + " was due"), reading;
    ++nextOrdersTick[m.peer];
  }
  if (m.type == MessageType::checksum) {
    // With spacing S, a checksum for step S sets the next allowed step to S + 1, so a repeat of S
    // is refused and 2S accepted.
    if (m.tick % checksumSpacing != 0 || m.tick < checksumsAfter[m.peer])
      return reading.refusal = Refusal(m, "a checksum out of order"), reading;
    checksumsAfter[m.peer] = m.tick + 1;
  }
  reading.outcome = Reading::taken;
  return reading;
}
