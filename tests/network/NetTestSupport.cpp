// SPDX-FileCopyrightText: 2026 The Tessaloom and Cantovar authors
// SPDX-License-Identifier: Zlib
#include "tests/network/NetTestSupport.h"

#include <arpa/inet.h>
#include <dirent.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <thread>

#include "tests/support/Loopback.h"
#include "tests/support/TestSupport.h"

namespace {

// Bounds every wait in this file: Accept, Receive, ReceiveFrom and SeesEndOfStream each poll at
// most this long, ReceiveExactly stops after it in total, SpinUntil gives up after it, and
// Connect's send timeout is its whole seconds (5 s).
constexpr int waitMilliseconds = 5000;

// True only when poll reports the descriptor ready within the time. A timeout (0) and a poll
// failure (-1) both give false. Readiness also covers end of stream and errors, so callers still
// check what the read returns.
bool Readable(int descriptor, int milliseconds) {
  pollfd entry{descriptor, POLLIN, 0};
  return poll(&entry, 1, milliseconds) > 0;
}

// The CallbackLog that the Log callbacks write to. Its constructor sets it and its destructor
// clears it, so only one log records at a time and the callbacks must not run after it is gone.
CallbackLog* activeLog = nullptr;

// Appends a copy of the whole current buffer on each call, so bytes left uncleared show up again
// in the next entry. With clear on and clearFrom 0, each entry holds only new bytes.
bool LogReceive(TLNETWORKCONNECTION* connection) {
  activeLog->received.emplace_back(connection->GetBuffer(), connection->GetBufferSize());
  activeLog->receivedOn.push_back(connection);
  // Example: with clearFrom 4 and 3 bytes buffered, nothing is cleared. After 2 more bytes arrive,
  // the entry is 5 bytes long, those 5 are appended to cleared, and the buffer is emptied.
  if (activeLog->clear && connection->GetBufferSize() >= activeLog->clearFrom) {
    activeLog->cleared += activeLog->received.back();
    connection->Clear(connection->GetBufferSize());
  }
  return activeLog->keep;
}

bool LogConnect(TLNETWORKCONNECTION* connection) {
  activeLog->connected.push_back(connection);
  return activeLog->accept;
}

void LogDisconnect(TLNETWORKCONNECTION* connection) { activeLog->disconnected.push_back(connection); }

}  // namespace

NetPointer MakeNet(TLNETWORK::ENUM_TLSOCKETYPE type, bool server) {
  return NetPointer(TLNETWORK::CreateNetInterface(type, server));
}

// Closes the descriptor held here before taking the other's, and leaves the other at -1 so its
// destructor closes nothing. The self check keeps a self-move from closing its own descriptor.
PlainSocket& PlainSocket::operator=(PlainSocket&& other) noexcept {
  if (this != &other) {
    if (descriptor >= 0) close(descriptor);
    descriptor = other.descriptor;
    other.descriptor = -1;
  }
  return *this;
}

PlainSocket::~PlainSocket() {
  if (descriptor >= 0) close(descriptor);
}

// SO_REUSEADDR lets a port that an earlier socket left in TIME_WAIT be bound again. If bind or
// listen fails, result's destructor closes the new descriptor and an invalid socket is returned.
PlainSocket PlainSocket::Listen(uint16_t port, int backlog) {
  PlainSocket result(socket(AF_INET, SOCK_STREAM, 0));
  int on = 1;
  setsockopt(result.descriptor, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
  sockaddr_in address = Loopback(port);
  if (bind(result.descriptor, AsSockaddr(&address), sizeof address) != 0 ||
      listen(result.descriptor, backlog) != 0)
    return PlainSocket();
  return result;
}

PlainSocket PlainSocket::Connect(uint16_t port) {
  PlainSocket result(socket(AF_INET, SOCK_STREAM, 0));
  // Only sending gets a timeout, of waitMilliseconds in whole seconds; connect itself blocks as
  // usual.
  timeval timeout{waitMilliseconds / 1000, 0};
  setsockopt(result.descriptor, SOL_SOCKET, SO_SNDTIMEO, &timeout, sizeof timeout);
  sockaddr_in address = Loopback(port);
  if (connect(result.descriptor, AsSockaddr(&address), sizeof address) != 0) return PlainSocket();
  return result;
}

PlainSocket PlainSocket::Udp(uint16_t port) {
  PlainSocket result(socket(AF_INET, SOCK_DGRAM, 0));
  sockaddr_in address = Loopback(port);
  if (bind(result.descriptor, AsSockaddr(&address), sizeof address) != 0) return PlainSocket();
  return result;
}

// getsockname's result is not checked, so on a socket with no name the zeroed address gives port
// 0.
uint16_t PlainSocket::Port() const {
  sockaddr_in address{};
  socklen_t length = sizeof address;
  getsockname(descriptor, AsSockaddr(&address), &length);
  return ntohs(address.sin_port);
}

// Waiting for readability first keeps accept from blocking forever when no client comes. A timeout
// gives an invalid socket.
PlainSocket PlainSocket::Accept() const {
  if (!Readable(descriptor, waitMilliseconds)) return PlainSocket();
  return PlainSocket(accept(descriptor, nullptr, nullptr));
}

void PlainSocket::SetNonBlocking() const {
  fcntl(descriptor, F_SETFL, fcntl(descriptor, F_GETFL) | O_NONBLOCK);
}

bool PlainSocket::SendAll(const std::string& bytes) const {
  size_t done = 0;
  while (done < bytes.size()) {
    ssize_t sent = send(descriptor, bytes.data() + done, bytes.size() - done, MSG_NOSIGNAL);
    if (sent <= 0) return false;
    done += sent;
  }
  return true;
}

bool PlainSocket::SendTo(const std::string& bytes, uint16_t port) const {
  sockaddr_in address = Loopback(port);
  return sendto(descriptor, bytes.data(), bytes.size(), 0, AsSockaddr(&address), sizeof address) ==
         static_cast<ssize_t>(bytes.size());
}

// MSG_DONTWAIT after the poll means recv never blocks. An error and an end of stream both resize
// the result to empty, so "" cannot be told apart from a timeout.
std::string PlainSocket::Receive(int size) const {
  if (!Readable(descriptor, waitMilliseconds)) return "";
  std::string bytes(size, '\0');
  ssize_t received = recv(descriptor, bytes.data(), size, MSG_DONTWAIT);
  bytes.resize(received > 0 ? received : 0);
  return bytes;
}

// An empty part (timeout, end of stream or error) ends the loop early, so the result can be
// shorter than count. Each Receive asks only for the bytes still missing.
std::string PlainSocket::ReceiveExactly(size_t count) const {
  std::string bytes;
  auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(waitMilliseconds);
  while (bytes.size() < count && std::chrono::steady_clock::now() < deadline) {
    std::string part = Receive(static_cast<int>(count - bytes.size()));
    if (part.empty()) break;
    bytes += part;
  }
  return bytes;
}

// The 64 KiB buffer holds the largest UDP payload, so a datagram is not cut short. port is filled
// only when a pointer is given.
std::string PlainSocket::ReceiveFrom(uint16_t* port) const {
  if (!Readable(descriptor, waitMilliseconds)) return "";
  std::string bytes(65536, '\0');
  sockaddr_in from{};
  socklen_t length = sizeof from;
  ssize_t received =
      recvfrom(descriptor, bytes.data(), bytes.size(), MSG_DONTWAIT, AsSockaddr(&from), &length);
  bytes.resize(received > 0 ? received : 0);
  if (port) *port = ntohs(from.sin_port);
  return bytes;
}

// A readable socket whose recv returns 0 has reached end of stream. A byte of data or an error
// gives false, and a byte read this way is lost.
bool PlainSocket::SeesEndOfStream() const {
  if (!Readable(descriptor, waitMilliseconds)) return false;
  char byte;
  return recv(descriptor, &byte, 1, MSG_DONTWAIT) == 0;
}

// A zero timeout makes poll only look, without waiting.
bool PlainSocket::Idle() const { return !Readable(descriptor, 0); }

// The probe listener closes when it goes out of scope, so the port is free again by the time it is
// returned.
uint16_t FreeTcpPort() {
  PlainSocket probe = PlainSocket::Listen();
  return probe.Port();
}

uint16_t FreeUdpPort() {
  PlainSocket probe = PlainSocket::Udp();
  return probe.Port();
}

// done is checked after each round of CheckForEvents, so a condition true from the start still
// costs one round. The 1 ms sleep keeps the loop from spinning. Returns false when the deadline
// passes first.
bool PollUntil(const std::function<bool()>& done, std::initializer_list<TLNETWORK*> sockets,
               int milliseconds) {
  auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
  while (std::chrono::steady_clock::now() < deadline) {
    for (TLNETWORK* socket : sockets) socket->CheckForEvents();
    if (done()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return false;
}

// done is checked before any polling, so a condition that already holds returns at once without
// calling CheckForEvents.
bool SpinUntil(const std::function<bool()>& done, std::initializer_list<TLNETWORK*> sockets) {
  auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(waitMilliseconds);
  while (!done()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    for (TLNETWORK* socket : sockets) socket->CheckForEvents();
  }
  return true;
}

void PollTimes(int count, std::initializer_list<TLNETWORK*> sockets) {
  for (int i = 0; i < count; ++i) {
    for (TLNETWORK* socket : sockets) socket->CheckForEvents();
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
}

// Takes over from any earlier log. The destructor sets none, even if a later log has replaced this
// one.
CallbackLog::CallbackLog() { activeLog = this; }

CallbackLog::~CallbackLog() { activeLog = nullptr; }

void CallbackLog::Attach(TLNETWORK* socket) const {
  socket->SetReceiveCallback(LogReceive);
  socket->SetConnectCallback(LogConnect);
  socket->SetDisconnectCallback(LogDisconnect);
}

std::string CallbackLog::All() const {
  std::string bytes;
  for (const std::string& part : received) bytes += part;
  return bytes;
}

// Joins, in order, the entries whose receivedOn at the same index matches. LogReceive grows
// received and receivedOn together, so their indexes line up.
std::string CallbackLog::On(const TLNETWORKCONNECTION* connection) const {
  std::string bytes;
  for (size_t i = 0; i < received.size(); ++i)
    if (receivedOn[i] == connection) bytes += received[i];
  return bytes;
}

// Tries every descriptor below 1024. getsockname fails on descriptors that are not open or not
// sockets, so those are skipped. Only IPv4 sockets match, and the first match wins.
int FindBoundSocket(uint16_t port, int type) {
  for (int descriptor = 0; descriptor < 1024; ++descriptor) {
    sockaddr_in address{};
    socklen_t length = sizeof address;
    int kind = 0;
    socklen_t kindLength = sizeof kind;
    if (getsockname(descriptor, AsSockaddr(&address), &length) == 0 &&
        address.sin_family == AF_INET && ntohs(address.sin_port) == port &&
        getsockopt(descriptor, SOL_SOCKET, SO_TYPE, &kind, &kindLength) == 0 && kind == type)
      return descriptor;
  }
  return -1;
}

// Counts the entries of /proc/self/fd, skipping . and .. (the only names starting with a dot
// there). opendir holds one descriptor of its own while reading, which the return subtracts.
int OpenDescriptors() {
  int count = 0;
  DIR* folder = opendir("/proc/self/fd");
  while (dirent* entry = readdir(folder))
    if (entry->d_name[0] != '.') ++count;
  closedir(folder);
  return count - 1;  // the folder's own descriptor
}

std::vector<std::string> Messages(const ReportRecorder& recorder) {
  std::vector<std::string> messages;
  for (const auto& report : recorder.reports) messages.push_back(report.message);
  return messages;
}

// Each byte depends only on its absolute position offset + i, so a stream built in chunks equals
// one call: Pattern(3, 0, 5) is the last 3 bytes of Pattern(8). Example: position 252 with seed 1
// gives (1764 + 1 + 31) & 0xFF = 1796 & 0xFF = 4.
std::string Pattern(size_t count, int seed, size_t offset) {
  std::string bytes(count, '\0');
  for (size_t i = 0; i < count; ++i) {
    size_t at = offset + i;
    bytes[i] = static_cast<char>((at * 7 + at / 251 + seed * 31) & 0xFF);
  }
  return bytes;
}
