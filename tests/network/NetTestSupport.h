// SPDX-FileCopyrightText: 2026 The Tessaloom and Cantovar authors
// SPDX-License-Identifier: Zlib
// What the network tests share: plain POSIX sockets on 127.0.0.1 that act as peers which are not
// TLNetwork, free ports, bounded polling and callbacks that record what they are told.
#pragma once
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "engine/network/TLNetwork.h"

using NetPointer = std::unique_ptr<TLNETWORK>;

// A socket object of TLNetwork, owned.
NetPointer MakeNet(TLNETWORK::ENUM_TLSOCKETYPE type, bool server);

// A plain BSD socket, closed when it goes.
class PlainSocket {
 public:
  explicit PlainSocket(int descriptor = -1) : descriptor(descriptor) {}
  PlainSocket(PlainSocket&& other) noexcept : descriptor(other.descriptor) { other.descriptor = -1; }
  PlainSocket& operator=(PlainSocket&& other) noexcept;
  ~PlainSocket();

  // A TCP listener on 127.0.0.1 (port 0: the system chooses) with the given backlog.
  static PlainSocket Listen(uint16_t port = 0, int backlog = 16);
  // A blocking TCP connection to 127.0.0.1:port.
  static PlainSocket Connect(uint16_t port);
  // A UDP socket bound to 127.0.0.1 (port 0: the system chooses).
  static PlainSocket Udp(uint16_t port = 0);

  int Descriptor() const { return descriptor; }
  uint16_t Port() const;
  // Accepts one connection, waiting at most a few seconds; an invalid socket on failure.
  PlainSocket Accept() const;
  void SetNonBlocking() const;
  // Sends every byte (blocking), true on success.
  bool SendAll(const std::string& bytes) const;
  bool SendTo(const std::string& bytes, uint16_t port) const;
  // What arrives within a few seconds: at most size bytes of one read ("" at end of stream or
  // on timeout).
  std::string Receive(int size = 65536) const;
  // Reads until count bytes came, the stream ended or a few seconds passed.
  std::string ReceiveExactly(size_t count) const;
  // One datagram and its sender's port, waiting a few seconds at most.
  std::string ReceiveFrom(uint16_t* port) const;
  // Whether a read now finds the end of the stream (true) rather than nothing yet (false).
  bool SeesEndOfStream() const;
  // Whether nothing is waiting to be read.
  bool Idle() const;

 private:
  int descriptor;
};

// A TCP or UDP port on 127.0.0.1 that nothing uses at the moment.
uint16_t FreeTcpPort();
uint16_t FreeUdpPort();

// Calls CheckForEvents on every socket until done() holds or about five seconds passed.
bool PollUntil(const std::function<bool()>& done, std::initializer_list<TLNETWORK*> sockets,
               int milliseconds = 5000);
// As PollUntil, without pausing between the rounds: for bytes on loopback, which are there as soon
// as their send returns.
bool SpinUntil(const std::function<bool()>& done, std::initializer_list<TLNETWORK*> sockets);
// Calls CheckForEvents on every socket count times.
void PollTimes(int count, std::initializer_list<TLNETWORK*> sockets);

// Records what the callbacks are told while it lives (one at a time).
struct CallbackLog {
  CallbackLog();
  ~CallbackLog();
  CallbackLog(const CallbackLog&) = delete;
  CallbackLog& operator=(const CallbackLog&) = delete;

  // Installs the recording callbacks on a socket object.
  void Attach(TLNETWORK* socket) const;

  std::vector<std::string> received;  // the receive buffer at each receive callback
  std::vector<TLNETWORKCONNECTION*> receivedOn, connected, disconnected;
  bool clear = true;   // the receive callback clears what it saw
  int clearFrom = 0;   // ... once the buffer holds at least this many bytes
  std::string cleared;  // what it cleared, in order
  bool keep = true;    // its result
  bool accept = true;  // the connect callback's result
  // Joined received bytes, of every connection or of one.
  std::string All() const;
  std::string On(const TLNETWORKCONNECTION* connection) const;
};

// The descriptor of this process's socket bound to port with the given type (SOCK_STREAM or
// SOCK_DGRAM), or -1: lets a test look at a socket that TLNetwork made.
int FindBoundSocket(uint16_t port, int type);

// The number of open descriptors of this process.
int OpenDescriptors();

// The messages of the reports a recorder saw.
class ReportRecorder;
std::vector<std::string> Messages(const ReportRecorder& recorder);
// Bytes of a recognisable pattern: count bytes starting at offset of stream seed.
std::string Pattern(size_t count, int seed = 0, size_t offset = 0);
