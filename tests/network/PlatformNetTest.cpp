// SPDX-FileCopyrightText: 2026 The Tessaloom and Cantovar authors
// SPDX-License-Identifier: Zlib
// The socket layer under TLNetwork: Winsock error numbers and the Winsock behaviours the library
// relies on, against real sockets on 127.0.0.1.
#include <gtest/gtest.h>

#include <netdb.h>

#include <cerrno>
#include <string>

#include "platform/net/net.h"
#include "tests/network/NetTestSupport.h"

namespace net = platform::net;

namespace {

// Starts this test binary's copy of the socket layer for the test's duration.
class Started {
 public:
  // Startup and Cleanup come in pairs here, so the layer's start count returns to where it was
  // when the test ends.
  Started() { net::Startup(0x0202, nullptr); }
  ~Started() { net::Cleanup(); }
};

// port goes in through NetworkPort and tests read it back with HostPort, so Address holds ports in
// network order. The host is ParseHost's value for the loopback text.
net::Address LoopbackAt(uint16_t port) {
  net::Address address;
  address.family = net::FamilyInet;
  address.port = net::NetworkPort(port);
  address.host = net::ParseHost("127.0.0.1");
  return address;
}

// A socket of this layer, closed when it goes.
struct Owned {
  // Closes only a valid socket, so one can be made while the layer is not started and Open gives
  // InvalidSocket.
  explicit Owned(net::Type type) : socket(net::Open(type)) {}
  ~Owned() {
    if (socket != net::InvalidSocket) net::Close(socket);
  }
  net::Socket socket;
};

}  // namespace

// The first part runs before Started exists. Open must fail, and the error text gives the reason,
// while LastSystemError stays 0 because no system call failed.
TEST(PlatformNet, FailuresAreDescribedInTheSystemsOwnWords) {
  EXPECT_EQ(net::SystemErrorText(EADDRINUSE), "Address already in use (EADDRINUSE)");
  ASSERT_EQ(net::Open(net::Type::Stream), net::InvalidSocket);
  EXPECT_EQ(net::LastSystemError(), 0);
  EXPECT_EQ(net::LastSystemErrorText(), "the socket layer is not started: no socket object is alive");

  Started started;
  PlainSocket listener = PlainSocket::Listen();
  Owned second(net::Type::Stream);
  // The PlainSocket listener already holds the port, so the bind fails. The layer keeps both its
  // own number and the system's errno.
  ASSERT_EQ(net::Bind(second.socket, LoopbackAt(listener.Port())), net::SocketError);
  EXPECT_EQ(net::LastError(), 10048);
  EXPECT_EQ(net::LastSystemError(), EADDRINUSE);
  EXPECT_EQ(net::LastSystemErrorText(), "Address already in use (EADDRINUSE)");

  // A failure the layer makes itself carries the system's error it stands for.
  Owned unbound(net::Type::Stream);
  net::Address name;
  // GetName on a socket never bound fails inside the layer, yet its text is the system's EINVAL.
  ASSERT_EQ(net::GetName(unbound.socket, &name), net::SocketError);
  EXPECT_EQ(net::LastSystemErrorText(), "Invalid argument (EINVAL)");

  net::Address resolved;
  ASSERT_EQ(net::ResolveHost("no-such-host.invalid", &resolved), net::SocketError);
  // Name resolution errors come from getaddrinfo, so the text must match gai_strerror of the
  // stored code, not strerror.
  EXPECT_STREQ(net::LastSystemErrorText().c_str(), gai_strerror(net::LastSystemError()));
}

// Startups nest. After two Startups, one Cleanup leaves the layer started and the second stops it.
// A third Cleanup has nothing to undo and fails.
TEST(PlatformNet, StartupCountsLikeWinsock) {
  ASSERT_FALSE(net::Started());
  EXPECT_EQ(net::Open(net::Type::Stream), net::InvalidSocket);
  EXPECT_EQ(net::LastError(), net::NotInitialised);
  uint16_t version = 0;
  // Relies on no earlier test leaving the layer started, as the ASSERT above checks.
  EXPECT_EQ(net::Startup(0x0202, &version), 0);
  EXPECT_EQ(version, 0x0202);
  net::Startup(0x0202, nullptr);
  net::Cleanup();
  EXPECT_TRUE(net::Started());
  net::Cleanup();
  EXPECT_FALSE(net::Started());
  EXPECT_EQ(net::Cleanup(), net::SocketError);
}

TEST(PlatformNet, UnboundSocketHasNoName) {
  Started started;
  Owned tcp(net::Type::Stream), udp(net::Type::Datagram);
  net::Address name;
  EXPECT_EQ(net::GetName(tcp.socket, &name), net::SocketError);
  EXPECT_EQ(net::LastError(), net::InvalidArgument);
  EXPECT_EQ(net::GetName(udp.socket, &name), net::SocketError);
  ASSERT_EQ(net::Bind(udp.socket, LoopbackAt(0)), 0);
  ASSERT_EQ(net::GetName(udp.socket, &name), 0);
  EXPECT_NE(net::HostPort(name.port), 0);
}

TEST(PlatformNet, FailuresGiveWinsockNumbers) {
  Started started;
  // FreeTcpPort's probe is already closed, so nothing listens on closedPort and the connect is
  // refused.
  uint16_t closedPort = FreeTcpPort();
  PlainSocket listener = PlainSocket::Listen();

  Owned refused(net::Type::Stream);
  EXPECT_EQ(net::Connect(refused.socket, LoopbackAt(closedPort)), net::SocketError);
  EXPECT_EQ(net::LastError(), 10061);

  Owned nowhere(net::Type::Stream);
  net::Address anyHost = LoopbackAt(listener.Port());
  // AnyHost as a destination is rejected for a TCP connect and a UDP sendto alike.
  anyHost.host = net::AnyHost;
  EXPECT_EQ(net::Connect(nowhere.socket, anyHost), net::SocketError);
  EXPECT_EQ(net::LastError(), net::AddressNotAvailable);
  Owned datagrams(net::Type::Datagram);
  EXPECT_EQ(net::SendTo(datagrams.socket, "x", 1, anyHost), net::SocketError);
  EXPECT_EQ(net::LastError(), net::AddressNotAvailable);

  Owned pending(net::Type::Stream);
  net::SetNonBlocking(pending.socket, true);
  // A non-blocking connect on loopback may finish at once and return 0, so WouldBlock is checked
  // only when it fails.
  int result = net::Connect(pending.socket, LoopbackAt(listener.Port()));
  if (result == net::SocketError) {
    EXPECT_EQ(net::LastError(), net::WouldBlock);
  }

  Owned taken(net::Type::Stream);
  EXPECT_EQ(net::Bind(taken.socket, LoopbackAt(listener.Port())), net::SocketError);
  EXPECT_EQ(net::LastError(), 10048);

  char byte;
  // refused never connected, so a receive on it fails as not connected. -1 is no descriptor at all
  // and gives a different number.
  EXPECT_EQ(net::Receive(refused.socket, &byte, 1), net::SocketError);
  EXPECT_EQ(net::LastError(), net::NotConnected);
  EXPECT_EQ(net::Receive(-1, &byte, 1), net::SocketError);
  EXPECT_EQ(net::LastError(), 10038);
}

TEST(PlatformNet, AcceptedSocketsStayNonBlocking) {
  Started started;
  Owned listener(net::Type::Stream);
  net::SetNonBlocking(listener.socket, true);
  ASSERT_EQ(net::Bind(listener.socket, LoopbackAt(0)), 0);
  ASSERT_EQ(net::Listen(listener.socket), 0);
  net::Address bound;
  net::GetName(listener.socket, &bound);

  net::Address peer;
  // The listener is non-blocking, so Accept with no one waiting returns at once with WouldBlock
  // instead of hanging.
  EXPECT_EQ(net::Accept(listener.socket, &peer), net::InvalidSocket);
  EXPECT_EQ(net::LastError(), net::WouldBlock);

  PlainSocket client = PlainSocket::Connect(net::HostPort(bound.port));
  net::Socket accepted = net::InvalidSocket;
  // Up to 1000 tries without sleeping, since the connection can reach the non-blocking listener a
  // moment after Connect returns.
  for (int i = 0; i < 1000 && accepted == net::InvalidSocket; ++i)
    accepted = net::Accept(listener.socket, &peer);
  ASSERT_NE(accepted, net::InvalidSocket);
  EXPECT_EQ(peer.host, net::ParseHost("127.0.0.1"));
  EXPECT_TRUE(net::Connected(accepted));
  char byte;
  // The accepted socket must also be non-blocking: with nothing sent, Receive fails with
  // WouldBlock instead of waiting.
  EXPECT_EQ(net::Receive(accepted, &byte, 1), net::SocketError);
  EXPECT_EQ(net::LastError(), net::WouldBlock);
  net::Close(accepted);
}

TEST(PlatformNet, SendingToAGonePeerFailsWithoutASignal) {
  Started started;
  PlainSocket listener = PlainSocket::Listen();
  Owned client(net::Type::Stream);
  ASSERT_EQ(net::Connect(client.socket, LoopbackAt(listener.Port())), 0);
  // The returned PlainSocket is a temporary, so its destructor closes the accepted side at once.
  listener.Accept();  // accepted and closed at once
  std::string bytes(4096, 'x');
  int result = 0;
  // Early sends can land in the socket buffer and succeed, so up to 100 are tried until one fails.
  // Reaching the checks at all shows the failed send raised no signal that ended the process.
  for (int i = 0; i < 100 && result != net::SocketError; ++i)
    result = net::Send(client.socket, bytes.data(), static_cast<int>(bytes.size()));
  EXPECT_EQ(result, net::SocketError);
  int error = net::LastError();
  // Either of the two numbers passes for a send to a peer that is gone.
  EXPECT_TRUE(error == 10054 || error == 10058) << error;
}

TEST(PlatformNet, HostTexts) {
  Started started;
  EXPECT_EQ(net::ParseHost("127.0.0.1"), 0x0100007Fu);  // network order on this machine
  // A three-part address puts its last part in the low 16 bits, so "1.2.3" is the same host as
  // 1.2.0.3. "12.x" is no number and gives NoHost.
  EXPECT_EQ(net::ParseHost("1.2.3"), net::ParseHost("1.2.0.3"));
  EXPECT_EQ(net::ParseHost("12.x"), net::NoHost);
  net::Address address;
  ASSERT_EQ(net::ResolveHost("localhost", &address), 0);
  EXPECT_EQ(address.family, net::FamilyInet);
  EXPECT_EQ(address.host, net::ParseHost("127.0.0.1"));
  // An empty host name fails with HostNotFound instead of resolving to some address.
  EXPECT_EQ(net::ResolveHost("", &address), net::SocketError);
  EXPECT_EQ(net::LastError(), net::HostNotFound);
}
