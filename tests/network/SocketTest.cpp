// SPDX-FileCopyrightText: 2026 The Tessaloom and Cantovar authors
// SPDX-License-Identifier: Zlib
// The four socket classes: the factory, TCP clients and servers, UDP clients and servers, the
// calls each class refuses, on 127.0.0.1.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <chrono>
#include <regex>
#include <thread>

#include "tests/network/NetTestSupport.h"
#include "tests/support/TestSupport.h"

namespace {

// std::regex_match succeeds only when the whole text fits the pattern, so a pattern that must skip
// a prefix has to begin with ".*". The regex is compiled again on each call.
bool Matches(const std::string& text, const std::string& pattern) {
  return std::regex_match(text, std::regex(pattern));
}

// A TLNetwork TCP server and client connected to each other, sharing one callback log.
struct TcpPair {
  // The log is attached to both sockets before either opens, so the server's connect callback is
  // recorded. The server opens first so that the client's connect finds a listener. Both sockets
  // are polled because the server must accept while the client finishes connecting.
  explicit TcpPair(CallbackLog& log) : log(log) {
    log.Attach(server.get());
    log.Attach(client.get());
    EXPECT_TRUE(server->Open(nullptr, port));
    EXPECT_TRUE(client->Open("127.0.0.1", port));
    EXPECT_TRUE(PollUntil([&] { return log.connected.size() == 1 && client->IsConnected(); },
                          {server.get(), client.get()}));
    // If the wait timed out, serverSide stays null instead of indexing an empty vector, and the
    // tests check it with ASSERT_NE before using it.
    serverSide = log.connected.empty() ? nullptr : log.connected[0];
  }

  CallbackLog& log;
  // Default member initializers run in declaration order before the constructor body, so the port
  // and both sockets exist by the time the body opens them.
  uint16_t port = FreeTcpPort();
  NetPointer server = MakeNet(TLNETWORK::TCP, true);
  NetPointer client = MakeNet(TLNETWORK::TCP, false);
  TLNETWORKCONNECTION* serverSide = nullptr;
};

// A TLNetwork TCP server with plain clients connected to it.
struct ServerWithPlainClients {
  // Clients connect one at a time, and each waits for its own connect callback before the next
  // starts. That keeps log.connected[i] the server-side connection of clients[i], which later
  // tests rely on when they pair them up.
  ServerWithPlainClients(CallbackLog& log, int count) {
    log.Attach(server.get());
    EXPECT_TRUE(server->Open(nullptr, port));
    for (int i = 0; i < count; ++i) {
      clients.push_back(PlainSocket::Connect(port));
      // The cast keeps the comparison in int. With count 3, the waits expect 1, then 2, then 3
      // recorded connections.
      EXPECT_TRUE(PollUntil([&] { return static_cast<int>(log.connected.size()) == i + 1; },
                            {server.get()}));
    }
  }

  uint16_t port = FreeTcpPort();
  NetPointer server = MakeNet(TLNETWORK::TCP, true);
  std::vector<PlainSocket> clients;
};

}  // namespace

// As these expectations show, type 0 makes a UDP socket and type 1 a TCP one, and the server flag
// picks the server or client class. No socket is broadcast or connected before it is opened.
TEST(Factory, MakesTheFourClassesAndRefusesOtherTypes) {
  struct Case {
    int type;
    bool server, client, tcp, udp;
  } cases[] = {{0, false, true, false, true},
               {1, false, true, true, false},
               {0, true, false, false, true},
               {1, true, false, true, false}};
  for (const Case& c : cases) {
    NetPointer socket = MakeNet(static_cast<TLNETWORK::ENUM_TLSOCKETYPE>(c.type), c.server);
    ASSERT_NE(socket, nullptr);
    EXPECT_EQ(socket->IsClient(), c.client);
    EXPECT_EQ(socket->IsServer(), c.server);
    EXPECT_EQ(socket->IsTCP(), c.tcp);
    EXPECT_EQ(socket->IsUDP(), c.udp);
    EXPECT_FALSE(socket->IsBroadcast());
    EXPECT_FALSE(socket->IsConnected());
  }
  // The recorder starts only after the four valid sockets were made, so the expected list holds
  // just the two refusals. The word client or server in each message follows the flag passed with
  // the bad type.
  ReportRecorder recorder;
  EXPECT_EQ(MakeNet(static_cast<TLNETWORK::ENUM_TLSOCKETYPE>(2), false), nullptr);
  EXPECT_EQ(MakeNet(static_cast<TLNETWORK::ENUM_TLSOCKETYPE>(-1), true), nullptr);
  EXPECT_EQ(Messages(recorder),
            (std::vector<std::string>{
                "[TLNetwork] Error CreateAndReturnSocket client, enum_type invalid",
                "[TLNetwork] Error CreateAndReturnSocket server, enum_type invalid"}));
}

TEST(Factory, EachClassRefusesTheCallsOfTheOthers) {
  ReportRecorder recorder;
  // A connection class the library did not create, with every method stubbed. Handing it to a
  // server's send calls checks how each class treats a connection it does not own.
  class Foreign : public TLNETWORKCONNECTION {
    char* GetBuffer() override { return nullptr; }
    int16_t GetBufferSize() override { return 0; }
    int16_t GetBufferSendSize() override { return 0; }
    int16_t GetBufferMaxSize() override { return 0; }
    bool Clear(int16_t) override { return false; }
    void Close() override {}
    int32_t GetState() override { return -1; }
    void SetUserData(void*) override {}
    void* GetUserData() override { return nullptr; }
    void SetUserPointer(void*) override {}
    void* GetUserPointer() override { return nullptr; }
    int32_t GetReceivedSize() override { return 0; }
    int32_t GetSendSize() override { return 0; }
    int32_t GetCapacity() override { return 0; }
    bool Consume(int32_t) override { return false; }
  } foreign;
  NetPointer udpClient = MakeNet(TLNETWORK::UDP, false);
  NetPointer tcpClient = MakeNet(TLNETWORK::TCP, false);
  NetPointer udpServer = MakeNet(TLNETWORK::UDP, true);
  NetPointer tcpServer = MakeNet(TLNETWORK::TCP, true);
  // Each case must return false and raise exactly one report at level 1. Clearing the reports
  // before each call makes the count apply to that call alone.
  struct Case {
    std::function<bool()> call;
    const char* message;
  } cases[] = {
      {[&] { return udpClient->SendTo(&foreign, "x", 1); }, "[TLNetwork] SendTo called on a client socket, wrong"},
      {[&] { return tcpClient->SendTextTo(&foreign, "x"); }, "[TLNetwork] SendTextTo called on a client socket, wrong"},
      {[&] { return tcpClient->SendAll("x", 1); }, "[TLNetwork] SendAll called on a client socket, wrong"},
      {[&] { return udpClient->SendTextAll("x"); }, "[TLNetwork] SendTextAll called on a client socket, wrong"},
      {[&] { return udpServer->Send("x", 1); }, "[TLNetwork] Send called on a server socket, for broadcast sockets use sendall"},
      {[&] { return tcpServer->SendText("x"); }, "[TLNetwork] SendText called on a server socket, for broadcast sockets use sendall"},
      {[&] { return udpClient->GetNumberOfClient() != 0; }, "GetNumberOfClient ionly works on TCP Server socket"},
      {[&] { return udpServer->GetNumberOfClient() != 0; }, "GetNumberOfClient ionly works on TCP Server socket"},
      {[&] { return tcpServer->SendTo(&foreign, "x", 1); }, "Conn data is surprisigly null"},
  };
  for (const Case& c : cases) {
    recorder.reports.clear();
    EXPECT_FALSE(c.call()) << c.message;
    ASSERT_EQ(recorder.reports.size(), 1u) << c.message;
    EXPECT_EQ(recorder.reports[0].message, c.message);
    EXPECT_EQ(recorder.reports[0].level, 1);
  }
  // On a TCP server that was never opened, the count is valid and is 0. Neither this call nor
  // Close adds a report, so only the one left by the last case remains.
  EXPECT_EQ(tcpServer->GetNumberOfClient(), 0);
  tcpServer->Close();  // does nothing
  EXPECT_EQ(recorder.reports.size(), 1u);
}

// A full round trip over loopback: each side sends one text, and dropping the client must reach
// the server as a disconnect.
TEST(TcpServerAndClient, TalkBothWays) {
  ReportRecorder recorder;
  CallbackLog log;
  TcpPair pair(log);
  ASSERT_NE(pair.serverSide, nullptr);
  EXPECT_EQ(pair.server->GetNumberOfClient(), 1);
  // A server reports itself connected while it holds at least this one client.
  EXPECT_TRUE(pair.server->IsConnected());

  EXPECT_TRUE(pair.client->SendText("hello, server"));
  ASSERT_TRUE(PollUntil([&] { return log.On(pair.serverSide) == "hello, server"; },
                        {pair.server.get(), pair.client.get()}));
  EXPECT_TRUE(pair.server->SendTextTo(pair.serverSide, "hello, client"));
  // "hello, server" and "hello, client" are 13 bytes each, so waiting for 26 bytes in the log
  // waits until the client has received its whole reply.
  ASSERT_TRUE(PollUntil([&] { return log.All().size() == 26; }, {pair.server.get(), pair.client.get()}));
  // The last connection that received data is the client's own connection object, distinct from
  // the server's record of that client. State 2 is what a live connection reports here, against -1
  // once closed.
  TLNETWORKCONNECTION* clientSide = log.receivedOn.back();
  EXPECT_NE(clientSide, pair.serverSide);
  EXPECT_EQ(log.On(clientSide), "hello, client");
  EXPECT_EQ(clientSide->GetState(), 2);

  // Destroying the client closes its socket, and the server must then report the disconnect of
  // serverSide and drop its count to 0.
  pair.client.reset();
  ASSERT_TRUE(PollUntil([&] { return log.disconnected.size() == 1; }, {pair.server.get()}));
  EXPECT_EQ(log.disconnected[0], pair.serverSide);
  EXPECT_EQ(pair.server->GetNumberOfClient(), 0);
  // gtest evaluates the streamed Messages(recorder)[0] only when the expectation fails, which is
  // exactly when the list is non-empty.
  EXPECT_TRUE(recorder.reports.empty()) << Messages(recorder)[0];
}

TEST(TcpServer, ReceiveCallbackSayingFalseDropsThatClientOnly) {
  ReportRecorder recorder;
  CallbackLog log;
  ServerWithPlainClients setup(log, 2);
  TLNETWORKCONNECTION* first = log.connected[0];
  // With keep false, the log's receive callback returns false, and the server must drop only the
  // client whose data triggered it.
  log.keep = false;
  setup.clients[0].SendAll("bye");
  ASSERT_TRUE(PollUntil([&] { return log.disconnected.size() == 1; }, {setup.server.get()}));
  EXPECT_EQ(log.disconnected[0], first);
  EXPECT_EQ(log.received, std::vector<std::string>{"bye"});
  EXPECT_EQ(setup.server->GetNumberOfClient(), 1);
  // End of stream on the plain socket shows the server really closed that connection, not just
  // forgot it.
  EXPECT_TRUE(setup.clients[0].SeesEndOfStream());

  // keep is restored so the second client is not dropped too. "still here" is 10 bytes, hence
  // ReceiveExactly(10).
  log.keep = true;
  EXPECT_TRUE(setup.server->SendTextTo(log.connected[1], "still here"));
  EXPECT_EQ(setup.clients[1].ReceiveExactly(10), "still here");
  EXPECT_TRUE(recorder.reports.empty());
}

// A server drops a client on its own (one gone silent, say) by closing its connection.
TEST(TcpServer, AClientConnectionItsOwnerClosesIsLetGoQuietlyAtTheNextCheck) {
  ReportRecorder recorder;
  CallbackLog log;
  ServerWithPlainClients setup(log, 2);
  TLNETWORKCONNECTION* first = log.connected[0];
  // The close happens outside any callback. The server must notice it during a later
  // CheckForEvents inside the poll, report the disconnect once and raise no report.
  first->Close();
  ASSERT_TRUE(PollUntil([&] { return log.disconnected.size() == 1; }, {setup.server.get()}));
  EXPECT_EQ(log.disconnected[0], first);
  EXPECT_EQ(setup.server->GetNumberOfClient(), 1);
  EXPECT_TRUE(setup.clients[0].SeesEndOfStream());
  EXPECT_TRUE(setup.server->SendTextTo(log.connected[1], "still here"));
  EXPECT_EQ(setup.clients[1].ReceiveExactly(10), "still here");
  EXPECT_TRUE(recorder.reports.empty());
}

// Each case is checked after a fixed 20 polls, because in the refusal cases there is nothing to
// wait for.
TEST(TcpServer, ConnectCallbackDecidesWhetherAClientStays) {
  ReportRecorder recorder;
  struct Case {
    bool withCallback, accept;
    int clients;
  } cases[] = {{true, true, 1}, {true, false, 0}, {false, false, 0}};
  for (const Case& c : cases) {
    CallbackLog log;
    log.accept = c.accept;
    uint16_t port = FreeTcpPort();
    NetPointer server = MakeNet(TLNETWORK::TCP, true);
    log.Attach(server.get());
    // Attach installs the log's callbacks, so the connect callback is removed after it to test the
    // case without one.
    if (!c.withCallback) server->SetConnectCallback(nullptr);
    ASSERT_TRUE(server->Open(nullptr, port));
    PlainSocket peer = PlainSocket::Connect(port);
    PollTimes(20, {server.get()});
    EXPECT_EQ(log.connected.size(), c.withCallback ? 1u : 0u);
    EXPECT_EQ(server->GetNumberOfClient(), c.clients);
    // A refused client must see its connection closed, while a kept one must see nothing arrive.
    EXPECT_TRUE(c.clients == 0 ? peer.SeesEndOfStream() : peer.Idle());
    // A client turned away at connect never counts as disconnected.
    EXPECT_TRUE(log.disconnected.empty());
  }
  EXPECT_TRUE(recorder.reports.empty());
}

TEST(TcpServer, DestroyingItClosesEveryClientQuietly) {
  ReportRecorder recorder;
  CallbackLog log;
  auto setup = std::make_unique<ServerWithPlainClients>(log, 3);
  // The plain clients are moved out first so they outlive the server and can see their connections
  // end when it is destroyed.
  std::vector<PlainSocket> clients = std::move(setup->clients);
  // One connection is given heap user data, so the destruction also runs over a connection that
  // holds some, and it must still stay quiet.
  log.connected[1]->SetUserData(std::malloc(8));
  setup.reset();
  for (const PlainSocket& client : clients) EXPECT_TRUE(client.SeesEndOfStream());
  // Destruction closes every client without calling the disconnect callback.
  EXPECT_TRUE(log.disconnected.empty());
  EXPECT_TRUE(recorder.reports.empty());
}

TEST(TcpServer, SendAllReachesEveryClient) {
  ReportRecorder recorder;
  CallbackLog log;
  ServerWithPlainClients setup(log, 3);
  // "to all " (7 bytes) plus "of you" (6) makes 13. The empty text adds nothing, so each client
  // reads exactly those 13 bytes in order.
  EXPECT_TRUE(setup.server->SendAll("to all ", 7));
  EXPECT_TRUE(setup.server->SendTextAll("of you"));
  EXPECT_TRUE(setup.server->SendTextAll(""));
  for (const PlainSocket& client : setup.clients) EXPECT_EQ(client.ReceiveExactly(13), "to all of you");

  NetPointer empty = MakeNet(TLNETWORK::TCP, true);
  // SendAll on a server with no clients succeeds and reports nothing.
  EXPECT_TRUE(empty->SendAll("x", 1));
  EXPECT_TRUE(recorder.reports.empty());
}

// A TLNetwork TCP client or server connected to a plain peer, with the log's callbacks.
struct PeeredSide {
  // For a server, the side listens and a plain socket connects to it. For a client, a plain
  // listener waits and the side connects, then the listener accepts. Either way, the plain peer
  // ends up in peer.
  PeeredSide(CallbackLog& log, bool server) : server(server) {
    if (server) {
      uint16_t port = FreeTcpPort();
      side = MakeNet(TLNETWORK::TCP, true);
      log.Attach(side.get());
      EXPECT_TRUE(side->Open(nullptr, port));
      peer = PlainSocket::Connect(port);
    } else {
      PlainSocket listener = PlainSocket::Listen();
      side = MakeNet(TLNETWORK::TCP, false);
      log.Attach(side.get());
      EXPECT_TRUE(side->Open("127.0.0.1", listener.Port()));
      peer = listener.Accept();
    }
    // A server side counts as ready once its connect callback has run, and a client side once it
    // reports itself connected.
    EXPECT_TRUE(SpinUntil([&] { return server ? log.connected.size() == 1 : side->IsConnected(); }, {side.get()}));
    peer.SetNonBlocking();  // a send that did not fit would fail rather than wait for ever
  }
  // Whether the side still holds its connection to the peer.
  bool Connected() { return server ? side->GetNumberOfClient() == 1 : side->IsConnected(); }

  bool server;
  NetPointer side;
  PlainSocket peer;
};

// The peer sends 30000 bytes in one go: three buffers' worth, which loopback holds for it.
// A peer that does not read: messages fill the system's buffers, then the connection's. Each
// message reaches the peer whole and once, or not at all: one that the connection could not keep
// whole is refused before any of its bytes leaves.
TEST(TcpServer, AMessageReachesAPeerThatIsNotReadingWholeOnceOrNotAtAll) {
  ReportRecorder recorder;
  CallbackLog log;
  ServerWithPlainClients setup(log, 1);
  ASSERT_EQ(log.connected.size(), 1u);
  // The server's record of the single plain client. The plain client itself never reads until the
  // drain loop below.
  TLNETWORKCONNECTION* peer = log.connected[0];
  const std::string big(20000, '!');
  // 20000 bytes can never fit in one connection, so the message is refused outright, with a report
  // naming the 10239-byte limit.
  EXPECT_FALSE(setup.server->SendTo(peer, big.data(), 20000));
  ASSERT_EQ(recorder.reports.size(), 1u);
  EXPECT_EQ(recorder.reports[0].message, "[TLNetwork] SendTo refused: 20000 bytes, more than the 10239 a connection can hold");
  std::string accepted;
  bool full = false;
  // Sizes run from 3000 + i % 7000, so at most 9999 bytes, each below the 10239 limit. The first
  // refusal therefore means the buffers are full, not that a message is too big. Both loops are
  // bounded so a failure cannot spin for ever.
  for (int i = 0; i < 10000 && !full; ++i) {
    // i = 0 gives 3000 'a's, i = 1 gives 3001 'b's, and so on, so a duplicated or cut message
    // shows up as a change in letters or lengths.
    std::string message(3000 + i % 7000, static_cast<char>('a' + i % 26));
    full = !setup.server->SendTo(peer, message.data(), static_cast<int32_t>(message.size()));
    if (!full) accepted += message;
  }
  ASSERT_TRUE(full) << "the buffers never filled";
  // Once full, the oversized message is still refused and must leave nothing behind.
  EXPECT_FALSE(setup.server->SendTo(peer, big.data(), 20000));
  std::string received;
  // Each round lets the server flush bytes that were waiting in the connection and reads whatever
  // reached the peer, until all accepted bytes are in.
  for (int i = 0; i < 100000 && received.size() < accepted.size(); ++i) {
    setup.server->CheckForEvents();  // sends what waits in the connection
    received += setup.clients[0].Receive();
  }
  EXPECT_EQ(received.size(), accepted.size());
  // An exact match proves that every accepted message arrived once and whole, and that no refused
  // one slipped in between.
  EXPECT_TRUE(received == accepted) << "the peer saw other bytes than the messages accepted";
  PollTimes(3, {setup.server.get()});
  // After a few more polls, nothing else may arrive, so none of the refused bytes leaks out later.
  EXPECT_TRUE(setup.clients[0].Idle());
}

TEST(TcpFullBuffer, CallbackWaitingForAFullBufferGetsEveryByteThenTheClose) {
  for (bool server : {false, true}) {
    SCOPED_TRACE(server ? "server" : "client");
    ReportRecorder recorder;
    CallbackLog log;
    // As these expectations show, clearFrom at 10240 makes the callback consume only a full
    // buffer. 30000 bytes give two consumptions of 10240 (20480), and 9520 bytes stay unconsumed:
    // 20480 + 9520 = 30000.
    log.clearFrom = 10240;
    PeeredSide setup(log, server);
    std::string bytes = Pattern(30000);
    ASSERT_TRUE(setup.peer.SendAll(bytes));
    ASSERT_TRUE(SpinUntil([&] { return log.cleared.size() == 20480 && log.received.back().size() == 9520; },
                          {setup.side.get()}));
    // The consumed bytes followed by the unconsumed rest must rebuild the sent pattern exactly.
    EXPECT_EQ(log.cleared + log.received.back(), bytes);
    // Replacing the peer with an empty PlainSocket ends its connection. The side must notice this
    // even though 9520 bytes are still unconsumed.
    setup.peer = PlainSocket();
    ASSERT_TRUE(SpinUntil([&] { return !log.disconnected.empty(); }, {setup.side.get()}));
    EXPECT_FALSE(setup.Connected());
    EXPECT_TRUE(recorder.reports.empty());
  }
}

TEST(TcpFullBuffer, CallbackIsCalledAgainWhileFullAndThePeersCloseEndsTheConnection) {
  for (bool server : {false, true}) {
    SCOPED_TRACE(server ? "server" : "client");
    ReportRecorder recorder;
    CallbackLog log;
    // The callback never consumes, so the buffer stops at 10240 bytes and the remaining 19760 stay
    // in the system.
    log.clear = false;  // it waits for a message longer than the buffer
    PeeredSide setup(log, server);
    std::string bytes = Pattern(30000);
    ASSERT_TRUE(setup.peer.SendAll(bytes));
    ASSERT_TRUE(SpinUntil([&] { return !log.received.empty() && log.received.back().size() == 10240; },
                          {setup.side.get()}));
    size_t calls = log.received.size();
    // A full buffer is offered again on every CheckForEvents, always with the same first 10240
    // bytes, and the connection stays up.
    for (int i = 1; i <= 3; ++i) {
      setup.side->CheckForEvents();
      ASSERT_EQ(log.received.size(), calls + i) << "each CheckForEvents asks the callback again";
      EXPECT_EQ(log.received.back(), bytes.substr(0, 10240));
    }
    EXPECT_TRUE(setup.Connected());

    setup.peer = PlainSocket();  // 19760 bytes are still waiting in the system
    // The peer's close must end the connection even while the buffer is full and data is still
    // waiting. The disconnect reaches the same connection object that the receive callback saw.
    ASSERT_TRUE(SpinUntil([&] { return !log.disconnected.empty(); }, {setup.side.get()}));
    EXPECT_EQ(log.disconnected[0], log.receivedOn[0]);
    EXPECT_FALSE(setup.Connected());
    EXPECT_TRUE(recorder.reports.empty());
  }
}

TEST(TcpFullBuffer, CallbackConsumingOnALaterCallGetsTheRestInOrder) {
  for (bool server : {false, true}) {
    SCOPED_TRACE(server ? "server" : "client");
    ReportRecorder recorder;
    CallbackLog log;
    log.clear = false;
    PeeredSide setup(log, server);
    std::string bytes = Pattern(30000);
    ASSERT_TRUE(setup.peer.SendAll(bytes));
    ASSERT_TRUE(SpinUntil([&] { return !log.received.empty() && log.received.back().size() == 10240; },
                          {setup.side.get()}));
    // One more call that still refuses to consume, so the later consumption starts from a full
    // buffer that was already offered more than once.
    setup.side->CheckForEvents();
    log.clear = true;  // it makes up its mind on the next call
    // Once the callback consumes, the 19760 waiting bytes follow the first 10240 in order, with
    // nothing lost or repeated, until all 30000 are consumed.
    ASSERT_TRUE(SpinUntil([&] { return log.cleared.size() == bytes.size(); }, {setup.side.get()}));
    EXPECT_EQ(log.cleared, bytes);
    EXPECT_TRUE(setup.Connected());
    EXPECT_TRUE(recorder.reports.empty());
  }
}

TEST(TcpServer, ReceivingWithoutACallbackIsReported) {
  ReportRecorder recorder;
  CallbackLog log;
  ServerWithPlainClients setup(log, 1);
  // Without a receive callback, data still arrives but only leads to an advisory report.
  setup.server->SetReceiveCallback(nullptr);
  setup.clients[0].SendAll("unheard");
  ASSERT_TRUE(PollUntil([&] { return !recorder.reports.empty(); }, {setup.server.get()}));
  EXPECT_EQ(recorder.reports[0].message,
            "[TLNetwork] hum, although it's okay, you may want to check why no receive function "
            "is set");
  // Nothing consumes the 7 bytes of "unheard", so they stay in the connection's buffer, and the
  // client is kept.
  EXPECT_EQ(log.connected[0]->GetBufferSize(), 7);
  EXPECT_EQ(setup.server->GetNumberOfClient(), 1);
}

TEST(TcpClient, PeerClosingEndsTheConnection) {
  ReportRecorder recorder;
  CallbackLog log;
  PlainSocket listener = PlainSocket::Listen();
  NetPointer client = MakeNet(TLNETWORK::TCP, false);
  log.Attach(client.get());
  ASSERT_TRUE(client->Open("127.0.0.1", listener.Port()));
  {
    // The accepted peer lives only inside this block. Leaving the block after the data arrived
    // closes it.
    PlainSocket peer = listener.Accept();
    peer.SendAll("last words");
    ASSERT_TRUE(PollUntil([&] { return !log.received.empty(); }, {client.get()}));
    // User data set just before the close. After the disconnect the connection must hand back null
    // rather than this pointer.
    log.receivedOn[0]->SetUserData(std::malloc(64));
  }
  ASSERT_TRUE(PollUntil([&] { return !log.disconnected.empty(); }, {client.get()}));
  TLNETWORKCONNECTION* connection = log.disconnected[0];
  EXPECT_EQ(connection, log.receivedOn[0]);
  EXPECT_EQ(connection->GetUserData(), nullptr);
  // -1 is the state of a closed connection, against 2 for a live one in TalkBothWays.
  EXPECT_EQ(connection->GetState(), -1);
  EXPECT_FALSE(client->IsConnected());
  EXPECT_TRUE(recorder.reports.empty());

  // The owner was told by the disconnect callback: later polls write one warning line, no dialog.
  DebugCapture output;
  PollTimes(3, {client.get()});
  EXPECT_TRUE(recorder.reports.empty());
  std::string written = output.Text();
  const std::string warning = "[TL Network] Socket invalid should not call CheckForEvents";
  // The warning must appear once and only once over three polls, so the second search starts just
  // past the first match.
  size_t at = written.find(warning);
  EXPECT_NE(at, std::string::npos) << written;
  EXPECT_EQ(written.find(warning, at + 1), std::string::npos) << "once: " << written;
}

TEST(TcpClient, RefusedConnectionIsALineAndClosesTheConnection) {
  ReportRecorder recorder;
  CallbackLog log;
  DebugCapture output;
  NetPointer client = MakeNet(TLNETWORK::TCP, false);
  log.Attach(client.get());
  // Open succeeds even with nothing listening on the port. The refusal arrives later, during
  // polling, as a disconnect.
  ASSERT_TRUE(client->Open("127.0.0.1", FreeTcpPort()));
  ASSERT_TRUE(PollUntil([&] { return !log.disconnected.empty(); }, {client.get()}));
  EXPECT_EQ(log.disconnected[0]->GetState(), -1);
  EXPECT_EQ(client->GetLastFailure().error, ECONNREFUSED);
  EXPECT_TRUE(recorder.reports.empty()) << "no dialog for what the peer did";
  std::string written = output.Text();
  // Only the first written line is matched. The number in parentheses may be any digits, and
  // NoDebugName appears because no debug name was set.
  EXPECT_TRUE(Matches(written.substr(0, written.find('\n')),
                      ".*\\[TLNetwork\\] ClientTCP, error on recv \\(\\d+\\) - NoDebugName: "
                      "Connection refused \\(ECONNREFUSED\\)"))
      << written;
  EXPECT_EQ(written.find("10061"), std::string::npos) << written;
}

TEST(TcpClient, AddressTextsThatLeadNowhereAreReportedAndConnectNowhere) {
  struct Case {
    const char* address;
    const char* message;
  } cases[] = {{"999.1.1.1", "Adresse IP Invalid: 999.1.1.1"},
               {"", "Cannot resolve address []: Name or service not known"}};
  for (const Case& c : cases) {
    ReportRecorder recorder;
    PlainSocket listener = PlainSocket::Listen();
    NetPointer client = MakeNet(TLNETWORK::TCP, false);
    // A client that reached a peer before: the bad address must not send it back there.
    ASSERT_TRUE(client->Open("127.0.0.1", listener.Port()));
    // The first accepted connection is kept open so it is not taken for a new one later.
    PlainSocket first = listener.Accept();
    client->Close();
    EXPECT_FALSE(client->Open(c.address, listener.Port())) << c.address;
    ASSERT_EQ(recorder.reports.size(), 1u);
    EXPECT_EQ(recorder.reports[0].message, c.message);
    EXPECT_FALSE(client->IsConnected());
    PollTimes(3, {client.get()});
    EXPECT_TRUE(listener.Idle()) << c.address << ": no connection reached the listener";
  }
}

TEST(TcpClient, ReceivingWithoutACallbackOrRefusingIsReported) {
  ReportRecorder recorder;
  CallbackLog log;
  TcpPair pair(log);
  // With no callback, the first message brings one advisory report. With a callback returning
  // false, the second message brings one more. The waits check for exactly 1 and then 2 reports,
  // so each message must raise just one.
  pair.client->SetReceiveCallback(nullptr);
  pair.server->SendTextTo(pair.serverSide, "one");
  ASSERT_TRUE(PollUntil([&] { return recorder.reports.size() == 1; }, {pair.client.get()}));
  pair.client->SetReceiveCallback([](TLNETWORKCONNECTION*) { return false; });
  pair.server->SendTextTo(pair.serverSide, "two");
  ASSERT_TRUE(PollUntil([&] { return recorder.reports.size() == 2; }, {pair.client.get()}));
  EXPECT_EQ(Messages(recorder),
            (std::vector<std::string>{"[TLNetwork] ClientTCP: hum, although it's okay, you may "
                                      "want to check why no receive function is set",
                                      "[TLNetwork] TODO, ClientTCP wants to disconnecte"}));
  // Unlike the TCP server, the client only reports the refusal and keeps its connection.
  EXPECT_TRUE(pair.client->IsConnected()) << "refusing does not disconnect a client";
}

TEST(Sending, EmptyTextsSendNothing) {
  ReportRecorder recorder;
  CallbackLog log;
  PlainSocket listener = PlainSocket::Listen();
  NetPointer client = MakeNet(TLNETWORK::TCP, false);
  log.Attach(client.get());
  ASSERT_TRUE(client->Open("127.0.0.1", listener.Port()));
  PlainSocket peer = listener.Accept();
  // Both an empty text and a zero length succeed without putting any bytes on the wire. The peer
  // stays idle, and "x" then arrives alone.
  EXPECT_TRUE(client->SendText(""));
  EXPECT_TRUE(client->Send("ignored", 0));
  PollTimes(5, {client.get()});
  EXPECT_TRUE(peer.Idle());
  EXPECT_TRUE(client->SendText("x"));
  EXPECT_EQ(peer.Receive(), "x");

  // log.connected[0] is taken as the server's connection, because the client attached to the log
  // above adds none to that list, as TcpPair and PeeredSide also expect.
  ServerWithPlainClients setup(log, 1);
  EXPECT_TRUE(setup.server->SendTextTo(log.connected[0], ""));
  PollTimes(5, {setup.server.get()});
  EXPECT_TRUE(setup.clients[0].Idle());
  EXPECT_TRUE(recorder.reports.empty());
}

TEST(Sending, NullTextsAndDataAreReportedAndRefused) {
  ReportRecorder recorder;
  CallbackLog log;
  ServerWithPlainClients setup(log, 1);
  TLNETWORKCONNECTION* connection = log.connected[0];
  PlainSocket listener = PlainSocket::Listen();
  NetPointer client = MakeNet(TLNETWORK::TCP, false);
  NetPointer udpServer = MakeNet(TLNETWORK::UDP, true);
  ASSERT_TRUE(client->Open("127.0.0.1", listener.Port()));
  // Port 0 is passed to Open, and the socket is set to broadcast so that the null check of a
  // broadcasting UDP SendAll is covered too.
  ASSERT_TRUE(udpServer->Open(nullptr, 0));
  udpServer->SetBroadcast();
  PlainSocket peer = listener.Accept();
  struct Case {
    std::function<bool()> call;
    const char* message;
  } cases[] = {
      {[&] { return client->SendText(nullptr); }, "[TLNetwork] NULL text refused by SendText"},
      {[&] { return client->Send(nullptr, 4); }, "[TLNetwork] NULL data refused by Send"},
      {[&] { return setup.server->SendTextAll(nullptr); }, "[TLNetwork] NULL text refused by SendTextAll"},
      {[&] { return setup.server->SendAll(nullptr, 4); }, "[TLNetwork] NULL data refused by SendAll"},
      {[&] { return udpServer->SendAll(nullptr, 4); }, "[TLNetwork] NULL data refused by SendAll"},
      {[&] { return setup.server->SendTextTo(connection, nullptr); }, "[TLNetwork] NULL text refused by SendTextTo"},
      {[&] { return setup.server->SendTo(connection, nullptr, 4); }, "[TLNetwork] NULL data refused by SendTo"},
      {[&] { return MakeNet(TLNETWORK::TCP, false)->Open(nullptr, 4567); },
       "[TLNetwork] NULL address refused by a client's Open"},
      {[&] { return MakeNet(TLNETWORK::UDP, false)->Open(nullptr, 4567); },
       "[TLNetwork] NULL address refused by a client's Open"},
  };
  // Every null input must return false with one level-1 report. The polls after the loop confirm
  // that nothing reached either peer.
  for (const Case& c : cases) {
    recorder.reports.clear();
    EXPECT_FALSE(c.call()) << c.message;
    ASSERT_EQ(recorder.reports.size(), 1u) << c.message;
    EXPECT_EQ(recorder.reports[0].message, c.message);
    EXPECT_EQ(recorder.reports[0].level, 1);
  }
  PollTimes(3, {client.get(), setup.server.get()});
  EXPECT_TRUE(peer.Idle());
  EXPECT_TRUE(setup.clients[0].Idle());

  recorder.reports.clear();
  // Setting a valid name is silent. Only the null one is reported, with its failed condition.
  client->SetDebugName("named");
  client->SetDebugName(nullptr);
  ASSERT_EQ(Messages(recorder), std::vector<std::string>{"[TLNetwork] NULL debug name refused by SetDebugName"});
  EXPECT_EQ(recorder.reports[0].condition, "name == NULL");
}

TEST(UdpServer, EachDatagramIsSeenAlone) {
  ReportRecorder recorder;
  CallbackLog log;
  // The datagram sizes, 1 + (i * 37) % 100, stay between 1 and 100; for example, i = 3 gives 1 +
  // 111 % 100 = 12. The second argument to Pattern makes each datagram's content differ.
  log.clear = false;  // even unconsumed bytes are replaced by the next datagram
  uint16_t port = FreeUdpPort();
  NetPointer server = MakeNet(TLNETWORK::UDP, true);
  log.Attach(server.get());
  ASSERT_TRUE(server->Open(nullptr, port));
  PlainSocket sender = PlainSocket::Udp();
  std::vector<std::string> datagrams;
  for (int i = 0; i < 150; ++i) {
    datagrams.push_back(Pattern(1 + (i * 37) % 100, i));
    sender.SendTo(datagrams.back(), port);
  }
  std::this_thread::sleep_for(std::chrono::milliseconds(20));  // loopback delivers at once
  // The log must receive each datagram as a separate call, in the order sent, with none merged.
  server->CheckForEvents();  // one call handles every waiting datagram
  EXPECT_EQ(log.received, datagrams);
  EXPECT_TRUE(recorder.reports.empty());
}

TEST(UdpServer, AnswersTheLastSender) {
  ReportRecorder recorder;
  CallbackLog log;
  uint16_t port = FreeUdpPort();
  NetPointer server = MakeNet(TLNETWORK::UDP, true);
  log.Attach(server.get());
  ASSERT_TRUE(server->Open(nullptr, port));
  PlainSocket first = PlainSocket::Udp(), second = PlainSocket::Udp();
  first.SendTo("from first", port);
  ASSERT_TRUE(PollUntil([&] { return log.received.size() == 1; }, {server.get()}));
  second.SendTo("from second", port);
  ASSERT_TRUE(PollUntil([&] { return log.received.size() == 2; }, {server.get()}));
  // receivedOn[1] is the record of the second sender's datagram, so the answer must go to the
  // second socket only.
  EXPECT_TRUE(server->SendTextTo(log.receivedOn[1], "answer"));
  // A zero-length SendTo returns true and, as second.Idle below expects, sends no datagram.
  EXPECT_TRUE(server->SendTo(log.receivedOn[1], "", 0));
  uint16_t from = 0;
  EXPECT_EQ(second.ReceiveFrom(&from), "answer");
  // The answer comes from the port the server opened on, not from some other socket.
  EXPECT_EQ(from, port);
  EXPECT_TRUE(first.Idle());
  EXPECT_TRUE(second.Idle());
  EXPECT_TRUE(recorder.reports.empty());
}

TEST(UdpServer, MisusedCallbacksAreReported) {
  // The port and sender are shared by both cases. This works because each server is destroyed at
  // the end of its case before the next one opens the same port.
  uint16_t port = FreeUdpPort();
  PlainSocket sender = PlainSocket::Udp();
  struct Case {
    TLNetworkReceive callback;
    int level;
    const char* message;
  } cases[] = {
      {nullptr, 0,
       "[TLNetwork] Although it's okay, you may want to check why this socket has no receive "
       "function set"},
      {[](TLNETWORKCONNECTION*) { return false; }, 1,
       "[TLNetwork] TODO, not planned that a UDP server disconnect a socket"},
  };
  for (const Case& c : cases) {
    ReportRecorder recorder;
    NetPointer server = MakeNet(TLNETWORK::UDP, true);
    server->SetReceiveCallback(c.callback);
    ASSERT_TRUE(server->Open(nullptr, port));
    sender.SendTo("x", port);
    ASSERT_TRUE(PollUntil([&] { return !recorder.reports.empty(); }, {server.get()}));
    EXPECT_EQ(recorder.reports[0].message, c.message);
    EXPECT_EQ(recorder.reports[0].level, c.level);
    size_t reported = recorder.reports.size();
    server.reset();
    EXPECT_EQ(recorder.reports.size(), reported) << "a UDP server has no connection to shut down";
  }
  ReportRecorder recorder;
  NetPointer server = MakeNet(TLNETWORK::UDP, true);
  // Open still succeeds with an address, but it reports the failed condition and its message.
  EXPECT_TRUE(server->Open("127.0.0.1", FreeUdpPort()));
  ASSERT_FALSE(recorder.reports.empty());
  EXPECT_EQ(recorder.reports[0].condition, "address != NULL");
  EXPECT_EQ(recorder.reports[0].message,
            "Address must be null for server as you do not try to reach someone");
}

TEST(UdpClient, TalksToAPlainPeer) {
  ReportRecorder recorder;
  CallbackLog log;
  PlainSocket peer = PlainSocket::Udp();
  NetPointer client = MakeNet(TLNETWORK::UDP, false);
  log.Attach(client.get());
  ASSERT_TRUE(client->Open("127.0.0.1", peer.Port()));
  // A UDP client counts as connected right after Open, with no handshake.
  EXPECT_TRUE(client->IsConnected());
  EXPECT_TRUE(client->SendText("ping"));
  // The empty text sends no datagram, so the peer sees "ping" alone and then nothing.
  EXPECT_TRUE(client->SendText(""));
  uint16_t from = 0;
  EXPECT_EQ(peer.ReceiveFrom(&from), "ping");
  EXPECT_TRUE(peer.Idle());
  // The peer answers to the source port of the client's datagram. Both replies must reach the
  // callback as two separate messages, in order.
  peer.SendTo("pong", from);
  peer.SendTo("pong again", from);
  ASSERT_TRUE(PollUntil([&] { return log.received.size() == 2; }, {client.get()}));
  EXPECT_EQ(log.received, (std::vector<std::string>{"pong", "pong again"}));
  EXPECT_TRUE(recorder.reports.empty());
}
