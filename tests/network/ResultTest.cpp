// SPDX-FileCopyrightText: 2026 The Tessaloom and Cantovar authors
// SPDX-License-Identifier: Zlib
// The calls a game programmer uses beside the original ones: TryOpen and its result in the system's
// own words, the bound port, Close, callbacks with their context, the caller's user pointer and the
// 32-bit sizes; and how socket failures reach the program under each report policy.
#include <gtest/gtest.h>
#include <sys/socket.h>

#include <algorithm>
#include <cerrno>
#include <string>
#include <vector>

#include "engine/report/TLReport.h"
#include "tests/network/NetTestSupport.h"
#include "tests/support/TestSupport.h"

namespace {

// Sets a report policy for the test's duration.
struct PolicyScope {
  // Only the callback is reset on exit; the policy set here stays in force after the scope ends.
  explicit PolicyScope(TLReportPolicy policy) { TLSetReportPolicy(policy); }
  ~PolicyScope() { TLSetReportCallback({}); }
};

// A server opened with TryOpen on port 0, and what it is told.
struct Server {
  // All three callbacks are installed before TryOpen, so no event is missed. Port 0 lets the
  // system choose, and GetPort reads the choice back.
  explicit Server(TLNETWORK::ENUM_TLSOCKETYPE type) : socket(MakeNet(type, true)) {
    socket->OnConnect([this](TLNETWORKCONNECTION* connection) {
      // Stores this Server as the connection's user pointer. receivers records it on each receive,
      // so a test can check the callbacks reached the right object.
      connection->SetUserPointer(this);
      clients.push_back(connection);
      return true;
    });
    socket->OnReceive([this](TLNETWORKCONNECTION* connection) {
      received += std::string(connection->GetBuffer(), connection->GetReceivedSize());
      receivers.push_back(connection->GetUserPointer());
      // Consuming everything read keeps each byte counted once, and Consume's result becomes the
      // callback's.
      return connection->Consume(connection->GetReceivedSize());
    });
    socket->OnDisconnect([this](TLNETWORKCONNECTION*) { ++disconnected; });
    // EXPECT rather than ASSERT because a constructor cannot return early; on failure the result's
    // text is shown.
    TLNETRESULT opened = socket->TryOpen(nullptr, 0);
    EXPECT_TRUE(opened) << opened.text;
  }

  NetPointer socket;
  std::vector<TLNETWORKCONNECTION*> clients;
  std::vector<void*> receivers;  // the user pointer of each connection that received
  std::string received;
  int disconnected = 0;
};

}  // namespace

// UDP has no connect event, so the first poll waits only for TCP's accept. Both types must then
// deliver "hello".
TEST(TryOpen, ServersOnPortZeroTellTheirPortAndAPairTalksOnLoopback) {
  for (auto type : {TLNETWORK::TCP, TLNETWORK::UDP}) {
    SCOPED_TRACE(type);
    ReportRecorder recorder;
    Server server(type);
    uint16_t port = server.socket->GetPort();
    ASSERT_NE(port, 0);
    // Checks that the port GetPort gives is really bound in this process by a socket of the
    // matching kind.
    EXPECT_NE(FindBoundSocket(port, type == TLNETWORK::TCP ? SOCK_STREAM : SOCK_DGRAM), -1);

    NetPointer client = MakeNet(type, false);
    client->OnReceive([](TLNETWORKCONNECTION*) { return true; });
    TLNETRESULT opened = client->TryOpen("127.0.0.1", port);
    ASSERT_TRUE(opened) << opened.text;
    // For a client, GetPort gives the remote port it opened to, which here is the server's.
    EXPECT_EQ(client->GetPort(), port);
    ASSERT_TRUE(PollUntil([&] { return type == TLNETWORK::UDP || !server.clients.empty(); },
                          {server.socket.get(), client.get()}));
    EXPECT_TRUE(client->SendText("hello"));
    EXPECT_TRUE(PollUntil([&] { return server.received == "hello"; }, {server.socket.get(), client.get()}));
    EXPECT_TRUE(recorder.reports.empty());
  }
}

// Open still refuses port 0 for a TCP server and makes one report, while TryOpen above accepts it.
TEST(TryOpen, TheSpecifiedOpenStillRefusesPortZeroForATcpServer) {
  ReportRecorder recorder;
  NetPointer server = MakeNet(TLNETWORK::TCP, true);
  EXPECT_FALSE(server->Open(nullptr, 0));
  EXPECT_EQ(recorder.reports.size(), 1u);
}

TEST(TryOpen, ABusyPortGivesTheSystemsTextAsALineAndNoDialog) {
  for (auto type : {TLNETWORK::TCP, TLNETWORK::UDP}) {
    SCOPED_TRACE(type);
    // Under the Line policy a failure is written as a line. The recorder shows there was no dialog
    // and no beep.
    PolicyScope line(TLReportPolicy::Line);
    ReportRecorder recorder;
    Server first(type);
    NetPointer second = MakeNet(type, true);
    second->SetDebugName("second");
    DebugCapture output;
    // Using the first server's port makes the second server's bind fail with the system's
    // EADDRINUSE.
    TLNETRESULT opened = second->TryOpen(nullptr, first.socket->GetPort());

    EXPECT_FALSE(opened);
    EXPECT_EQ(opened.error, EADDRINUSE);
    std::string bind = type == TLNETWORK::TCP ? "TLNetServerTCP bind" : "TLNetServerUDP bind";
    // The text is the failing call's name, then the system's own text with its errno name.
    EXPECT_EQ(opened.text, bind + ": Address already in use (EADDRINUSE)");
    EXPECT_EQ(second->GetLastFailure().text, opened.text);
    std::string written = output.Text();
    // The written line holds the call name, then the debug name set above, then the same system
    // text.
    EXPECT_NE(written.find(bind + " ("), std::string::npos) << written;
    EXPECT_NE(written.find("- second: Address already in use (EADDRINUSE)\n"), std::string::npos)
        << written;
    // The line must not hold the "Only one use" wording, only this system's text.
    EXPECT_EQ(written.find("Only one use"), std::string::npos) << written;
    EXPECT_TRUE(recorder.reports.empty()) << "no dialog";
    EXPECT_TRUE(recorder.beeps.empty());
  }
}

// With no PolicyScope, TryOpen's failure is still written out and raises no report.
TEST(TryOpen, ItsFailuresAreWrittenEvenUnderTheDialogPolicy) {
  ReportRecorder recorder;
  Server first(TLNETWORK::TCP);
  NetPointer second = MakeNet(TLNETWORK::TCP, true);
  DebugCapture output;
  EXPECT_FALSE(second->TryOpen(nullptr, first.socket->GetPort()));
  EXPECT_NE(output.Text().find("Address already in use (EADDRINUSE)"), std::string::npos);
  EXPECT_TRUE(recorder.reports.empty());
}

TEST(TryOpen, AClientStopsAtAnAddressItCannotUseAndNamesIt) {
  PolicyScope line(TLReportPolicy::Line);
  // Each address fails before any connect: one is no valid IPv4 text, the other is a name under
  // .invalid that no resolver finds.
  struct Case {
    const char* address;
    std::string text;  // the start of the result's text
  } cases[] = {
      {"300.1.2.3", "not an IPv4 address: 300.1.2.3"},
      {"no-such-host.invalid", "no-such-host.invalid: "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.address);
    NetPointer client = MakeNet(TLNETWORK::TCP, false);
    DebugCapture output;
    TLNETRESULT opened = client->TryOpen(c.address, 4000);
    EXPECT_FALSE(opened);
    // Only the start is fixed, because for the unresolvable name the rest is the resolver's text.
    EXPECT_EQ(opened.text.substr(0, c.text.size()), c.text) << opened.text;
    EXPECT_GT(opened.text.size(), c.text.size() - 1);
    // One line: the address's own, not a connect to nowhere after it.
    std::string written = output.Text();
    // Exactly one line is written, so the client stopped at the address and never tried a connect.
    EXPECT_EQ(std::count(written.begin(), written.end(), '\n'), 1) << written;
    EXPECT_FALSE(client->IsConnected());
  }
}

// Open, unlike TryOpen, reports through the policy. Under Dialog the report callback gets the text
// once and nothing is written.
TEST(ReportPolicies, SocketFailuresOfTheSpecifiedCallsFollowThePolicy) {
  std::vector<std::string> told;
  PolicyScope scope(TLReportPolicy::Dialog);
  TLSetReportCallback([&](const TLReportEntry& report) { told.push_back(report.text); });
  ReportRecorder recorder;
  Server first(TLNETWORK::UDP);
  NetPointer second = MakeNet(TLNETWORK::UDP, true);
  DebugCapture output;
  // The second UDP server binds the first one's port, so its bind fails.
  EXPECT_FALSE(second->Open(nullptr, first.socket->GetPort()));
  ASSERT_EQ(told.size(), 1u);
  EXPECT_NE(told[0].find("TLNetServerUDP bind"), std::string::npos) << told[0];
  EXPECT_NE(told[0].find("Address already in use (EADDRINUSE)"), std::string::npos) << told[0];
  EXPECT_EQ(output.Text(), "");
  EXPECT_TRUE(recorder.reports.empty());
}

TEST(Close, ClosesSoThatThePeerSeesTheEnd) {
  ReportRecorder recorder;
  // A TCP client: the listener's side reads the end of the stream; the disconnect callback is told.
  PlainSocket listener = PlainSocket::Listen();
  NetPointer client = MakeNet(TLNETWORK::TCP, false);
  int clientDisconnected = 0;
  client->OnReceive([](TLNETWORKCONNECTION*) { return true; });
  client->OnDisconnect([&](TLNETWORKCONNECTION*) { ++clientDisconnected; });
  ASSERT_TRUE(client->TryOpen("127.0.0.1", listener.Port()));
  PlainSocket peer = listener.Accept();
  // TryOpen can return before the connection completes, so the poll waits for IsConnected before
  // closing.
  ASSERT_TRUE(PollUntil([&] { return client->IsConnected(); }, {client.get()}));
  // Close must send the end of stream at once, call the disconnect callback exactly once and leave
  // the client not connected.
  client->Close();
  EXPECT_TRUE(peer.SeesEndOfStream());
  EXPECT_FALSE(client->IsConnected());
  EXPECT_EQ(clientDisconnected, 1);

  // A TCP server: every client sees the end, the port is free again, and the server reopens.
  Server server(TLNETWORK::TCP);
  uint16_t port = server.socket->GetPort();
  PlainSocket a = PlainSocket::Connect(port), b = PlainSocket::Connect(port);
  ASSERT_TRUE(PollUntil([&] { return server.clients.size() == 2; }, {server.socket.get()}));
  // Closing the server ends every accepted connection, each with a disconnect callback, and closes
  // the listener. No socket stays bound to the port, so TryOpen on the same port succeeds.
  server.socket->Close();
  EXPECT_TRUE(a.SeesEndOfStream());
  EXPECT_TRUE(b.SeesEndOfStream());
  EXPECT_EQ(server.disconnected, 2);
  EXPECT_EQ(server.socket->GetNumberOfClient(), 0);
  EXPECT_EQ(FindBoundSocket(port, SOCK_STREAM), -1);
  EXPECT_TRUE(server.socket->TryOpen(nullptr, port));

  // UDP: the server lets its port go, the client its socket.
  Server udp(TLNETWORK::UDP);
  uint16_t udpPort = udp.socket->GetPort();
  NetPointer udpClient = MakeNet(TLNETWORK::UDP, false);
  ASSERT_TRUE(udpClient->TryOpen("127.0.0.1", udpPort));
  // Counted after opening, so the only change Close can make is the client's own socket: one
  // descriptor fewer.
  int descriptors = OpenDescriptors();
  udpClient->Close();
  EXPECT_EQ(OpenDescriptors(), descriptors - 1);
  EXPECT_FALSE(udpClient->IsConnected());
  udp.socket->Close();
  EXPECT_EQ(FindBoundSocket(udpPort, SOCK_DGRAM), -1);
  EXPECT_FALSE(udp.socket->IsConnected());
  EXPECT_TRUE(recorder.reports.empty());
}

TEST(Close, ATcpServerClosedFromItsOwnReceiveCallbackClosesAfterThePoll) {
  ReportRecorder recorder;
  Server server(TLNETWORK::TCP);
  // Closing from inside the receive callback takes effect once the poll is over. Both connections
  // still get their disconnect callback and see the end.
  server.socket->OnReceive([&](TLNETWORKCONNECTION*) {
    server.socket->Close();
    return true;
  });
  PlainSocket a = PlainSocket::Connect(server.socket->GetPort());
  PlainSocket b = PlainSocket::Connect(server.socket->GetPort());
  ASSERT_TRUE(PollUntil([&] { return server.clients.size() == 2; }, {server.socket.get()}));
  // One byte from each client makes the receive callback, and so Close, run during a poll.
  a.SendAll("x");
  b.SendAll("y");
  ASSERT_TRUE(PollUntil([&] { return server.disconnected == 2; }, {server.socket.get()}));
  EXPECT_TRUE(a.SeesEndOfStream());
  EXPECT_TRUE(b.SeesEndOfStream());
}

// The inner block deletes a UDP server that has received data. Its teardown must write no line and
// make no report.
TEST(Close, DeletingAUdpServerReportsNothing) {
  PolicyScope line(TLReportPolicy::Line);
  ReportRecorder recorder;
  DebugCapture output;
  {
    Server server(TLNETWORK::UDP);
    PlainSocket sender = PlainSocket::Udp();
    sender.SendTo("x", server.socket->GetPort());
    ASSERT_TRUE(PollUntil([&] { return !server.received.empty(); }, {server.socket.get()}));
  }
  EXPECT_EQ(output.Text(), "");
  EXPECT_TRUE(recorder.reports.empty());
}

// Two servers share one process: each connection's user pointer is its own Server, so a callback
// never reaches the other object.
TEST(Callbacks, EachServersCallbacksReachItsOwnObjectAndConnectionsCarryTheCallersPointer) {
  ReportRecorder recorder;
  Server one(TLNETWORK::TCP), two(TLNETWORK::TCP);
  PlainSocket toOne = PlainSocket::Connect(one.socket->GetPort());
  PlainSocket toTwo = PlainSocket::Connect(two.socket->GetPort());
  ASSERT_TRUE(PollUntil([&] { return one.clients.size() == 1 && two.clients.size() == 1; },
                        {one.socket.get(), two.socket.get()}));
  toOne.SendAll("for one");
  toTwo.SendAll("for two");
  ASSERT_TRUE(PollUntil([&] { return one.received == "for one" && two.received == "for two"; },
                        {one.socket.get(), two.socket.get()}));
  EXPECT_EQ(one.receivers, std::vector<void*>{&one});
  EXPECT_EQ(two.receivers, std::vector<void*>{&two});
  // Assigning an empty PlainSocket closes toOne, so only server one sees a disconnect.
  toOne = PlainSocket();
  ASSERT_TRUE(PollUntil([&] { return one.disconnected == 1; }, {one.socket.get(), two.socket.get()}));
  EXPECT_EQ(two.disconnected, 0);
}

// SetReceiveCallback takes a plain function and OnReceive one with context. Each replaces the
// other, so after OnReceive the plain one is not called again.
TEST(Callbacks, APlainFunctionAndAFunctionWithContextReplaceEachOther) {
  ReportRecorder recorder;
  // static so the lambda needs no capture and can still convert to a plain function pointer.
  static int plainCalls = 0;
  int contextCalls = 0;
  Server server(TLNETWORK::UDP);
  PlainSocket sender = PlainSocket::Udp();
  server.socket->SetReceiveCallback([](TLNETWORKCONNECTION*) { return ++plainCalls > 0; });
  sender.SendTo("a", server.socket->GetPort());
  ASSERT_TRUE(PollUntil([&] { return plainCalls == 1; }, {server.socket.get()}));
  server.socket->OnReceive([&](TLNETWORKCONNECTION*) { return ++contextCalls > 0; });
  sender.SendTo("b", server.socket->GetPort());
  ASSERT_TRUE(PollUntil([&] { return contextCalls == 1; }, {server.socket.get()}));
  EXPECT_EQ(plainCalls, 1);
  // The Server's own receive callback was replaced before any data came, so it recorded nothing.
  EXPECT_TRUE(server.received.empty());
  EXPECT_TRUE(recorder.reports.empty());
}

TEST(Connection, TheUserPointerIsTheCallersAndTheSizesAre32Bits) {
  ReportRecorder recorder;
  int owned = 7;  // on the stack: freeing it would be caught by the sanitizer build
  std::string kept;
  NetPointer server = MakeNet(TLNETWORK::UDP, true);
  server->OnReceive([&](TLNETWORKCONNECTION* connection) {
    // The pointer is on the stack, so deleting the server later must leave it alone; setting user
    // data afterwards must not change it.
    connection->SetUserPointer(&owned);
    connection->SetUserData(nullptr);
    EXPECT_EQ(connection->GetUserPointer(), &owned);
    // The buffer holds 10240 bytes, and inside a receive callback nothing is waiting to be sent.
    EXPECT_EQ(connection->GetCapacity(), 10240);
    EXPECT_EQ(connection->GetSendSize(), 0);
    // Consuming one byte more than received, or a negative count, fails; these two failures are
    // the two reports checked below. Consume(2) on "abcdef" then leaves "cdef".
    EXPECT_FALSE(connection->Consume(connection->GetReceivedSize() + 1));
    EXPECT_FALSE(connection->Consume(-1));
    EXPECT_TRUE(connection->Consume(2));
    kept.assign(connection->GetBuffer(), connection->GetReceivedSize());
    return true;
  });
  ASSERT_TRUE(server->TryOpen(nullptr, 0));
  PlainSocket sender = PlainSocket::Udp();
  sender.SendTo("abcdef", server->GetPort());
  ASSERT_TRUE(PollUntil([&] { return !kept.empty(); }, {server.get()}));
  EXPECT_EQ(kept, "cdef");
  ASSERT_EQ(recorder.reports.size(), 2u);
  EXPECT_EQ(recorder.reports[0].message, "Clear too much the buffer");
  server.reset();
  EXPECT_EQ(owned, 7);
}

// Each case leaves an object that is not open, by Close or by a failed TryOpen. Three polls on it
// must write nothing and report nothing.
TEST(Polling, AnObjectThatIsNotOpenSaysNothing) {
  struct Case {
    const char* name;
    TLNETWORK::ENUM_TLSOCKETYPE type;
    bool server;
    bool failedOpen;  // a TryOpen on a busy port rather than Open then Close
  } cases[] = {{"UDP server closed", TLNETWORK::UDP, true, false},
               {"TCP server closed", TLNETWORK::TCP, true, false},
               {"UDP client closed", TLNETWORK::UDP, false, false},
               {"UDP server on a busy port", TLNETWORK::UDP, true, true},
               {"TCP server on a busy port", TLNETWORK::TCP, true, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ReportRecorder recorder;
    Server busy(c.type);
    NetPointer socket = MakeNet(c.type, c.server);
    if (c.failedOpen) {
      EXPECT_FALSE(socket->TryOpen(nullptr, busy.socket->GetPort()));
    } else {
      // A server opens on port 0; the UDP client opens to the busy server's port.
      ASSERT_TRUE(socket->TryOpen(c.server ? nullptr : "127.0.0.1", c.server ? 0 : busy.socket->GetPort()));
      socket->Close();
    }
    DebugCapture output;
    for (int poll = 0; poll < 3; ++poll) socket->CheckForEvents();
    EXPECT_EQ(output.Text(), "");
    EXPECT_TRUE(recorder.reports.empty());
  }
}

TEST(Polling, AUdpClientWhosePeerIsGoneWritesALineAndNoDialog) {
  ReportRecorder recorder;
  // FreeUdpPort's probe is already closed, so nothing is bound to the port and datagrams sent
  // there are refused.
  uint16_t port = FreeUdpPort();
  NetPointer client = MakeNet(TLNETWORK::UDP, false);
  client->OnReceive([](TLNETWORKCONNECTION*) { return true; });
  ASSERT_TRUE(client->Open("127.0.0.1", port));
  DebugCapture output;
  // The refusal comes back from loopback at once, and shows at the next receive.
  ASSERT_TRUE(PollUntil(
      [&] {
        // Sending inside the condition keeps provoking a refusal until GetLastFailure shows
        // ECONNREFUSED. The failure is then written as a line, with no report.
        client->SendText("anyone?");
        return client->GetLastFailure().error == ECONNREFUSED;
      },
      {client.get()}));
  EXPECT_NE(output.Text().find("Connection refused (ECONNREFUSED)"), std::string::npos) << output.Text();
  EXPECT_TRUE(recorder.reports.empty());
}
