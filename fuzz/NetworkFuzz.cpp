// SPDX-FileCopyrightText: 2026 The Tessaloom and Cantovar authors
// SPDX-License-Identifier: Zlib
// TLNetwork against peers that send what the input says: each input is a script of steps (one
// byte each, some followed by a length byte) over a TCP server with up to three plain clients, a
// TCP client with a plain server, and a UDP server with a plain sender. Beyond the sanitizers'
// checks it stops when bytes reach a callback out of order, changed or twice, when a datagram is
// not seen alone, or when a connection whose peer has gone is never let go.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <deque>
#include <map>
#include <string>
#include <vector>

#include "engine/network/TLNetwork.h"
#include "tests/support/Loopback.h"
#include "fuzz/FuzzSupport.h"

namespace {

void Require(bool condition) {
  if (!condition) __builtin_trap();
}

// A plain socket bound to a free loopback port.
int Bound(int type) {
  int descriptor = socket(AF_INET, type | SOCK_NONBLOCK, 0);
  sockaddr_in address = Loopback(0);
  bind(descriptor, AsSockaddr(&address), sizeof address);
  return descriptor;
}

uint16_t FreePort(int type) {
  int probe = Bound(type);
  uint16_t port = PortOf(probe);
  close(probe);
  return port;
}

// Closes with a reset, which leaves nothing waiting in the system afterwards.
void Reset(int descriptor) {
  linger abort = {1, 0};
  setsockopt(descriptor, SOL_SOCKET, SO_LINGER, &abort, sizeof abort);
  close(descriptor);
}

std::string Bytes(size_t count, size_t offset) {
  std::string bytes(count, '\0');
  for (size_t i = 0; i < count; ++i) bytes[i] = static_cast<char>((offset + i) * 131 / 7);
  return bytes;
}

// A stream's two ends as the test sees them: what was sent, and what came out the other side.
struct Stream {
  std::string sent, consumed;
  bool gone = false;  // the connection was let go
  // What arrived so far must be the start of what was sent.
  void Arrived(const char* bytes, size_t count) const {
    Require(consumed.size() + count <= sent.size());
    Require(sent.compare(consumed.size(), count, bytes, count) == 0);
  }
};

TLNETWORK* tcpServer = nullptr;
TLNETWORK* udpServer = nullptr;
uint16_t tcpPort = 0, udpPort = 0;
int clientListener = -1, udpPeer = -1;

int policy = 1;  // what the server's callback does: 0 keeps all, 1 takes all, 2 half, 3 drops, 4 takes all once full
std::vector<int> peers;      // plain clients of the TCP server, in the order they connected
std::vector<Stream> streams;  // from each peer to the server, in the order it accepted them
std::map<TLNETWORKCONNECTION*, size_t> live;  // the server's connections not yet let go
std::deque<std::string> datagrams;             // sent to the UDP server, not yet seen

TLNETWORKCONNECTION* ConnectionOf(size_t peer) {
  for (const auto& [connection, index] : live)
    if (index == peer) return connection;
  return nullptr;
}

bool Accept(TLNETWORKCONNECTION* connection) {
  live[connection] = streams.size();
  streams.emplace_back();
  return true;
}

bool Receive(TLNETWORKCONNECTION* connection) {
  Stream& stream = streams[live.at(connection)];
  int16_t size = connection->GetBufferSize();
  Require(size >= 0 && size <= connection->GetBufferMaxSize());
  stream.Arrived(connection->GetBuffer(), size);
  int16_t take = policy == 1 || (policy == 4 && size == connection->GetBufferMaxSize()) ? size
                 : policy == 2                                                          ? size / 2
                                                                                        : 0;
  stream.consumed.append(connection->GetBuffer(), take);
  Require(connection->Clear(take));
  return policy != 3;
}

void Disconnect(TLNETWORKCONNECTION* connection) {
  streams[live.at(connection)].gone = true;
  live.erase(connection);
}

bool ReceiveDatagram(TLNETWORKCONNECTION* connection) {
  Require(!datagrams.empty());
  std::string datagram = datagrams.front();
  datagrams.pop_front();
  size_t seen = std::min<size_t>(datagram.size(), connection->GetBufferMaxSize());
  Require(static_cast<size_t>(connection->GetBufferSize()) == seen);
  Require(datagram.compare(0, seen, connection->GetBuffer(), seen) == 0);
  return true;
}

// The client side: what its receive callback saw, against what its plain server sent.
Stream clientStream;

bool ClientReceive(TLNETWORKCONNECTION* connection) {
  clientStream.Arrived(connection->GetBuffer(), connection->GetBufferSize());
  clientStream.consumed.append(connection->GetBuffer(), connection->GetBufferSize());
  connection->Clear(connection->GetBufferSize());
  return true;
}

// Reads what waits on a plain socket into the stream's far end, checking it on the way.
void Drain(int descriptor, Stream& stream) {
  char buffer[65536];
  for (;;) {
    ssize_t got = recv(descriptor, buffer, sizeof buffer, MSG_DONTWAIT);
    if (got <= 0) return;
    stream.Arrived(buffer, static_cast<size_t>(got));
    stream.consumed.append(buffer, static_cast<size_t>(got));
  }
}

void SendFrom(int descriptor, Stream& stream, size_t count) {
  std::string bytes = Bytes(count, stream.sent.size());
  ssize_t sent = send(descriptor, bytes.data(), bytes.size(), MSG_DONTWAIT | MSG_NOSIGNAL);
  if (sent > 0) stream.sent.append(bytes, 0, static_cast<size_t>(sent));
}

// Reads the input byte by byte; 0 past its end.
struct Script {
  const uint8_t* data;
  size_t size, at = 0;
  uint8_t Next() { return at < size ? data[at++] : 0; }
};

// A TLNetwork TCP client with the plain server it reached.
struct Client {
  TLNETWORK* socket = TLNETWORK::CreateNetInterface(TLNETWORK::TCP, false);
  int server = -1;
  Stream toServer;  // what the client sends

  Client() {
    clientStream = Stream();
    socket->SetReceiveCallback(ClientReceive);
    socket->Open("127.0.0.1", PortOf(clientListener));
    pollfd waiting{clientListener, POLLIN, 0};
    if (poll(&waiting, 1, 1000) == 1) server = accept4(clientListener, nullptr, nullptr, SOCK_NONBLOCK);
  }
  // The plain end resets first, so that neither end is left waiting in the system.
  ~Client() {
    if (server >= 0) Reset(server);
    delete socket;
  }
};

void Step(uint8_t step, Script& script, Client& client) {
  size_t length = size_t{script.Next()} * 100;
  size_t which = script.Next() % 3;
  switch (step % 10) {
    case 0:
      if (peers.size() < 3) {
        int peer = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address = Loopback(tcpPort);
        connect(peer, AsSockaddr(&address), sizeof address);
        peers.push_back(peer);
        // Accepted at once, so that the server's streams follow the peers' order.
        auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(1);
        while (streams.size() < peers.size()) {
          Require(std::chrono::steady_clock::now() < deadline);
          tcpServer->CheckForEvents();
        }
      }
      break;
    case 1:
      if (which < peers.size()) SendFrom(peers[which], streams[which], length);
      break;
    case 2:  // the peer stops sending, or goes at once
      if (which < peers.size()) {
        if (length % 200) {
          Reset(peers[which]);
          peers[which] = socket(AF_INET, SOCK_STREAM, 0);  // a stand-in that sends nothing
        } else {
          shutdown(peers[which], SHUT_WR);
        }
      }
      break;
    case 3:
      for (size_t i = 0; i <= which; ++i) tcpServer->CheckForEvents();
      break;
    case 4:
      policy = static_cast<int>(which) + (length % 200 ? 0 : 3);
      break;
    case 5:
      if (TLNETWORKCONNECTION* connection = ConnectionOf(which))
        tcpServer->SendTo(connection, Bytes(length, 0).data(), static_cast<int32_t>(length));
      break;
    case 6: {
      // Up to 10239 bytes a send is taken whole or not at all.
      std::string bytes = Bytes(std::min<size_t>(length, 10239), client.toServer.sent.size());
      if (client.socket->Send(bytes.data(), static_cast<int32_t>(bytes.size()))) client.toServer.sent += bytes;
      client.socket->CheckForEvents();
      if (client.server >= 0) Drain(client.server, client.toServer);
      break;
    }
    case 7:
      if (client.server >= 0) SendFrom(client.server, clientStream, length);
      client.socket->CheckForEvents();
      break;
    case 8: {
      std::string datagram = Bytes(length, which);
      sockaddr_in address = Loopback(udpPort);
      // An empty datagram reaches no callback.
      if (!datagram.empty() &&
          sendto(udpPeer, datagram.data(), datagram.size(), 0, AsSockaddr(&address), sizeof address) >= 0)
        datagrams.push_back(datagram);
      udpServer->CheckForEvents();
      break;
    }
    case 9:
      udpServer->CheckForEvents();
      break;
  }
}

// Every peer goes; the server must let every connection go, whatever its callback does.
void EndPeers() {
  for (int peer : peers) Reset(peer);
  peers.clear();
  policy = 0;  // even a callback that never consumes
  auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  while (!live.empty()) {
    Require(std::chrono::steady_clock::now() < deadline);
    tcpServer->CheckForEvents();
  }
  Require(tcpServer->GetNumberOfClient() == 0);
  for (const Stream& stream : streams) Require(stream.gone);
  streams.clear();
  while (!datagrams.empty()) {
    Require(std::chrono::steady_clock::now() < deadline);
    udpServer->CheckForEvents();
  }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  IgnoreReports();
  tcpServer = TLNETWORK::CreateNetInterface(TLNETWORK::TCP, true);
  tcpServer->SetConnectCallback(Accept);
  tcpServer->SetReceiveCallback(Receive);
  tcpServer->SetDisconnectCallback(Disconnect);
  tcpPort = FreePort(SOCK_STREAM);
  udpServer = TLNETWORK::CreateNetInterface(TLNETWORK::UDP, true);
  udpServer->SetReceiveCallback(ReceiveDatagram);
  udpPort = FreePort(SOCK_DGRAM);
  if (!tcpServer->Open(nullptr, tcpPort) || !udpServer->Open(nullptr, udpPort)) __builtin_trap();
  clientListener = Bound(SOCK_STREAM);
  listen(clientListener, 4);
  udpPeer = Bound(SOCK_DGRAM);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Script script{data, size};
  {
    Client client;
    while (script.at < script.size) Step(script.Next(), script, client);
    if (client.server >= 0) Drain(client.server, client.toServer);
  }
  EndPeers();
  return 0;
}
