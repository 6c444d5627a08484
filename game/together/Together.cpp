// SPDX-FileCopyrightText: 2026 The Tessaloom and Cantovar authors
// SPDX-License-Identifier: Zlib
#include "game/together/Together.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "engine/core/TLEngine.h"
#include "engine/core/TLFolders.h"
#include "engine/core/TLSmoother.h"
#include "game/play/GamePlay.h"
#include "game/play/News.h"
#include "game/play/Orders.h"
#include "game/screen/Frame.h"
#include "game/together/Checksum.h"
#include "game/world/HudText.h"
#include "game/world/Level.h"
#include "game/world/Random.h"
#include "game/world/SaveLoad.h"
#include "game/world/Settings.h"
#include "game/world/TextFile.h"
#include "game/world/World.h"
#include "game/world/WorldBuild.h"

// Runs a game played together over one TCP socket, as host or as client, with all of its shared
// state in the global `together`. OpenTogether makes the socket and sets its callbacks; LobbyFrame
// and TogetherPlay then call Exchange each frame, which checks socket events, says hello once
// connected, pings, drops refused or silent links and flushes what each link has queued. Receive
// cuts whole messages out of a connection's bytes with that link's MessageReader and hands them to
// AtHost or AtClient. The host welcomes clients, gives each a peer id and a side, relays orders
// and compares the checksums each second, while every computer runs a step only when the lockstep
// allows it.
Together together;

namespace {

constexpr int keyEnter = 13;
constexpr uint32_t pingSpacing = 1000;
// Only the last four round trips are kept, and the smallest of them is the link's round trip, so
// one slow answer does not raise the lead.
constexpr size_t tripsKept = 4;
// How far ahead of the host's step a peer's checksums and orders may come: no honest peer runs
// or sends further ahead, and the host keeps nothing beyond it.
constexpr uint32_t aheadWindow = 10 * stepsPerSecond;

// The clock is unsigned, so differences such as Now() minus an older reading stay right when it
// wraps.
uint32_t Now() { return TLSMOOTHERPRIVATE::Now(); }
void Say(const std::string& line) { TLDebugOutput(line.c_str()); }
std::string Text(int value) { return std::to_string(value); }

// A port from `lowest` to 65535.
bool ReadPort(const std::string& text, uint16_t& port, long lowest) {
  char* end = nullptr;
  // strtol sets errno only on failure, so a value left from before would refuse a good port.
  errno = 0;
  long value = std::strtol(text.c_str(), &end, 10);
  // Refuses empty text, trailing characters and values out of range: "8080" gives 8080, while "",
  // "80x" and "70000" fail.
  if (errno != 0 || end == text.c_str() || *end != '\0' || value < lowest || value > 65535) return false;
  port = static_cast<uint16_t>(value);
  return true;
}

// A peer counts as in only while it holds a side, so a peer handed over or gone before play is no
// longer in.
bool PeerIn(int peer) { return peer >= 1 && peer <= peerCapacity && together.side[peer] != 0; }

// --- Sending: each link keeps what its send buffer cannot take yet, in order; nothing is dropped.

void Queue(Link& link, const Message& m) { link.outgoing.push_back(EncodeMessage(m)); }

// Stops at the first message the socket will not take and keeps it at the front, so the next flush
// sends it again before the rest.
void Flush(Link& link) {
  while (!link.outgoing.empty()) {
    const std::string& bytes = link.outgoing.front();
    auto size = static_cast<int32_t>(bytes.size());
    bool taken = together.hosting ? together.socket->SendTo(link.connection, bytes.data(), size)
                                  : together.socket->Send(bytes.data(), size);
    if (!taken) return;
    link.outgoing.pop_front();
  }
}

// The host to every client that has a peer id, but one.
void Broadcast(const Message& m, int except = 0) {
  // Links with peer 0 have not been welcomed and get nothing; `except` keeps a peer's own orders
  // from coming back to it.
  for (auto& [connection, link] : together.links)
    if (link.peer != 0 && link.peer != except) Queue(link, m);
}

// A client to the host; the host to every client.
void SendOut(const Message& m) {
  // A client has one link, the host's, kept under the null connection.
  if (together.hosting)
    Broadcast(m);
  else
    for (auto& [connection, link] : together.links) Queue(link, m);
}

// The host stamps messages as peer 1; a client stamps them as 0 until its welcome sets `me`.
Message From(MessageType type, uint32_t tick = 0) {
  Message m;
  m.type = type;
  m.peer = together.me;
  m.tick = tick;
  return m;
}

// --- The start data: the rules, the seed and the level, which every peer must hold alike.

std::string RulesText() {
  // Indexed by the difficulty's numeric value.
  static const char* const difficulties[] = {"easy", "normal", "hard", "classic"};
  std::string rules = std::string("Difficulty=") + difficulties[static_cast<int>(settings.difficulty)] +
                      "\nGuideHud=" + (settings.guideHud ? "1" : "0");
  // FindPath is written only when set; ApplyRules clears it first, so a client whose host left it
  // unset has it unset too.
  if (settings.findPath) rules += std::string("\nFindPath=") + (*settings.findPath ? "1" : "0");
  return rules;
}

void ApplyRules(const std::string& rules) {
  settings.findPath.reset();
  size_t start = 0;
  while (start < rules.size()) {
    size_t end = rules.find('\n', start);
    if (end == std::string::npos) end = rules.size();
    std::string line = rules.substr(start, end - start);
    size_t equals = line.find('=');
    // A line with no '=' or a setting SetSetting will not take is skipped with a line on the debug
    // output; the lines after it still apply.
    if (equals == std::string::npos || !SetSetting(line.substr(0, equals), line.substr(equals + 1)))
      Say("[Cantovar] refused the host's setting " + line);
    // On the last line `end` is the text's size, so `start` passes it and the loop ends.
    start = end + 1;
  }
}

uint64_t StartFingerprint() {
  // The host takes this before anyone joins, and a client takes it again at start from what
  // arrived, so a missing level part, different rules or a different seed show as a mismatch.
  return Fingerprint(together.rules + "\n" + std::to_string(together.seed) + "\n" + together.levelText);
}

// --- Stopping.

// Says a line of the game's journal on the debug output and keeps it.
void Journal(const std::string& line) {
  Say(line);
  together.journal += line + "\n";
}

// Keeps this computer's world and journal beside the others' for comparison.
void SaveWorldForComparison() {
  // The peer and the step are in the name, so each computer's files can lie side by side for
  // comparison.
  std::string stem = TLUserDataFile("together-peer" + Text(together.me) + "-step" + std::to_string(together.lockstep.tick));
  if (std::error_code error = WriteLevel(stem + ".sav", true))
    Say("[Cantovar] cannot save " + stem + ".sav: " + error.message());
  else
    Say("[Cantovar] world saved to " + stem + ".sav");
  if (std::error_code error = WriteTextFile(stem + ".journal", together.journal))
    Say("[Cantovar] cannot save " + stem + ".journal: " + error.message());
  else
    Say("[Cantovar] journal saved to " + stem + ".journal");
}

void Stop(const std::string& reason) {
  // Only the first stop counts: later reasons are not said, sent or saved.
  if (together.stage == Stage::stopped) return;
  bool played = together.stage == Stage::playing;
  together.stage = Stage::stopped;
  together.status = reason;
  Say("[Cantovar] together stopped: " + reason);
  if (together.hosting) {
    Message stop = From(MessageType::stop, together.lockstep.tick);
    // Cut to longestReason, the length a reader takes for a reason.
    stop.text = reason.substr(0, longestReason);
    Broadcast(stop);
  }
  // A stop before play has no world to tell in or to save.
  if (!played) return;
  Tell(reason);
  SaveWorldForComparison();
}

// --- The lobby.

int FreeSide() {
  // The first side from 1 to playerCount that no peer takes, or 0 when all are taken: with three
  // sides, the host on 1 and peer 2 on 2, it gives 3.
  for (int s = 1; s <= world.playerCount; ++s) {
    bool taken = false;
    for (int p = 1; p <= peerCapacity; ++p) taken = taken || together.side[p] == s;
    if (!taken) return s;
  }
  return 0;
}

int FreePeer() {
  // Starts after the host's id; an id whose peer left has side 0 again and is given anew.
  for (int p = hostPeer + 1; p <= peerCapacity; ++p)
    if (together.side[p] == 0) return p;
  return 0;
}

void SendLobby() {
  Message lobby = From(MessageType::lobby);
  // Entry 0 stays 0.
  for (int p = 1; p <= peerCapacity; ++p) lobby.side[p] = together.side[p];
  Broadcast(lobby);
}

// Refuses a client with a reason it is told, and lets it go once that has left.
void Refuse(Link& link, const std::string& reason) {
  Message stop = From(MessageType::stop);
  stop.text = reason;
  Queue(link, stop);
  // DropLinks closes the link only once the stop has left both the queue and the socket, so the
  // client is told why.
  link.closing = true;
  Say("[Cantovar] refused a peer: " + reason);
}

void Welcome(Link& link) {
  // A hello from a link already welcomed is ignored.
  if (link.peer != 0) return;
  if (together.stage != Stage::lobby) return Refuse(link, "The game has already started");
  int side = FreeSide(), peer = FreePeer();
  if (side == 0 || peer == 0)
    return Refuse(link, "The game is full: all " + Text(world.playerCount) + " sides are taken");
  link.peer = peer;
  // From now on this link's reader takes messages only for the peer it was given.
  link.reader.speaksFor = 1u << peer;
  together.side[peer] = side;
  Message welcome = From(MessageType::welcome);
  welcome.subject = peer;
  welcome.seed = together.seed;
  welcome.size = static_cast<uint32_t>(together.levelText.size());
  welcome.value = together.fingerprint;
  welcome.text = together.rules;
  Queue(link, welcome);
  // The level goes in parts that carry their offsets: 7000 bytes go as 3000 at 0, 3000 at 3000 and
  // 1000 at 6000.
  for (size_t at = 0; at < together.levelText.size(); at += levelPartSize) {
    Message part = From(MessageType::levelPart);
    part.size = static_cast<uint32_t>(at);
    part.text = together.levelText.substr(at, levelPartSize);
    Queue(link, part);
  }
  Say("[Cantovar] peer " + Text(peer) + " joined, side " + Text(side));
  // Everyone, the new client too, learns who holds which side.
  SendLobby();
}

// --- Play.

void KeepOrder(const Order& order) {
  // Whole-program tests measure how many steps later it takes effect.
  Say("[Cantovar] order given at step " + std::to_string(together.lockstep.tick));
  // The player's orders are kept for the lockstep rather than applied at once.
  together.lockstep.given.push_back(order);
}

// Every computer starts from the same world: the rules' rooms as at program start, the host's
// rules and seed, the level read from the same bytes.
void StartWorld() {
  // The level goes through a file of this peer's own, so the world is read from the very bytes the
  // host sent.
  std::string path = TLUserDataFile("together-peer" + Text(together.me) + ".txt");
  if (std::error_code error = WriteTextFile(path, together.levelText)) return Stop("cannot write " + path + ": " + error.message());
  // The rules and the seed are set before the level is read and built.
  ResetRules();
  ApplyRules(together.rules);
  SeedRandom(together.seed);
  StartPlay();
  if (ReplaceWorld(path, MissingFile::changesNothing) == LevelRead::nothing) return Stop("cannot read the level " + path);
  BuildWorld();
  world.together = true;
  // Every side starts with the computer; a side some peer takes goes back to its player, and the
  // peer's bit goes into `present`: peers 1 and 2 give 0b110.
  for (int s = 1; s <= world.playerCount; ++s) world.player[s].computer = true;
  together.lockstep.present = 0;
  for (int p = 1; p <= peerCapacity; ++p) {
    if (together.side[p] == 0) continue;
    world.player[together.side[p]].computer = false;
    together.lockstep.present |= 1u << p;
  }
  world.currentPlayer = together.side[together.me];
  UpdatePlayingAsText();
  SetOrderSink(KeepOrder);
  together.stage = Stage::playing;
  Say("[Cantovar] together: playing side " + Text(world.currentPlayer) + " as peer " + Text(together.me));
}

// The computer plays a side whose peer has gone, from the step its orders stop at.
void HandOver(int peer) {
  Say("[Cantovar] peer " + Text(peer) + " has gone: the computer plays side " + Text(together.side[peer]) +
      " from step " + std::to_string(together.lockstep.tick));
  // Before play no world is running, so only the side and the presence are cleared.
  if (together.stage == Stage::playing) world.player[together.side[peer]].computer = true;
  together.lockstep.present &= ~(1u << peer);
  together.side[peer] = 0;
}

void HandOversDue() {
  for (int p = 1; p <= peerCapacity; ++p)
    if ((together.lockstep.present & (1u << p)) && together.leavesAt[p] == together.lockstep.tick + 1) HandOver(p);
}

void PeerLeaves(int peer, uint32_t at) {
  if (!PeerIn(peer)) return;
  // Before play the side is freed at once.
  if (together.stage != Stage::playing) {
    together.side[peer] = 0;
    return;
  }
  together.leavesAt[peer] = at + 1;
  HandOversDue();
}

// At the host: a client's connection went, or was dropped.
void PeerGone(int peer) {
  if (!PeerIn(peer) || together.stage == Stage::stopped) return;
  // Stamped with the lockstep's `in` for that peer, so clients hand its side over from the same
  // step as the host.
  Message leave = From(MessageType::leave, together.lockstep.in[peer]);
  leave.subject = peer;
  uint32_t at = together.stage == Stage::playing ? together.lockstep.in[peer] : 0;
  PeerLeaves(peer, at);
  // The links of the gone peer were erased by Gone first, so it is not sent this.
  Broadcast(leave);
  // In the lobby the others see the side freed.
  if (together.stage == Stage::lobby) SendLobby();
}

// The host compares each second's checksums once every peer's is in.
void Checked(int peer, uint32_t tick, uint64_t value) {
  // A checksum this far ahead is not kept, so the table cannot grow without bound.
  if (tick > together.lockstep.tick + aheadWindow) {
    Say("[Cantovar] refused a checksum of peer " + Text(peer) + " for step " + std::to_string(tick) + ": too far ahead");
    return;
  }
  auto& sums = together.checksums[tick];
  sums[peer] = value;
  for (int p = 1; p <= peerCapacity; ++p)
    if ((together.lockstep.present & (1u << p)) && !sums.count(p)) return;
  for (const auto& [p, sum] : sums)
    if (sum != sums.begin()->second) {
      Stop("The game went apart at step " + std::to_string(tick) + ": peer " + Text(p) + " differs from peer " +
           Text(sums.begin()->first));
      return;
    }
  // Only a second found alike is erased; a stop leaves its sums.
  together.checksums.erase(tick);
}

void RunStep() {
  // Hand-overs come first, so a gone peer's side is the computer's before this step's orders run.
  HandOversDue();
  for (const Order& order : RunNext(together.lockstep)) {
    // Whole-program tests check that every computer applies the same orders at the same step.
    char line[120];
    std::snprintf(line, sizeof line, "[Cantovar] order at step %u: side %d kind %d %.3f %.3f", order.tick, order.player,
                  static_cast<int>(order.kind), order.x, order.z);
    Journal(line);
    ApplyOrder(order);
  }
  PlayStep();
  uint32_t tick = together.lockstep.tick;
  // A checksum is taken only when the step is a multiple of stepsPerSecond: at 60 steps a second,
  // after steps 60, 120 and so on.
  if (tick % stepsPerSecond != 0) return;
  uint64_t sum = WorldChecksum();
  Journal(ChecksumLine(tick, sum));
  // The host adds its own sum directly instead of sending it.
  if (together.hosting) return Checked(together.me, tick, sum);
  Message checksum = From(MessageType::checksum, tick);
  checksum.value = sum;
  SendOut(checksum);
}

void Ping() {
  // At most one ping per spacing; the unsigned difference stays right across a wrap of the clock.
  if (Now() - together.lastPing < pingSpacing) return;
  together.lastPing = Now();
  Message ping = From(MessageType::ping);
  ping.value = Now();
  SendOut(ping);
}

// The lead covers the way this peer's orders take: from the host, one way to the furthest client;
// from a client, one way to the host, and when other clients play, one way on from the host to
// them, taken to be as long.
void Measured(Link& link, uint64_t sent) {
  // The pong carries back the clock this peer sent, so the difference is the time of one round
  // trip.
  link.trips.push_back(Now() - static_cast<uint32_t>(sent));
  if (link.trips.size() > tripsKept) link.trips.pop_front();
  link.roundTrip = *std::min_element(link.trips.begin(), link.trips.end());
  uint32_t longest = 0;
  // The longest round trip over the links; a client has one link.
  for (const auto& [connection, other] : together.links) longest = std::max(longest, other.roundTrip);
  bool relayed = false;
  // True when some peer other than this one and the host is in, so orders from a client must be
  // relayed on.
  for (int p = 1; p <= peerCapacity; ++p) relayed = relayed || (PeerIn(p) && p != together.me && p != hostPeer);
  // With a longest round trip of 80, the host and a client playing alone with it ask LeadFor for
  // 40; a client whose orders are relayed asks for 80.
  together.lockstep.lead = LeadFor(!together.hosting && relayed ? longest : longest / 2);
}

// --- Messages.

// A ping comes back at once with its clock, for its sender to measure the way.
void AnswerPing(Link& link, const Message& m) {
  Message pong = From(MessageType::pong);
  pong.value = m.value;
  Queue(link, pong);
}

void AtHost(Link& link, const Message& m) {
  // A hello goes to Welcome at any time, which ignores repeats.
  if (m.type == MessageType::hello) return Welcome(link);
  // A link not yet welcomed may send only peer 0 messages, so anything but hello from it ends
  // here.
  if (link.peer == 0) return Say("[Cantovar] refused a message from a peer that has not said hello");
  switch (m.type) {
    case MessageType::orders: {
      if (together.stage != Stage::playing) return;
      // A step left out would hold everyone up: a peer this far ahead goes instead.
      if (m.tick > together.lockstep.tick + aheadWindow) {
        Say("[Cantovar] peer " + Text(link.peer) + " sent orders for step " + std::to_string(m.tick) + ", too far ahead: dropped");
        link.closing = true;
        return;
      }
      std::vector<Order> orders = m.orders;
      // Each order gets the sender's side, so a client cannot order for another side.
      for (Order& order : orders) order.player = together.side[link.peer];
      Arrived(together.lockstep, link.peer, m.tick, orders);
      // The message goes on as it came; each client sets the side again from the peer.
      Broadcast(m, link.peer);
      break;
    }
    case MessageType::checksum: Checked(link.peer, m.tick, m.value); break;
    case MessageType::ping: AnswerPing(link, m); break;
    case MessageType::pong: Measured(link, m.value); break;
    default: Say("[Cantovar] refused a message of type " + Text(static_cast<int>(m.type)) + " from peer " + Text(link.peer)); break;
  }
}

void AtClient(Link& link, const Message& m) {
  switch (m.type) {
    case MessageType::welcome:
      together.me = m.subject;
      together.seed = m.seed;
      together.levelSize = m.size;
      together.fingerprint = m.value;
      together.rules = m.text;
      // The level text starts again, so parts are taken from offset 0.
      together.levelText.clear();
      together.stage = Stage::lobby;
      break;
    case MessageType::levelPart:
      // Parts must come in order, without gaps and within the size announced: with 7000 bytes and
      // 3000 held, a part at 3000 is taken and one at 6000 refused.
      if (m.size != together.levelText.size() || m.size + m.text.size() > together.levelSize)
        return Say("[Cantovar] refused a level part at " + std::to_string(m.size));
      together.levelText += m.text;
      break;
    case MessageType::lobby:
      for (int p = 1; p <= peerCapacity; ++p) together.side[p] = m.side[p];
      break;
    case MessageType::start:
      if (together.stage != Stage::lobby) return;
      // Play starts only with the whole level and a fingerprint of rules, seed and level that
      // matches the host's.
      if (together.levelText.size() != together.levelSize || StartFingerprint() != together.fingerprint)
        return Stop("The host's level, rules or seed did not arrive whole");
      together.lockstep.lead = m.subject;
      StartWorld();
      break;
    case MessageType::orders: {
      // This peer's own orders are already kept, and a peer not in is ignored.
      if (together.stage != Stage::playing || !PeerIn(m.peer) || m.peer == together.me) return;
      std::vector<Order> orders = m.orders;
      for (Order& order : orders) order.player = together.side[m.peer];
      Arrived(together.lockstep, m.peer, m.tick, orders);
      break;
    }
    case MessageType::ping: AnswerPing(link, m); break;
    case MessageType::pong: Measured(link, m.value); break;
    case MessageType::stop: Stop(m.text); break;
    case MessageType::leave:
      // The leaving peer is this one.
      if (m.subject == together.me) return Stop("The host dropped this computer");
      PeerLeaves(m.subject, m.tick);
      break;
    default: Say("[Cantovar] refused a message of type " + Text(static_cast<int>(m.type)) + " from the host"); break;
  }
}

bool Receive(TLNETWORKCONNECTION* connection) {
  // A client's one link is kept under the null connection.
  auto found = together.links.find(together.hosting ? connection : nullptr);
  if (found == together.links.end()) return false;
  Link& link = found->second;
  // Any arriving bytes count as heard, for DropLinks.
  link.lastHeard = Now();
  for (;;) {
    // Reads on until a message is incomplete, so every whole message in the buffer is handled in
    // this call.
    Reading reading = link.reader.Read(connection->GetBuffer(), connection->GetReceivedSize());
    if (reading.outcome == Reading::incomplete) return true;
    if (reading.outcome == Reading::broken) {
      Say(reading.refusal);
      if (!together.hosting) Stop("The host's messages cannot be read");
      return false;
    }
    // The message's bytes are dropped before it is handled, so a refused one is passed over too.
    connection->Consume(reading.used);
    if (reading.outcome == Reading::refused)
      Say(reading.refusal);
    else if (together.hosting)
      AtHost(link, reading.message);
    else
      AtClient(link, reading.message);
  }
}

// --- Connections.

bool Accept(TLNETWORKCONNECTION* connection) {
  Link& link = together.links[connection];
  link.connection = connection;
  // Bit 0: the reader takes only messages for peer 0 until Welcome widens it.
  link.reader.speaksFor = 1;  // peer 0 only, until its hello is answered
  link.lastHeard = Now();
  return true;
}

void Gone(TLNETWORKCONNECTION* connection) {
  // A client gone while still connecting never reached the host.
  if (!together.hosting && together.stage == Stage::connecting)
    return Stop("Cannot join: " + together.socket->GetLastFailure().text);
  if (!together.hosting) return Stop("The host left the game");
  auto found = together.links.find(connection);
  if (found == together.links.end()) return;
  int peer = found->second.peer;
  // The link is erased before PeerGone, so the leave message is not queued to it.
  together.links.erase(found);
  PeerGone(peer);
}

// Lets go the clients that were refused once they have been told, and the silent ones.
void DropLinks() {
  std::vector<TLNETWORKCONNECTION*> closing;
  for (auto& [connection, link] : together.links) {
    // Told: the stop has left both the link's queue and the socket.
    bool told = link.closing && link.outgoing.empty() && connection->GetSendSize() == 0;
    bool silent = Now() - link.lastHeard > silenceLimit;
    if (silent && !link.closing) {
      // A client hears only from the host, so the host's silence stops the game.
      if (!together.hosting) {
        Stop("The host stopped answering");
        continue;
      }
      Say("[Cantovar] peer " + Text(link.peer) + " has been silent for 10 s: dropped");
    }
    // Collected first and closed after the loop over the links.
    if (told || (silent && together.hosting)) closing.push_back(connection);
  }
  // Each goes through Gone at the server's next check.
  for (TLNETWORKCONNECTION* connection : closing) connection->Close();
}

void Exchange() {
  // A client whose game stopped has nobody left to talk to.
  if (!together.socket || (!together.hosting && together.stage == Stage::stopped)) return;
  together.socket->CheckForEvents();
  if (!together.hosting && together.stage == Stage::connecting && together.socket->IsConnected()) {
    Link& link = together.links[nullptr];
    link.lastHeard = Now();
    // Bits 1 to 5: the host relays messages for any peer, but none for peer 0.
    link.reader.speaksFor = 0x3e;
    together.stage = Stage::lobby;
    Queue(link, From(MessageType::hello));
  }
  // A client pings once the host has given it its peer id.
  if (together.me != 0 && (together.stage == Stage::lobby || together.stage == Stage::playing)) Ping();
  DropLinks();
  for (auto& [connection, link] : together.links) Flush(link);
}

bool OpenHost(const TogetherOptions& options) {
  together.hosting = true;
  together.me = hostPeer;
  std::string path = options.level.empty() ? TLFindDataFile("current.txt") : options.level;
  together.levelText = ReadText(path);
  // An empty text counts as unreadable.
  if (together.levelText.empty()) return together.status = "Cannot read the level " + path, false;
  // The lobby shows the level played, and offers its sides.
  if (!options.level.empty()) {
    // Without a level given, the world on show stays as it is.
    ReplaceWorld(path, MissingFile::changesNothing);
    BuildWorld();
  }
  // The host takes the side of the world's current player.
  together.side[hostPeer] = world.currentPlayer;
  together.seed = chance.table[0] ^ static_cast<uint32_t>(std::rand());
  together.rules = RulesText();
  together.fingerprint = StartFingerprint();
  // Accept is set before the socket opens, so no early connection is missed.
  together.socket->OnConnect(Accept);
  TLNETRESULT opened = together.socket->TryOpen(nullptr, options.port);
  if (!opened) return together.status = opened.text, false;
  together.stage = Stage::lobby;
  Say("[Cantovar] hosting on port " + Text(together.socket->GetPort()));
  return true;
}

// This peer's orders for the steps up to its lead; none once the game has stopped.
void SendOrdersAhead() {
  if (together.stage != Stage::playing) return;
  for (const Message& m : OrdersToSend(together.lockstep, together.me, together.side[together.me])) SendOut(m);
}

}  // namespace

bool ReadJoinAddress(const std::string& address, TogetherOptions& options, std::string& error) {
  options.role = TogetherOptions::join;
  // The last colon splits off the port: "box:7000" gives "box" and 7000; with no colon the whole
  // text is the name and the port stays as it was.
  size_t colon = address.rfind(':');
  options.address = address.substr(0, colon);
  if (colon != std::string::npos && !ReadPort(address.substr(colon + 1), options.port, 1))
    return error = "The port after the host's name is not from 1 to 65535", false;
  if (options.address.empty()) return error = "The host's name or address is missing", false;
  return true;
}

bool ReadTogetherOptions(int argc, char** argv, TogetherOptions& options, std::string& error) {
  for (int i = 1; i < argc; ++i) {
    std::string option = argv[i];
    // A value follows only when the next argument does not begin with '-', so "--host" alone keeps
    // the port it had.
    bool valueFollows = i + 1 < argc && argv[i + 1][0] != '-';
    if (option == "--host") {
      options.role = TogetherOptions::host;
      // Port 0 lets the system choose a free one, which the debug output tells.
      if (valueFollows && !ReadPort(argv[++i], options.port, 0)) return error = "--host takes a port from 0 to 65535", false;
    } else if (option == "--join") {
      if (!valueFollows) return error = "--join needs HOST[:PORT]", false;
      std::string address = argv[++i];
      if (!ReadJoinAddress(address, options, error)) return error = "--join " + address + ": " + error, false;
    } else if (option == "--level") {
      // The next argument is taken as the file whatever it begins with.
      if (i + 1 >= argc) return error = "--level needs a file", false;
      options.level = argv[++i];
    }
  }
  return true;
}

bool OpenTogether(const TogetherOptions& options) {
  // Everything from an earlier game together is cleared first.
  together = {};
  // The socket serves when hosting.
  together.socket.reset(TLNETWORK::CreateNetInterface(TLNETWORK::TCP, options.role == TogetherOptions::host));
  together.socket->OnReceive(Receive);
  together.socket->OnDisconnect(Gone);
  together.socket->SetDebugName("Cantovar together");
  if (options.role == TogetherOptions::host) return OpenHost(options);
  TLNETRESULT opened = together.socket->TryOpen(options.address.c_str(), options.port);
  if (!opened) return together.status = opened.text, false;
  together.stage = Stage::connecting;
  Say("[Cantovar] joining " + options.address + ":" + Text(options.port));
  return true;
}

bool InLobby() {
  // A stop before play stays on the lobby screen, with its reason.
  return together.stage == Stage::connecting || together.stage == Stage::lobby ||
         (together.stage == Stage::stopped && !world.together);
}

// A stop during play stays on the play screen.
bool PlayingTogether() { return together.stage == Stage::playing || (together.stage == Stage::stopped && world.together); }

void LobbyFrame(int key) {
  Exchange();
  if (key == keyEnter && together.hosting && together.stage == Stage::lobby) {
    // The start carries the host's lead and is flushed at once, so clients start as near the
    // host's start as the link allows.
    Message start = From(MessageType::start);
    start.subject = together.lockstep.lead;
    Broadcast(start);
    StartWorld();
    for (auto& [connection, link] : together.links) Flush(link);
  }
}

void TogetherPlay(double seconds) {
  Exchange();
  SendOrdersAhead();
  if (together.stage != Stage::playing) return;
  // Time builds up steps to run; a step runs only while playing, with hand-overs done before
  // CanRun is asked, when the lockstep can run it and time is there for it.
  steps.tick.Add(seconds);
  while (together.stage == Stage::playing && (HandOversDue(), CanRun(together.lockstep)) && steps.tick.Take()) {
    RunStep();
    // Orders for the steps the lead now reaches go out after each step.
    SendOrdersAhead();
  }
  for (auto& [connection, link] : together.links) Flush(link);
}

std::vector<std::string> LobbyLines() {
  if (together.stage == Stage::connecting) return {"Joining the game..."};
  if (together.stage == Stage::stopped) return {together.status, "Escape quits"};
  std::vector<std::string> lines = {together.hosting ? "Hosting on port " + Text(together.socket->GetPort()) : "In the lobby"};
  for (int p = 1; p <= peerCapacity; ++p)
    if (together.side[p] != 0)
      lines.push_back("Peer " + Text(p) + (p == together.me ? " (you)" : "") + ": side " + Text(together.side[p]) + ", the " +
                      className[world.player[together.side[p]].id]);
  lines.push_back("The computer plays the sides no one takes");
  lines.push_back(together.hosting ? "Press Enter to start" : "Waiting for the host to start");
  return lines;
}
