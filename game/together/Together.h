// SPDX-FileCopyrightText: 2026 The Tessaloom and Cantovar authors
// SPDX-License-Identifier: Zlib
// A game played together over the network: one computer hosts (a TCP server that relays what
// each peer sends to the others), the others join it. In the lobby the host sends its level, its
// rules' settings and the random seed, and who takes which side; once the host starts, every
// computer runs the same steps in lockstep, each only once every peer's orders for it are in.
// Every second of game time each one prints and sends the checksum of its world, and the host
// compares them: a difference stops the game for everyone, and each one saves its world. A peer
// that leaves, or is silent for 10 seconds, is dropped and the computer plays its side.
#pragma once
#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/network/TLNetwork.h"
#include "game/together/Lockstep.h"
#include "game/together/Message.h"

constexpr uint16_t defaultPort = 27960;
// Real milliseconds of silence after which a peer is dropped.
constexpr uint32_t silenceLimit = 10000;

// What the command line asks for: to host (on `port`) or to join `address` at `port`.
struct TogetherOptions {
  enum Role { none, host, join } role = none;
  std::string address;
  uint16_t port = defaultPort;
  std::string level;  // the level hosted; empty: the start level
};
// Reads HOST[:PORT] into `options`, to join there (its port kept when none is given): the address
// --join takes and the title's Join row. False, with the reason in `error`, for a bad port or no
// host.
bool ReadJoinAddress(const std::string& address, TogetherOptions& options, std::string& error);

// Reads --host [PORT] and --join HOST[:PORT] from the command line into `options` (--level is
// read with them). False, with the reason in `error`, for a bad port or address.
bool ReadTogetherOptions(int argc, char** argv, TogetherOptions& options, std::string& error);

// One connection, at the host to a client or at a client to the host.
struct Link {
  TLNETWORKCONNECTION* connection = nullptr;
  int peer = 0;  // 0 until a client's hello is answered
  MessageReader reader;
  std::deque<std::string> outgoing;  // messages the send buffer has not taken yet
  uint32_t lastHeard = 0;           // the clock when it last sent something
  // Milliseconds the last pings answered took, and the shortest of them: a frame that stalls (a
  // level being built) makes one ping slow, not the way longer.
  std::deque<uint32_t> trips;
  uint32_t roundTrip = 0;
  bool closing = false;             // to close once what it was sent has gone
};

enum class Stage { off, connecting, lobby, playing, stopped };

// The game played together: a fresh value is none.
struct Together {
  Stage stage = Stage::off;
  bool hosting = false;
  std::unique_ptr<TLNETWORK> socket;
  // At the host one link for each client, by its connection; at a client the one to the host,
  // under nullptr.
  std::map<TLNETWORKCONNECTION*, Link> links;
  int me = 0;                        // this computer's peer id
  int side[peerCapacity + 1] = {};   // the side each peer takes, 0 for no peer
  uint32_t seed = 0;
  std::string rules;        // the rules' settings, "Key=value" lines
  std::string levelText;    // the level's bytes (at a client, those received so far)
  uint32_t levelSize = 0;
  uint64_t fingerprint = 0;
  Lockstep lockstep;
  uint32_t lastPing = 0;       // the clock when this peer last pinged
  // One more than the step from which the computer plays a departed peer's side; 0 while it plays.
  uint32_t leavesAt[peerCapacity + 1] = {};
  // At the host: each second's checksums, by peer, until every peer's is in.
  std::map<uint32_t, std::map<int, uint64_t>> checksums;
  std::string status;       // what the lobby or a stopped game says
  // The game's journal on this computer: every order applied and every second's checksum, with
  // their steps, as the debug output says them; written beside the world when the game goes apart.
  std::string journal;
};
extern Together together;

// Starts hosting or joining as the options say; false with the reason in the status when the
// socket cannot be opened.
bool OpenTogether(const TogetherOptions& options);
// The game is played together and has not yet started: the frame shows the lobby.
bool InLobby();
// The game is played together: orders go through the lockstep and the frame's time to TogetherPlay.
bool PlayingTogether();
// One frame of the lobby: reads the network, and the host starts the game on Enter (key 13).
void LobbyFrame(int key);
// The steps the frame's time owes that every peer's orders are in for; reads and sends first.
void TogetherPlay(double seconds);
// The lines the lobby shows.
std::vector<std::string> LobbyLines();
