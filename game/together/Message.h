// SPDX-FileCopyrightText: 2026 The Tessaloom and Cantovar authors
// SPDX-License-Identifier: Zlib
// The messages of a game played together, as bytes on a TCP stream. Each message is a header of
// ten bytes, little-endian: its whole length (2 bytes, the header included), the format's
// version (1), its type (1), the peer it speaks for (1; peers are 1..5, the host is 1), a byte
// kept 0, and the step it is stamped with (4). What follows depends on the type.
//
// A reader takes the messages of one connection in turn and refuses, with one line, any that is
// malformed, too long, of another version, from a peer the connection may not speak for (peer 0
// is a client that has no id yet), or out of order: every peer's orders come for each step in turn, from step 0 on, and each peer's
// checksums for ever later seconds.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "game/play/Orders.h"
#include "game/world/Kinds.h"

constexpr uint8_t messageVersion = 1;
constexpr int messageHeaderSize = 10;
constexpr int longestMessage = 4096;
// Orders a side gives in one step at most: a step lasts a sixtieth of a second.
constexpr int mostOrdersPerStep = 8;
// The level's text travels in parts of at most this many bytes.
constexpr int levelPartSize = 3000;
// The longest level text the lobby takes.
constexpr uint32_t longestLevel = 1u << 20;
constexpr int longestReason = 200;
constexpr int hostPeer = 1;
constexpr int peerCapacity = playerCapacity;

enum class MessageType : uint8_t {
  hello = 1,  // a client asks to join
  welcome,    // the host answers: the client's peer id, the seed, the level's size, the fingerprint, the rules
  levelPart,  // a part of the level's text, at an offset
  lobby,      // who is there and which side each takes
  start,      // play starts at step 0, orders stamped `lead` steps ahead
  orders,     // a peer's orders for one step (maybe none)
  checksum,   // a peer's checksum of the world after a step
  ping,       // a peer's clock, to be sent back as a pong
  pong,
  stop,       // the game stops for everyone, with the reason
  leave,      // a peer has left or was dropped; the computer takes its side
};
constexpr int messageTypeLast = static_cast<int>(MessageType::leave);

struct Message {
  MessageType type = MessageType::hello;
  int peer = 0;        // the peer it speaks for
  uint32_t tick = 0;   // the step it is stamped with
  std::vector<Order> orders;  // orders: stamped with the step, given by the peer's side
  uint64_t value = 0;  // welcome: the level's fingerprint; checksum: the checksum; ping, pong: a clock
  uint32_t seed = 0;   // welcome: the random seed
  uint32_t size = 0;   // welcome: the level's size; levelPart: the offset
  int subject = 0;     // welcome: the peer id given; start: the lead; leave: the peer gone
  int side[peerCapacity + 1] = {};  // lobby: the side each peer 1..5 takes, 0 for none
  std::string text;    // welcome: the rules' settings; levelPart: the bytes; stop: the reason
};

// A map coordinate as a message carries it: to 1/1024 of a unit, within 16384 units. A peer applies
// its own orders so too.
float WireCoordinate(float coordinate);
// The message's bytes, header included.
std::string EncodeMessage(const Message& message);

// What a reader made of the bytes at the front of a connection's buffer.
struct Reading {
  enum Outcome {
    incomplete,  // a message has begun but not yet all come: read again when more bytes arrive
    taken,       // `message` is good
    refused,     // `refusal` says why; the message's `used` bytes are dropped
    broken,      // the stream cannot be read on (a bad length or version): close the connection
  } outcome = incomplete;
  int used = 0;  // bytes at the front the message took
  Message message;
  std::string refusal;  // one line
};

// The reader of one connection. `speaksFor` is the set of peers (bit p for peer p) the connection
// may speak for: a client's connection at the host its own peer only, the host's connection at a
// client any peer the lobby knows.
class MessageReader {
 public:
  uint32_t speaksFor = 0;

  Reading Read(const char* bytes, int count);

 private:
  uint32_t nextOrdersTick[peerCapacity + 1] = {};
  // The step of the last checksum each peer sent, plus one; 0 while none came.
  uint32_t checksumsAfter[peerCapacity + 1] = {};
};
