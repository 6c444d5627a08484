// SPDX-FileCopyrightText: 2026 The Tessaloom and Cantovar authors
// SPDX-License-Identifier: Zlib
// Connections and the socket base: buffers, user data, the socket-layer start-up count, the
// socket error reports and SetBroadcast.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdlib>
#include <regex>

#include "tests/network/NetTestSupport.h"
#include "tests/support/TestSupport.h"

namespace {

// A TCP client whose connection cannot be completed yet: the listener's queue is full, so the
// client's handshake waits for a retransmission (about a second) until Release empties it.
struct StalledClient {
  // Member order builds the listener, then first and second, which fill its one-place queue before
  // the client opens here.
  StalledClient() {
    client->SetReceiveCallback([](TLNETWORKCONNECTION*) { return true; });
    EXPECT_TRUE(client->Open("127.0.0.1", listener.Port()));
    // Twenty polls give the client chances to finish its handshake; it must still be unconnected
    // for the tests that follow.
    PollTimes(20, {client.get()});
    EXPECT_FALSE(client->IsConnected()) << "the listener's full queue should hold the client back";
  }

  // Accepts the queued connections, then the client's, which the system completes without the
  // client being polled: returns the client's connection, server side.
  PlainSocket Release() {
    // The first two accepts take the plain connections queued ahead of the client.
    listener.Accept();
    listener.Accept();
    return listener.Accept();
  }

  // A backlog of 1 on any free port; first and second must be declared after it and before client.
  PlainSocket listener = PlainSocket::Listen(0, 1);
  PlainSocket first = PlainSocket::Connect(listener.Port());
  PlainSocket second = PlainSocket::Connect(listener.Port());
  NetPointer client = MakeNet(TLNETWORK::TCP, false);
};

}  // namespace

TEST(Connection, ClearDropsFromTheFrontWithinTheBufferOnly) {
  ReportRecorder recorder;
  CallbackLog log;
  // With clear off, received bytes stay in the connection's buffer, so Clear is tested on
  // "abcdef".
  log.clear = false;
  uint16_t port = FreeUdpPort();
  NetPointer server = MakeNet(TLNETWORK::UDP, true);
  log.Attach(server.get());
  ASSERT_TRUE(server->Open(nullptr, port));
  PlainSocket sender = PlainSocket::Udp();
  sender.SendTo("abcdef", port);
  ASSERT_TRUE(PollUntil([&] { return !log.received.empty(); }, {server.get()}));
  TLNETWORKCONNECTION* connection = log.receivedOn[0];

  // Clear drops n bytes from the front: 2 leaves "cdef"; 5 is more than the 4 left and -1 is
  // negative, so both fail and leave the buffer as it was; 4 empties it, 0 always succeeds and 1
  // on empty fails.
  struct Case {
    int16_t n;
    bool result;
    std::string left;
  } cases[] = {{0, true, "abcdef"}, {2, true, "cdef"}, {5, false, "cdef"}, {-1, false, "cdef"},
               {4, true, ""},       {0, true, ""},     {1, false, ""}};
  for (const Case& c : cases) {
    EXPECT_EQ(connection->Clear(c.n), c.result) << c.n;
    EXPECT_EQ(std::string(connection->GetBuffer(), connection->GetBufferSize()), c.left) << c.n;
  }
  // The UDP connection reports a 10240-byte maximum and nothing waiting to be sent.
  EXPECT_EQ(connection->GetBufferMaxSize(), 10240);
  EXPECT_EQ(connection->GetBufferSendSize(), 0);
  // Each of the three failing calls reports once with level 1.
  ASSERT_EQ(recorder.reports.size(), 3u);
  for (const auto& report : recorder.reports) {
    EXPECT_EQ(report.message, "Clear too much the buffer");
    EXPECT_EQ(report.condition, "true");
    EXPECT_EQ(report.level, 1);
  }
}

TEST(Connection, SendBufferKeepsAtMost10239Bytes) {
  ReportRecorder recorder;
  StalledClient stalled;
  // 10240 bytes exceed the 10239 a connection holds, so the send fails and reports.
  EXPECT_FALSE(stalled.client->Send(std::string(10240, 'a').data(), 10240));
  ASSERT_EQ(recorder.reports.size(), 1u);  // it never fits
  EXPECT_EQ(recorder.reports[0].message, "[TLNetwork] Send refused: 10240 bytes, more than the 10239 a connection can hold");
  recorder.reports.clear();
  // 10239 bytes fill the buffer exactly while the client is still connecting, so the one-byte
  // SendText after it fails; a zero-length send succeeds and a negative one fails, and none of
  // these three adds a report.
  EXPECT_TRUE(stalled.client->Send(std::string(10239, 'b').data(), 10239));
  EXPECT_FALSE(stalled.client->SendText("c"));
  EXPECT_TRUE(stalled.client->Send("d", 0));
  EXPECT_FALSE(stalled.client->Send("e", -1));

  // After Release the client still needs polls to see its connection and send.
  PlainSocket peer = stalled.Release();
  ASSERT_GE(peer.Descriptor(), 0);
  ASSERT_TRUE(PollUntil([&] { return stalled.client->IsConnected(); }, {stalled.client.get()}));
  PollTimes(2, {stalled.client.get()});
  stalled.client.reset();  // closing sends what is left and ends the stream
  // Only the 10239 b bytes arrive before the end of the stream, so nothing from the refused sends
  // was kept.
  EXPECT_EQ(peer.ReceiveExactly(20000), std::string(10239, 'b'));
  EXPECT_TRUE(recorder.reports.empty()) << Messages(recorder)[0];
}

// Bytes queued while the handshake waits are kept and sent later, not dropped.
TEST(Connection, BytesSentWhileConnectingLeaveOnALaterPoll) {
  ReportRecorder recorder;
  StalledClient stalled;
  EXPECT_TRUE(stalled.client->SendText("early "));
  EXPECT_TRUE(stalled.client->SendText("bytes"));
  PollTimes(5, {stalled.client.get()});
  EXPECT_EQ(stalled.client->IsConnected(), false);

  PlainSocket peer = stalled.Release();
  ASSERT_GE(peer.Descriptor(), 0);
  // The system has finished the connection, yet no bytes leave until the client itself polls.
  EXPECT_TRUE(peer.Idle());  // nothing until the client polls
  // One poll both completes the connection on the client side and sends the 11 buffered bytes in
  // order.
  stalled.client->CheckForEvents();
  EXPECT_EQ(peer.ReceiveExactly(11), "early bytes");
  EXPECT_TRUE(stalled.client->IsConnected());
  EXPECT_TRUE(recorder.reports.empty());
}

TEST(Connection, UserDataIsFreedWhenReplacedAndWithTheConnection) {
  ReportRecorder recorder;
  CallbackLog log;
  uint16_t port = FreeTcpPort();
  NetPointer server = MakeNet(TLNETWORK::TCP, true);
  log.Attach(server.get());
  ASSERT_TRUE(server->Open(nullptr, port));
  PlainSocket peer = PlainSocket::Connect(port);
  ASSERT_TRUE(PollUntil([&] { return log.connected.size() == 1; }, {server.get()}));
  TLNETWORKCONNECTION* connection = log.connected[0];
  // A new connection starts with no user data.
  EXPECT_EQ(connection->GetUserData(), nullptr);
  void* first = std::malloc(16);
  void* second = std::malloc(32);
  connection->SetUserData(first);
  connection->SetUserData(second);  // frees the first (the leak checker of the sanitizer build)
  EXPECT_EQ(connection->GetUserData(), second);
  EXPECT_EQ(connection->GetState(), 2);
  // Deleting the server closes the connection, so the plain peer reads end of stream.
  server.reset();  // deletes the client connection with its user data
  EXPECT_TRUE(peer.SeesEndOfStream());
}

// Two rounds check that the socket layer comes back after its last object is gone; UDP Open to a
// port with no receiver still succeeds.
TEST(NetBase, TheSocketLayerRestartsAfterTheLastObjectGoes) {
  ReportRecorder recorder;
  uint16_t port = FreeUdpPort();
  for (int round = 0; round < 2; ++round) {
    NetPointer first = MakeNet(TLNETWORK::UDP, true);
    NetPointer second = MakeNet(TLNETWORK::UDP, false);
    first.reset();  // another object lives: the layer stays started
    EXPECT_TRUE(second->Open("127.0.0.1", port)) << round;
  }  // the last object goes: the layer is cleaned up, and the next round starts it again
  EXPECT_TRUE(recorder.reports.empty());
}

TEST(NetBase, PortZeroFailsExceptForAUdpServer) {
  struct Case {
    TLNETWORK::ENUM_TLSOCKETYPE type;
    bool server;
    const char* address;
    const char* context;
  } cases[] = {
      {TLNETWORK::TCP, true, nullptr, "TLNetServerTCP get TCP socket port"},
      {TLNETWORK::TCP, false, "127.0.0.1", "TLNetClientTCP get TCP socket port"},
      {TLNETWORK::UDP, false, "127.0.0.1", "TLNetClientUDP get UDP socket port"},
  };
  for (const Case& c : cases) {
    ReportRecorder recorder;
    // Counting open descriptors before and after shows each failed socket is closed.
    int descriptors = OpenDescriptors();
    NetPointer socket = MakeNet(c.type, c.server);
    EXPECT_FALSE(socket->Open(c.address, 0)) << c.context;
    EXPECT_FALSE(socket->IsConnected());
    EXPECT_EQ(OpenDescriptors(), descriptors) << c.context << ": the failed socket is closed";
    ASSERT_EQ(recorder.reports.size(), 1u) << c.context;
    // The report names the context and the errno number, then the debug name, NoDebugName when
    // none is set, and the errno text.
    std::regex expected(std::string(c.context) +
                        " \\(\\d+\\) - NoDebugName: Invalid argument \\(EINVAL\\)");
    EXPECT_TRUE(std::regex_match(recorder.reports[0].message, expected))
        << recorder.reports[0].message;
    EXPECT_EQ(recorder.reports[0].level, 1);
    EXPECT_EQ(recorder.reports[0].condition, "true");
  }
  ReportRecorder recorder;
  NetPointer udpServer = MakeNet(TLNETWORK::UDP, true);
  // A UDP server on port 0 opens without a report.
  EXPECT_TRUE(udpServer->Open(nullptr, 0));
  EXPECT_TRUE(udpServer->IsConnected());
  EXPECT_TRUE(recorder.reports.empty());
}

TEST(NetBase, SocketErrorReportsCarryTheDebugName) {
  ReportRecorder recorder;
  NetPointer client = MakeNet(TLNETWORK::TCP, false);
  client->SetDebugName("lobby link");
  // The same port-zero refusal as above, so the report carries the debug name given here.
  EXPECT_FALSE(client->Open("localhost", 0));
  ASSERT_EQ(recorder.reports.size(), 1u);
  EXPECT_TRUE(std::regex_match(
      recorder.reports[0].message,
      std::regex("TLNetClientTCP get TCP socket port \\(\\d+\\) - lobby link: Invalid argument \\(EINVAL\\)")))
      << recorder.reports[0].message;
}

TEST(NetBase, ErrorsWithoutAWinsockTextAreReportedAsUnknown) {
  ReportRecorder recorder;
  NetPointer client = MakeNet(TLNETWORK::UDP, false);
  // No descriptor left for the socket: EMFILE.
  rlimit saved;
  getrlimit(RLIMIT_NOFILE, &saved);
  // dup and close find the lowest free descriptor; setting the soft limit to it makes the next
  // socket call fail with EMFILE.
  int lowestFree = dup(0);
  close(lowestFree);
  rlimit lowered = saved;
  lowered.rlim_cur = lowestFree;
  ASSERT_EQ(setrlimit(RLIMIT_NOFILE, &lowered), 0);
  bool opened = client->Open("127.0.0.1", 4000);
  // The limit is restored before any check, so a failing check does not leave the process short of
  // descriptors.
  setrlimit(RLIMIT_NOFILE, &saved);
  EXPECT_FALSE(opened);
  ASSERT_EQ(recorder.reports.size(), 1u);
  EXPECT_TRUE(std::regex_match(
      recorder.reports[0].message,
      std::regex("TLNetClientUDP socket \\(\\d+\\) - NoDebugName: Too many open files \\(EMFILE\\)")))
      << recorder.reports[0].message;
}

TEST(NetBase, SetBroadcastNeedsAnOpenUdpSocket) {
  {
    ReportRecorder recorder;
    NetPointer server = MakeNet(TLNETWORK::UDP, true);
    // Before Open two reports come: the not-initialized check, then EBADF from the option call on
    // the missing descriptor.
    EXPECT_FALSE(server->SetBroadcast());
    EXPECT_FALSE(server->IsBroadcast());
    ASSERT_EQ(recorder.reports.size(), 2u);
    EXPECT_EQ(recorder.reports[0].condition, "mInitialized == false");
    EXPECT_EQ(recorder.reports[0].message,
              "Socket must be initialiszed with open prior to Setbroadcast");
    EXPECT_TRUE(std::regex_match(recorder.reports[1].message,
                                 std::regex("SetBroadcast \\(\\d+\\) - NoDebugName: Bad file descriptor \\(EBADF\\)")))
        << recorder.reports[1].message;
  }
  {
    ReportRecorder recorder;
    PlainSocket listener = PlainSocket::Listen();
    NetPointer client = MakeNet(TLNETWORK::TCP, false);
    ASSERT_TRUE(client->Open("127.0.0.1", listener.Port()));
    // A TCP client's SetBroadcast returns true but reports that it is not UDP.
    EXPECT_TRUE(client->SetBroadcast());
    ASSERT_EQ(recorder.reports.size(), 1u);
    EXPECT_EQ(recorder.reports[0].condition, "IsUDP() == false");
    EXPECT_EQ(recorder.reports[0].message, "Socket must be UPD to Setbroadcast");
  }
}

// The broadcast itself would leave this machine: only the socket option and the refusals are
// checked here.
TEST(NetBase, UdpServerBroadcastsOnlyAfterSetBroadcast) {
  ReportRecorder recorder;
  uint16_t port = FreeUdpPort();
  NetPointer server = MakeNet(TLNETWORK::UDP, true);
  ASSERT_TRUE(server->Open(nullptr, port));
  // Before SetBroadcast both send-all calls are refused, one report each.
  EXPECT_FALSE(server->SendAll("x", 1));
  EXPECT_FALSE(server->SendTextAll("x"));
  EXPECT_EQ(Messages(recorder), std::vector<std::string>(2, "Only broadcast server socket can use to send"));

  // The server's descriptor is found by its bound port so the option can be read directly.
  int descriptor = FindBoundSocket(port, SOCK_DGRAM);
  ASSERT_GE(descriptor, 0);
  auto broadcastOption = [&] {
    int value = -1;
    socklen_t length = sizeof value;
    getsockopt(descriptor, SOL_SOCKET, SO_BROADCAST, &value, &length);
    return value;
  };
  EXPECT_EQ(broadcastOption(), 0);
  EXPECT_TRUE(server->SetBroadcast());
  EXPECT_TRUE(server->IsBroadcast());
  EXPECT_EQ(broadcastOption(), 1);
  // Empty sends succeed once broadcast is on and add no reports, leaving the count at 2.
  EXPECT_TRUE(server->SendAll("", 0));
  EXPECT_TRUE(server->SendTextAll(""));
  EXPECT_EQ(recorder.reports.size(), 2u);
}
