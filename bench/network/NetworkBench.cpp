// SPDX-FileCopyrightText: 2026 The Tessaloom and Cantovar authors
// SPDX-License-Identifier: Zlib
// Socket throughput on 127.0.0.1: TLNetwork beside plain blocking POSIX sockets in the same run.
//   TcpEcho/<bytes>: one TCP connection, a chunk sent and echoed back per iteration.
//   UdpDatagrams/<bytes>: a batch of 64 datagrams sent and received per iteration.
#include <arpa/inet.h>
#include <benchmark/benchmark.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <string>

#include "engine/network/TLNetwork.h"
#include "tests/support/Loopback.h"
#include "engine/report/TLReport.h"

namespace {

// Datagrams sent and then received in each iteration of both UDP benchmarks, so items processed is
// iterations times 64.
constexpr int batch = 64;

// Plain sockets.

int BoundSocket(int type) {
  // Binding to port 0 on the loopback address lets the system pick a free port, which PortOf reads
  // back from the socket.
  int descriptor = socket(AF_INET, type, 0);
  sockaddr_in address = Loopback(0);
  bind(descriptor, AsSockaddr(&address), sizeof address);
  return descriptor;
}

// Learns a free port by binding a probe socket and closing it again, so that a TLNetwork interface
// can open that port itself.
uint16_t FreePort(int type) {
  int probe = BoundSocket(type);
  uint16_t port = PortOf(probe);
  close(probe);
  return port;
}

// Turns off Nagle's algorithm, so that each echoed chunk goes out at once instead of waiting to be
// joined with later writes.
void NoDelay(int descriptor) {
  int on = 1;
  setsockopt(descriptor, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
}

// Loops because write may take fewer bytes than asked; gives false when a write reports an error
// or takes nothing.
bool WriteAll(int descriptor, const char* bytes, size_t count) {
  while (count > 0) {
    ssize_t done = write(descriptor, bytes, count);
    if (done <= 0) return false;
    bytes += done;
    count -= done;
  }
  return true;
}

// Loops because read may return fewer bytes than asked; gives false on an error or when the peer
// has closed (0 bytes).
bool ReadAll(int descriptor, char* bytes, size_t count) {
  while (count > 0) {
    ssize_t done = read(descriptor, bytes, count);
    if (done <= 0) return false;
    bytes += done;
    count -= done;
  }
  return true;
}

// A listener with a backlog of one, a client connected to it and the accepted server end; each
// iteration the client writes the chunk, the server reads it and writes it back, and the client
// reads it, with any failing step ending the run.
void PlainTcpEcho(benchmark::State& state) {
  size_t size = state.range(0);
  int listener = BoundSocket(SOCK_STREAM);
  listen(listener, 1);
  int client = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address = Loopback(PortOf(listener));
  connect(client, AsSockaddr(&address), sizeof address);
  int server = accept(listener, nullptr, nullptr);
  NoDelay(client);
  NoDelay(server);
  std::string out(size, 'x'), in(size, '\0');
  for (auto _ : state) {
    if (!WriteAll(client, out.data(), size) || !ReadAll(server, in.data(), size) ||
        !WriteAll(server, in.data(), size) || !ReadAll(client, in.data(), size)) {
      state.SkipWithError("plain echo failed");
      break;
    }
  }
  // Bytes of one direction only: each iteration counts the chunk once, though it crosses the
  // connection twice.
  state.SetBytesProcessed(state.iterations() * size);
  close(server);
  close(client);
  close(listener);
}

void PlainUdpDatagrams(benchmark::State& state) {
  size_t size = state.range(0);
  int receiver = BoundSocket(SOCK_DGRAM);
  int sender = socket(AF_INET, SOCK_DGRAM, 0);
  sockaddr_in address = Loopback(PortOf(receiver));
  // The 65536-byte receive buffer is larger than any UDP datagram, so recv never cuts one short;
  // each recv takes one datagram.
  std::string datagram(size, 'x'), in(65536, '\0');
  for (auto _ : state) {
    for (int i = 0; i < batch; ++i)
      sendto(sender, datagram.data(), size, 0, AsSockaddr(&address), sizeof address);
    for (int i = 0; i < batch; ++i) recv(receiver, in.data(), in.size(), 0);
  }
  state.SetItemsProcessed(state.iterations() * batch);
  close(sender);
  close(receiver);
}

// TLNetwork.

TLNETWORK* echoServer = nullptr;
// Globals because the callbacks are plain functions taking only a connection; the timed loops
// reset and then poll these counts.
size_t echoedBack = 0;
int datagramsSeen = 0;

// Returns true for every connection the server sees.
bool Keep(TLNETWORKCONNECTION*) { return true; }

// Sends back what the buffer holds in pieces of at most 10239 bytes, which fits the int16_t count,
// clearing each piece once SendTo takes it; when SendTo refuses, the rest stays buffered for a
// later event.
bool Echo(TLNETWORKCONNECTION* connection) {
  while (connection->GetBufferSize() > 0) {
    int16_t count = std::min<int16_t>(connection->GetBufferSize(), 10239);
    if (!echoServer->SendTo(connection, connection->GetBuffer(), count)) break;
    connection->Clear(count);
  }
  return true;
}

// Counts the echoed bytes that reached the client and clears them from its buffer.
bool CountBack(TLNETWORKCONNECTION* connection) {
  echoedBack += connection->GetBufferSize();
  connection->Clear(connection->GetBufferSize());
  return true;
}

bool CountDatagram(TLNETWORKCONNECTION*) {
  ++datagramsSeen;
  return true;
}

void TLNetworkTcpEcho(benchmark::State& state) {
  size_t size = state.range(0);
  uint16_t port = FreePort(SOCK_STREAM);
  TLNETWORK* server = TLNETWORK::CreateNetInterface(TLNETWORK::TCP, true);
  TLNETWORK* client = TLNETWORK::CreateNetInterface(TLNETWORK::TCP, false);
  // Set before any event is handled, since Echo replies through it.
  echoServer = server;
  server->SetConnectCallback(Keep);
  server->SetReceiveCallback(Echo);
  client->SetReceiveCallback(CountBack);
  server->Open(nullptr, port);
  client->Open("127.0.0.1", port);
  // Pumps both interfaces until the server holds a client and the client reports itself connected,
  // so the timed loop starts on an open connection.
  while (server->GetNumberOfClient() == 0 || !client->IsConnected()) {
    server->CheckForEvents();
    client->CheckForEvents();
  }
  std::string out(size, 'x');
  for (auto _ : state) {
    echoedBack = 0;
    size_t handed = 0;
    // Hands the chunk over in pieces of at most 10239 bytes, advancing only by what Send accepted,
    // and pumps both sides until every byte is echoed; 65536 bytes go as six pieces of 10239 and
    // one of 4102.
    while (echoedBack < size) {
      if (handed < size) {
        int32_t count = static_cast<int32_t>(std::min<size_t>(size - handed, 10239));
        if (client->Send(out.data() + handed, count)) handed += count;
      }
      server->CheckForEvents();
      client->CheckForEvents();
    }
  }
  state.SetBytesProcessed(state.iterations() * size);
  delete client;
  delete server;
}

void TLNetworkUdpDatagrams(benchmark::State& state) {
  // A UDP server warns when it closes (an unconnected socket cannot be shut down): expected here.
  TLREPORT::IgnoreAllGreen = true;
  size_t size = state.range(0);
  uint16_t port = FreePort(SOCK_DGRAM);
  TLNETWORK* server = TLNETWORK::CreateNetInterface(TLNETWORK::UDP, true);
  TLNETWORK* client = TLNETWORK::CreateNetInterface(TLNETWORK::UDP, false);
  server->SetReceiveCallback(CountDatagram);
  server->Open(nullptr, port);
  client->Open("127.0.0.1", port);
  std::string datagram(size, 'x');
  for (auto _ : state) {
    // Sends the whole batch, then handles server events until its callback has counted all 64
    // datagrams.
    datagramsSeen = 0;
    for (int i = 0; i < batch; ++i) client->Send(datagram.data(), static_cast<int32_t>(size));
    while (datagramsSeen < batch) server->CheckForEvents();
  }
  state.SetItemsProcessed(state.iterations() * batch);
  delete client;
  delete server;
}

}  // namespace

// The names put the plain and TLNetwork runs of each test side by side; the argument is the chunk
// or datagram size in bytes.
BENCHMARK(PlainTcpEcho)->Name("TcpEcho/Plain")->Arg(1024)->Arg(8192)->Arg(65536);
BENCHMARK(TLNetworkTcpEcho)->Name("TcpEcho/TLNetwork")->Arg(1024)->Arg(8192)->Arg(65536);
BENCHMARK(PlainUdpDatagrams)->Name("UdpDatagrams/Plain")->Arg(64)->Arg(1024);
BENCHMARK(TLNetworkUdpDatagrams)->Name("UdpDatagrams/TLNetwork")->Arg(64)->Arg(1024);

BENCHMARK_MAIN();
