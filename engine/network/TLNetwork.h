// SPDX-FileCopyrightText: 2026 The Tessaloom and Cantovar authors
// SPDX-License-Identifier: Zlib
// TLNetwork: non-blocking TCP and UDP sockets, clients and servers, over IPv4.
//
// Make a socket object with TLNETWORK::CreateNetInterface, set its callbacks, Open it, then call
// CheckForEvents regularly (once per frame, say): nothing happens in the background. Each
// CheckForEvents reads what arrived and calls the callbacks; it never waits. Close or delete the
// object to close it.
//
// Each peer is a TLNETWORKCONNECTION with a 10240-byte receive buffer and a 10240-byte send
// buffer. The bytes carry no framing: the receive callback reads GetBuffer/GetReceivedSize and
// consumes what it used with Consume (or the older 16-bit GetBufferSize and Clear); what it
// leaves stays at the front of the buffer. A TCP
// connection keeps bytes the system cannot take yet (at most 10239) and sends them on a later
// call; UDP never keeps bytes. While a TCP receive buffer is full nothing more is read from that
// connection: its bytes wait in the system until the callback clears room, and the callback is
// called again at each CheckForEvents to decide (consume, or close). A peer that closes while the
// buffer stays full ends the connection all the same.
//
// Failures are reported through TLREPORT and the call goes on, returning false or 0. A null text,
// or null data with a length above 0, is reported and refused (false; SetDebugName keeps the name).
// TryOpen hands its failure back to the caller instead, and only writes its report as a line.
// What the peer or the network does (a refused, reset or lost connection) is only written as a
// line under every report policy: the owner sees it in the connection's state, the disconnect
// callback and GetLastFailure. CheckForEvents on an object that is not open (never opened, a
// failed Open, after Close) does nothing; on a TCP client without a connection it writes one
// warning line, until it connects again.
#pragma once
#include <cstdint>
#include <functional>
#include <string>

#include "engine/common/TLExport.h"

class TL_API TLNETWORKCONNECTION {
 public:
  TLNETWORKCONNECTION() = default;
  TLNETWORKCONNECTION(const TLNETWORKCONNECTION&) = delete;
  TLNETWORKCONNECTION& operator=(const TLNETWORKCONNECTION&) = delete;
  virtual ~TLNETWORKCONNECTION();

  // The received bytes not yet cleared, at the front of the receive buffer.
  virtual char* GetBuffer() = 0;
  virtual int16_t GetBufferSize() = 0;
  // Bytes waiting in the send buffer.
  virtual int16_t GetBufferSendSize() = 0;
  // The size of each buffer: 10240.
  virtual int16_t GetBufferMaxSize() = 0;
  // Drops the first n bytes of the receive buffer; more than it holds is reported and changes
  // nothing (false).
  virtual bool Clear(int16_t n) = 0;
  // Shuts the connection down, reads what is still waiting, and closes it. A TCP server lets a
  // client closed so go at its next CheckForEvents, telling the disconnect callback.
  virtual void Close() = 0;
  // -1 closed, 1 connecting, 2 connected (for servers: bound or listening).
  virtual int32_t GetState() = 0;
  // Memory of the owner's, attached to the connection. It must come from malloc: the connection
  // frees it with free when it is replaced and when the connection goes.
  virtual void SetUserData(void* data) = 0;
  virtual void* GetUserData() = 0;

  // Beside the calls above, with 32-bit sizes and memory the caller keeps.
  //
  // A pointer of the caller's (an object of the game, say) that the connection keeps and never
  // frees; nullptr at first. Separate from SetUserData's memory.
  virtual void SetUserPointer(void* pointer) = 0;
  virtual void* GetUserPointer() = 0;
  // GetBufferSize, GetBufferSendSize, GetBufferMaxSize and Clear in 32 bits.
  virtual int32_t GetReceivedSize() = 0;
  virtual int32_t GetSendSize() = 0;
  virtual int32_t GetCapacity() = 0;
  virtual bool Consume(int32_t n) = 0;
};

using TLNetworkReceive = bool (*)(TLNETWORKCONNECTION* connection);
using TLNetworkConnect = bool (*)(TLNETWORKCONNECTION* connection);
using TLNetworkDisconnect = void (*)(TLNETWORKCONNECTION* connection);
// The same callbacks as functions that may carry their context (a lambda capturing the object
// that owns the socket).
using TLNetworkReceiveFunction = std::function<bool(TLNETWORKCONNECTION* connection)>;
using TLNetworkConnectFunction = std::function<bool(TLNETWORKCONNECTION* connection)>;
using TLNetworkDisconnectFunction = std::function<void(TLNETWORKCONNECTION* connection)>;

// The outcome of a call that hands its failure to the caller: true when it worked; otherwise the
// system's error and a text naming the step that failed with the system's own words, such as
// "TLNetServerTCP bind: Address already in use (EADDRINUSE)".
struct TLNETRESULT {
  bool ok = true;
  int error = 0;  // the errno value (0 when no system call failed)
  std::string text;
  explicit operator bool() const { return ok; }
};

class TL_API TLNETWORK {
 public:
  enum ENUM_TLSOCKETYPE : int32_t { UDP = 0, TCP = 1 };

  // A new client (connects to one address) or server (binds a local port) of the given type, or
  // nullptr for an unknown type. The caller deletes it.
  static TLNETWORK* CreateNetInterface(ENUM_TLSOCKETYPE type, bool server);

  TLNETWORK() = default;
  TLNETWORK(const TLNETWORK&) = delete;
  TLNETWORK& operator=(const TLNETWORK&) = delete;
  // Closes the socket and, for a TCP server, every client (without telling the disconnect
  // callback).
  virtual ~TLNETWORK();

  // Clients: connect to address (dotted IPv4 or a host name) and port; a TCP client is then
  // connecting until a later CheckForEvents finds the connection made. An address that is not
  // IPv4 or does not resolve is reported and Open returns false without connecting. Servers: bind the port
  // on every local address (a UDP server wants a null address; a TCP server ignores it). Port 0
  // fails, except for a UDP server, which then takes a free port.
  virtual bool Open(const char* address, uint16_t port) = 0;
  // Closes the socket (a TCP server: every client too, each told to the disconnect callback, then
  // the listening socket; a TCP client: its connection, told likewise and its user data freed, as
  // when the peer closes), so that peers see the end. The object can be opened again. Called from
  // a TCP server's callback, it closes once that CheckForEvents is over. Deleting the object
  // closes it as well.
  virtual void Close() = 0;
  // A name shown in the socket error reports.
  virtual void SetDebugName(const char* name) = 0;
  virtual bool IsClient() = 0;
  virtual bool IsServer() = 0;
  virtual bool IsTCP() = 0;
  virtual bool IsUDP() = 0;
  virtual bool IsBroadcast() = 0;
  // The object's own connection is in state 2.
  virtual bool IsConnected() = 0;
  // Called after bytes arrived on a connection; false asks to drop it (a TCP server does).
  virtual void SetReceiveCallback(TLNetworkReceive callback) = 0;
  // A TCP server asks it whether an accepted client stays; without one, clients are refused.
  virtual void SetConnectCallback(TLNetworkConnect callback) = 0;
  // Told that a TCP connection is going away, before it is closed.
  virtual void SetDisconnectCallback(TLNetworkDisconnect callback) = 0;
  // Clients and UDP servers read what arrived (UDP: each datagram alone replaces the receive
  // buffer). A TCP server accepts at most one client (it looks for one at most once a
  // millisecond), then sends what waits and reads once for each client.
  virtual void CheckForEvents() = 0;
  // Lets a UDP socket that is open send to the broadcast address.
  virtual bool SetBroadcast() = 0;
  // Clients: send to the peer. True when every byte was sent or kept to be sent; false on an
  // error, or when a TCP message could not be kept whole in the send buffer should the system take
  // only part of it: then none of its bytes left and the call can be repeated later (a message of
  // more than 10239 bytes never fits, and is reported too). Length 0 sends nothing (true); a
  // negative length is refused (false).
  virtual bool Send(const void* data, int32_t length) = 0;
  // Send of the text without its terminating zero.
  virtual bool SendText(const char* text) = 0;
  // UDP server: to every host on the local network at the server's port (after SetBroadcast).
  // TCP server: SendTo every client.
  virtual bool SendAll(const void* data, int32_t length) = 0;
  virtual bool SendTextAll(const char* text) = 0;
  // Servers: to one connection (for a UDP server, its own: the sender of the last datagram). A TCP
  // message is sent whole or not at all, as Send does.
  virtual bool SendTo(TLNETWORKCONNECTION* connection, const void* data, int32_t length) = 0;
  virtual bool SendTextTo(TLNETWORKCONNECTION* connection, const char* text) = 0;
  // The number of clients of a TCP server.
  virtual int32_t GetNumberOfClient() = 0;

  // Beside the calls above.
  //
  // Open that hands its failure back instead of showing it: the failure is written as the
  // report's line (or given to the report callback), never shown in a dialog. A server may ask
  // for port 0, TCP as well as UDP: the system chooses a free port, read it with GetPort.
  virtual TLNETRESULT TryOpen(const char* address, uint16_t port) = 0;
  // The port: a server's bound port (the one the system chose for port 0), a client's peer's.
  virtual uint16_t GetPort() = 0;
  // The last socket failure of this object (ok while none happened).
  virtual const TLNETRESULT& GetLastFailure() = 0;
  // The callbacks as functions with their context; each replaces the callback set before by either
  // call, and an empty function removes it.
  virtual void OnReceive(TLNetworkReceiveFunction callback) = 0;
  virtual void OnConnect(TLNetworkConnectFunction callback) = 0;
  virtual void OnDisconnect(TLNetworkDisconnectFunction callback) = 0;
};

// Offered to programs that want one socket object at hand; the library never sets it.
extern TL_API TLNETWORK* TLNetwork;
