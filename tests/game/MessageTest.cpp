// SPDX-FileCopyrightText: 2026 The Tessaloom and Cantovar authors
// SPDX-License-Identifier: Zlib
// The messages of a game played together: each type comes back as it was sent, a stream cut
// anywhere waits for the rest, and what a peer must not send is refused with one line without
// stopping the messages after it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/together/Message.h"

namespace {

// Bit 0 is clear, so peer 0 is refused by the mask; the "peer 6" case below sets bit 6 (0x7e) and
// is still refused, so that refusal does not depend on the mask.
constexpr uint32_t everyPeer = 0x3e;  // peers 1..5

// The orders keep whatever tick they are given; the round trip compares each order read back with
// the message's step, not with the order's own tick.
Message Orders(int peer, uint32_t tick, std::vector<Order> orders = {}) {
  Message m;
  m.type = MessageType::orders;
  m.peer = peer;
  m.tick = tick;
  m.orders = orders;
  return m;
}

// Only type, peer and step are set, so a welcome or leave built here has subject 0 and a start has
// no lead; the refusal cases below rely on this.
Message Of(MessageType type, int peer = 1, uint32_t tick = 0) {
  Message m;
  m.type = type;
  m.peer = peer;
  m.tick = tick;
  return m;
}

// A fresh reader each time, so no peer has sent anything yet: the first orders it takes must be
// for step 0, and a checksum must come on a whole second.
Reading ReadOne(const std::string& bytes, uint32_t speaksFor = everyPeer) {
  MessageReader reader;
  reader.speaksFor = speaksFor;
  return reader.Read(bytes.data(), static_cast<int>(bytes.size()));
}

TEST(MessageTest, EachTypeComesBackAsSent) {
  Message welcome = Of(MessageType::welcome);
  welcome.subject = 3;
  welcome.text = "Difficulty=hard\nGuideHud=1";
  welcome.seed = 0xdeadbeef;
  welcome.size = 12345;
  welcome.value = 0x0123456789abcdefULL;
  Message part = Of(MessageType::levelPart);
  part.size = 6000;
  // The length 13 keeps the NUL and the byte after it ("building;2;" is 11 bytes), so the level
  // text must survive a zero byte.
  part.text = std::string("building;2;\0x", 13);
  Message lobby = Of(MessageType::lobby);
  lobby.side[1] = 1, lobby.side[2] = 4, lobby.side[5] = 2;
  Message start = Of(MessageType::start);
  start.subject = 6;
  // 300.0009765625 is 300 plus 1/1024, and equality is exact, so the wire keeps that fraction near
  // 300.
  Message orders = Orders(2, 0, {{0, 0, OrderKind::move, -12.5f, 300.0009765625f}, {0, 0, OrderKind::pause}});
  Message checksum = Of(MessageType::checksum, 4, 120);
  checksum.value = 0xfedcba9876543210ULL;
  Message stop = Of(MessageType::stop);
  stop.text = "peer 2 differs at step 600";
  Message leave = Of(MessageType::leave);
  leave.subject = 5;

  // Every field is compared for every type, so fields a type does not carry must come back as a
  // default Message has them.
  for (const Message& sent : {Of(MessageType::hello, 2), welcome, part, lobby, start, orders, checksum, stop, leave}) {
    std::string bytes = EncodeMessage(sent);
    Reading reading = ReadOne(bytes);
    ASSERT_EQ(reading.outcome, Reading::taken) << reading.refusal;
    EXPECT_EQ(reading.used, static_cast<int>(bytes.size()));
    const Message& got = reading.message;
    EXPECT_EQ(got.type, sent.type);
    EXPECT_EQ(got.peer, sent.peer);
    EXPECT_EQ(got.tick, sent.tick);
    EXPECT_EQ(got.value, sent.value);
    EXPECT_EQ(got.seed, sent.seed);
    EXPECT_EQ(got.size, sent.size);
    EXPECT_EQ(got.subject, sent.subject);
    EXPECT_EQ(got.text, sent.text);
    for (int p = 1; p <= peerCapacity; ++p) EXPECT_EQ(got.side[p], sent.side[p]);
    ASSERT_EQ(got.orders.size(), sent.orders.size());
    for (size_t i = 0; i < got.orders.size(); ++i) {
      EXPECT_EQ(got.orders[i].kind, sent.orders[i].kind);
      EXPECT_EQ(got.orders[i].x, sent.orders[i].x);
      EXPECT_EQ(got.orders[i].z, sent.orders[i].z);
      EXPECT_EQ(got.orders[i].tick, sent.tick);
    }
  }
}

// A point far off the map travels as the farthest one a message holds, which every peer then
// applies alike.
TEST(MessageTest, APointBeyondWhatAMessageHoldsIsBroughtToItsEdge) {
  // The encoder brings 1e30 to the edge instead of refusing it; 16383.9990234375 is 16384 minus
  // 1/1024. The reader refuses an edge that is already out of range (byte 15 set to 0x40 below).
  Reading reading = ReadOne(EncodeMessage(Orders(1, 0, {{0, 0, OrderKind::move, 1e30f, -1e30f}})));
  ASSERT_EQ(reading.outcome, Reading::taken);
  EXPECT_EQ(reading.message.orders[0].x, 16383.9990234375f);
  EXPECT_EQ(reading.message.orders[0].z, -16383.9990234375f);
}

TEST(MessageTest, AStreamCutAnywhereWaitsForTheRest) {
  std::string bytes = EncodeMessage(Orders(3, 0, {{0, 0, OrderKind::move, 1, 2}}));
  // Every proper prefix, the empty one and a partial header included, yields incomplete with
  // nothing used, so a caller can keep the bytes and read again once more arrive.
  for (size_t cut = 0; cut < bytes.size(); ++cut) {
    Reading reading = ReadOne(bytes.substr(0, cut));
    EXPECT_EQ(reading.outcome, Reading::incomplete) << cut;
    EXPECT_EQ(reading.used, 0);
  }
}

// Sets byte `at` of a message to `value`.
std::string With(std::string bytes, size_t at, unsigned char value) {
  // The cases show the layout: bytes 0 and 1 hold the length, low byte first; byte 2 holds the
  // version, 3 the type and 4 the peer; in an orders message, 11 holds the first order's kind and
  // 15 lies in its coordinates.
  bytes[at] = static_cast<char>(value);
  return bytes;
}

// The length field of a message, set to `length` with the bytes it then claims.
std::string Lengthened(std::string bytes, int length) {
  // At least 10 bytes are kept so the header is always whole. Growing pads with zero bytes, and
  // shrinking cuts the body. Example: 4097 is stored as 0x01, 0x10. Lengthened(hello, 12) gives "2
  // bytes too many", so hello is just its 10-byte header.
  bytes.resize(static_cast<size_t>(std::max(length, 10)));
  bytes[0] = static_cast<char>(length & 0xff);
  bytes[1] = static_cast<char>(length >> 8);
  return bytes;
}

// A broken stream (wrong version or impossible length) cannot be resynchronised, while a refused
// message has a sound length and can be skipped.
TEST(MessageTest, BadMessagesAreRefusedWithOneLine) {
  const std::string hello = EncodeMessage(Of(MessageType::hello, 2));
  const std::string orders = EncodeMessage(Orders(2, 0, {{0, 0, OrderKind::move, 1, 2}}));
  // One order past the most a step allows; the expected text shows that limit is 8.
  Message manyOrders = Orders(2, 0, std::vector<Order>(mostOrdersPerStep + 1));
  Message longReason = Of(MessageType::stop);
  longReason.text = std::string(longestReason + 1, 'x');
  Message longPart = Of(MessageType::levelPart);
  longPart.text = std::string(levelPartSize + 1, 'x');
  Message partBeyond = Of(MessageType::levelPart);
  // size is the part's offset here: 3 bytes from longestLevel - 2 end one byte past the longest
  // level.
  partBeyond.size = longestLevel - 2;
  partBeyond.text = "abc";
  Message welcomeHuge = Of(MessageType::welcome);
  welcomeHuge.subject = 2;
  welcomeHuge.size = longestLevel + 1;
  Message lobbyBadSide = Of(MessageType::lobby);
  lobbyBadSide.side[3] = 6;
  Message noLead = Of(MessageType::start);
  Message leaveNobody = Of(MessageType::leave);
  struct Case {
    const char* what;
    std::string bytes;
    uint32_t speaksFor;
    Reading::Outcome outcome;
    const char* says;
  } cases[] = {
      {"another version", With(hello, 2, 2), everyPeer, Reading::broken, "version 2, this game speaks 1"},
      {"a length shorter than the header", Lengthened(hello, 9), everyPeer, Reading::broken, "a length of 9"},
      {"too long", Lengthened(hello, longestMessage + 1), everyPeer, Reading::broken, "too long (4097 bytes, at most 4096)"},
      {"an unknown type", With(hello, 3, 0), everyPeer, Reading::refused, "an unknown type"},
      {"a type beyond the last", With(hello, 3, messageTypeLast + 1), everyPeer, Reading::refused, "an unknown type"},
      {"peer 0", With(hello, 4, 0), everyPeer, Reading::refused, "a peer this connection does not speak for"},
      {"peer 6", With(hello, 4, 6), 0x7e, Reading::refused, "a peer this connection does not speak for"},
      {"another peer than the connection's", hello, 1u << 3, Reading::refused, "a peer this connection does not speak for"},
      {"a body cut short", Lengthened(orders, static_cast<int>(orders.size()) - 1), everyPeer, Reading::refused, "cut short"},
      {"bytes beyond the body", Lengthened(hello, 12), everyPeer, Reading::refused, "2 bytes too many"},
      {"too many orders", EncodeMessage(manyOrders), everyPeer, Reading::refused, "9 orders for one step"},
      {"an order of kind 0", With(orders, 11, 0), everyPeer, Reading::refused, "an order of kind 0"},
      {"an order of kind 5", With(orders, 11, 5), everyPeer, Reading::refused, "an order of kind 5"},
      {"an order beyond the map", With(orders, 15, 0x40), everyPeer, Reading::refused, "an order beyond the map"},
      {"a long reason", EncodeMessage(longReason), everyPeer, Reading::refused, "a reason longer than 200 bytes"},
      {"a long level part", EncodeMessage(longPart), everyPeer, Reading::refused, "a level part out of range"},
      {"a level part beyond the longest level", EncodeMessage(partBeyond), everyPeer, Reading::refused, "a level part out of range"},
      {"a welcome for no peer", EncodeMessage(Of(MessageType::welcome)), everyPeer, Reading::refused, "a welcome for no peer"},
      {"a welcome to a huge level", EncodeMessage(welcomeHuge), everyPeer, Reading::refused, "a level longer than 1048576 bytes"},
      {"a lobby with side 6", EncodeMessage(lobbyBadSide), everyPeer, Reading::refused, "a lobby with side 6"},
      {"a start without a lead", EncodeMessage(noLead), everyPeer, Reading::refused, "a start with no lead"},
      {"a leave of nobody", EncodeMessage(leaveNobody), everyPeer, Reading::refused, "a leave of no peer"},
      {"orders for a later step first", EncodeMessage(Orders(2, 1)), everyPeer, Reading::refused, "out of order, step 0 was due"},
      {"a checksum between seconds", EncodeMessage(Of(MessageType::checksum, 2, 61)), everyPeer, Reading::refused, "a checksum out of order"},
  };
  // Each refusal must carry its reason on one line under the common prefix, whatever the reason.
  for (const Case& c : cases) {
    Reading reading = ReadOne(c.bytes, c.speaksFor);
    EXPECT_EQ(reading.outcome, c.outcome) << c.what;
    EXPECT_NE(reading.refusal.find(c.says), std::string::npos) << c.what << ": " << reading.refusal;
    EXPECT_EQ(reading.refusal.find('\n'), std::string::npos) << c.what;
    EXPECT_EQ(reading.refusal.rfind("[Cantovar] refused a message", 0), 0u) << c.what;
    // A refused message is skipped whole; a broken stream is read no further.
    EXPECT_EQ(reading.used, c.outcome == Reading::refused ? static_cast<int>(c.bytes.size()) : 0) << c.what;
  }
}

// A peer's orders come step after step and its checksums second after second: a repeat or a
// step left out is refused, and the next message in order is taken still.
TEST(MessageTest, EachPeersOrdersAndChecksumsComeInOrder) {
  // A single reader across all the reads, so it remembers each peer's next step and last checksum.
  MessageReader reader;
  reader.speaksFor = everyPeer;
  auto read = [&](const Message& m) {
    std::string bytes = EncodeMessage(m);
    return reader.Read(bytes.data(), static_cast<int>(bytes.size())).outcome;
  };
  EXPECT_EQ(read(Orders(2, 0)), Reading::taken);
  EXPECT_EQ(read(Orders(3, 0)), Reading::taken);
  // A repeat of step 0 is refused, and the refusal does not move peer 2's expected step.
  EXPECT_EQ(read(Orders(2, 0)), Reading::refused);
  // Step 2 skips step 1 and is refused, yet step 1 is still taken next.
  EXPECT_EQ(read(Orders(2, 2)), Reading::refused);
  EXPECT_EQ(read(Orders(2, 1)), Reading::taken);
  EXPECT_EQ(read(Orders(3, 1)), Reading::taken);
  // Checksums come on multiples of 60 steps and are kept per peer.
  EXPECT_EQ(read(Of(MessageType::checksum, 2, 60)), Reading::taken);
  EXPECT_EQ(read(Of(MessageType::checksum, 2, 60)), Reading::refused);
  // An earlier second is refused after 60, but peer 3's first checksum at 0 is taken.
  EXPECT_EQ(read(Of(MessageType::checksum, 2, 0)), Reading::refused);
  EXPECT_EQ(read(Of(MessageType::checksum, 3, 0)), Reading::taken);
  // A gap from 60 to 180 is allowed, as long as the step is a later whole second.
  EXPECT_EQ(read(Of(MessageType::checksum, 2, 180)), Reading::taken);
}

}  // namespace
