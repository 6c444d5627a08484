// SPDX-FileCopyrightText: 2026 The Tessaloom and Cantovar authors
// SPDX-License-Identifier: Zlib
// Load: many TLNetwork clients each stream a mebibyte in random chunks to one TLNetwork TCP
// server on 127.0.0.1; every byte must arrive, in order, and every socket must be closed after.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <random>

#include "tests/network/NetTestSupport.h"
#include "tests/support/TestSupport.h"

namespace {

constexpr int clientCount = 200;
constexpr size_t streamSize = 1 << 20;
constexpr size_t headerSize = 2;  // the client's number, low byte first

// What the server knows of one client stream, kept as the connection's user data.
struct StreamState {
  int id;
  size_t received;  // bytes after the header
  bool inOrder;
  unsigned char header[headerSize];
  size_t headerReceived;
};

struct Outcome {
  size_t received = 0;
  bool inOrder = false;
  bool closed = false;
};

Outcome outcomes[clientCount];
int misnumbered = 0;

bool AcceptStream(TLNETWORKCONNECTION* connection) {
  auto* state = static_cast<StreamState*>(std::calloc(1, sizeof(StreamState)));
  state->inOrder = true;
  connection->SetUserData(state);
  return true;
}

bool CheckStream(TLNETWORKCONNECTION* connection) {
  auto* state = static_cast<StreamState*>(connection->GetUserData());
  const char* bytes = connection->GetBuffer();
  int size = connection->GetBufferSize();
  int at = 0;
  while (state->headerReceived < headerSize && at < size)
    state->header[state->headerReceived++] = static_cast<unsigned char>(bytes[at++]);
  state->id = state->header[0] | (state->header[1] << 8);
  if (at < size) {
    std::string expected = Pattern(size - at, state->id, state->received);
    if (expected.compare(0, expected.size(), bytes + at, size - at) != 0) state->inOrder = false;
    state->received += size - at;
  }
  connection->Clear(static_cast<int16_t>(size));
  if (state->headerReceived == headerSize && state->id < clientCount)
    outcomes[state->id] = {state->received, state->inOrder, false};
  return true;
}

void EndStream(TLNETWORKCONNECTION* connection) {
  auto* state = static_cast<StreamState*>(connection->GetUserData());
  if (state->id >= clientCount) {
    ++misnumbered;
    return;
  }
  outcomes[state->id].closed = true;
}

// One client's side: its socket and how far its stream has been handed to it.
struct Streamer {
  NetPointer socket;
  size_t handed = 0;  // header included
  bool finished = false;

  std::string Bytes(int id, size_t from, size_t count) const {
    std::string bytes;
    for (; from < headerSize && count > 0; ++from, --count)
      bytes += static_cast<char>(from == 0 ? id & 0xFF : id >> 8);
    return bytes + Pattern(count, id, from - headerSize);
  }
};

}  // namespace

TEST(Load, TwoHundredClientsStreamAMebibyteEachInOrder) {
  ReportRecorder recorder;
  int descriptors = OpenDescriptors();
  uint16_t port = FreeTcpPort();
  NetPointer server = MakeNet(TLNETWORK::TCP, true);
  server->SetConnectCallback(AcceptStream);
  server->SetReceiveCallback(CheckStream);
  server->SetDisconnectCallback(EndStream);
  ASSERT_TRUE(server->Open(nullptr, port));

  std::vector<Streamer> clients(clientCount);
  for (Streamer& client : clients) {
    client.socket = MakeNet(TLNETWORK::TCP, false);
    ASSERT_TRUE(client.socket->Open("127.0.0.1", port));
  }

  std::mt19937 random(20240613);
  std::uniform_int_distribution<size_t> chunkSize(1, 10239);
  const size_t total = headerSize + streamSize;
  auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(240);
  int finished = 0;
  while (finished < clientCount && std::chrono::steady_clock::now() < deadline) {
    for (int id = 0; id < clientCount; ++id) {
      Streamer& client = clients[id];
      if (client.finished) continue;
      client.socket->CheckForEvents();
      if (client.handed < total) {
        size_t count = std::min(chunkSize(random), total - client.handed);
        std::string bytes = client.Bytes(id, client.handed, count);
        // False means the chunk did not fit: it is offered again on the next round.
        if (client.socket->Send(bytes.data(), static_cast<int32_t>(count))) client.handed += count;
      } else if (outcomes[id].received == streamSize) {
        client.socket.reset();
        client.finished = true;
        ++finished;
      }
    }
    server->CheckForEvents();
  }
  ASSERT_EQ(finished, clientCount) << "not every stream arrived in time";
  ASSERT_TRUE(PollUntil([&] { return server->GetNumberOfClient() == 0; }, {server.get()}, 10000));

  for (int id = 0; id < clientCount; ++id) {
    EXPECT_EQ(outcomes[id].received, streamSize) << id;
    EXPECT_TRUE(outcomes[id].inOrder) << id;
    EXPECT_TRUE(outcomes[id].closed) << id;
  }
  EXPECT_EQ(misnumbered, 0);
  EXPECT_TRUE(recorder.reports.empty()) << Messages(recorder)[0];
  server.reset();
  EXPECT_EQ(OpenDescriptors(), descriptors);
}
