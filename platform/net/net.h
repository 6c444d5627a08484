// SPDX-FileCopyrightText: 2026 The Tessaloom and Cantovar authors
// SPDX-License-Identifier: Zlib
// IPv4 sockets for the network library: thin calls over BSD sockets that keep the Winsock model
// the library is written against.
//
// - Calls return 0 (or a count, or a socket) on success and -1 (SocketError, InvalidSocket) on
//   failure; the failure's Winsock error number is then read with LastError (errno values are
//   translated: EWOULDBLOCK -> 10035, ECONNREFUSED -> 10061, ...). Like WSAGetLastError it is kept
//   per thread and only changed by a failing call.
// - A non-blocking connect under way fails with WouldBlock, as Winsock's does.
// - GetName on a socket that was never bound fails with InvalidArgument (Winsock refuses to read
//   a port that was never chosen).
// - Connect or SendTo to the address 0.0.0.0 fails with AddressNotAvailable instead of reaching
//   this host.
// - Accepted sockets inherit non-blocking mode from the listening socket.
// - Sending to a peer that has gone away fails with an error; it never raises SIGPIPE.
// - Startup and Cleanup count like WSAStartup and WSACleanup: while the count is 0, making a
//   socket or resolving a name fails with NotInitialised.
#pragma once
#include <cstdint>
#include <string>

namespace platform::net {

using Socket = int;
constexpr Socket InvalidSocket = -1;
constexpr int SocketError = -1;

// The Winsock error numbers that callers test for.
constexpr int InvalidArgument = 10022;      // WSAEINVAL
constexpr int WouldBlock = 10035;           // WSAEWOULDBLOCK
constexpr int AddressNotAvailable = 10049;  // WSAEADDRNOTAVAIL
constexpr int NotConnected = 10057;         // WSAENOTCONN
constexpr int NotInitialised = 10093;       // WSANOTINITIALISED
constexpr int HostNotFound = 11001;         // WSAHOST_NOT_FOUND

// An IPv4 socket address laid out as sockaddr_in: family, then port and host in network order.
struct Address {
  uint16_t family = 0;
  uint16_t port = 0;
  uint32_t host = 0;
  uint8_t zero[8] = {};
};
static_assert(sizeof(Address) == 16);

constexpr uint16_t FamilyInet = 2;          // AF_INET
constexpr uint32_t AnyHost = 0;             // INADDR_ANY
constexpr uint32_t NoHost = 0xFFFFFFFFu;    // INADDR_NONE, also 255.255.255.255
constexpr uint32_t BroadcastHost = 0xFFFFFFFFu;

enum class Type { Datagram, Stream };

// Starts the socket layer; obtained receives the version granted (major in the low byte).
int Startup(uint16_t requested, uint16_t* obtained);
int Cleanup();
// Whether Startup has been called more often than Cleanup.
bool Started();

// The Winsock error number of this thread's last failing call.
int LastError();
// The system's error behind it: the errno value of the failing call (0 when the socket layer was
// not started), or the resolver's code for a host name that could not be resolved.
int LastSystemError();
// The system's own text of an errno value with its name: "Address already in use (EADDRINUSE)".
std::string SystemErrorText(int error);
// The system's own text of this thread's last failure (for a host name, the resolver's).
std::string LastSystemErrorText();
// Whether the socket is a datagram (UDP) socket.
bool IsDatagram(Socket socket);

// Port numbers between host and network order.
uint16_t NetworkPort(uint16_t hostPort);
uint16_t HostPort(uint16_t networkPort);

// A new IPv4 socket, or InvalidSocket.
Socket Open(Type type);
int SetNonBlocking(Socket socket, bool on);
int SetReuseAddress(Socket socket, bool on);
int SetBroadcast(Socket socket, bool on);
// The local address the socket is bound to; fails on a socket that was never bound.
int GetName(Socket socket, Address* address);
int Bind(Socket socket, const Address& address);
// Listens with the largest backlog the system allows.
int Listen(Socket socket);
int Connect(Socket socket, const Address& address);
// Whether a connect has completed: the socket has a peer.
bool Connected(Socket socket);
// One waiting connection (its address in peer when not nullptr), or InvalidSocket.
Socket Accept(Socket socket, Address* peer);
// Bytes sent, or SocketError.
int Send(Socket socket, const void* data, int length);
int SendTo(Socket socket, const void* data, int length, const Address& to);
// Bytes received (0: the peer closed, or an empty datagram), or SocketError.
int Receive(Socket socket, void* buffer, int size);
int ReceiveFrom(Socket socket, void* buffer, int size, Address* from);
// Whether the peer of a stream socket has closed its side (or the connection broke), even while
// bytes it sent are still waiting to be read.
bool PeerClosed(Socket socket);
// Stops sending on the socket.
int Shutdown(Socket socket);
int Close(Socket socket);

// The host of a dotted IPv4 text ("127.0.0.1") in network order, NoHost when it is not one.
uint32_t ParseHost(const char* text);
// The first IPv4 address of a host name into address (family and host); fails with HostNotFound
// and its kin.
int ResolveHost(const char* name, Address* address);

}  // namespace platform::net
