// SPDX-FileCopyrightText: 2026 The Tessaloom and Cantovar authors
// SPDX-License-Identifier: Zlib
#include "platform/net/net.h"

#include <arpa/inet.h>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace platform::net {

namespace {

// Kept per thread and set only by Fail, so a successful call never clears it.
thread_local int lastError = 0;
// Shared by all threads: Startup raises it, Cleanup lowers it, and Open and ResolveHost fail while
// it is 0.
int startCount = 0;

thread_local int lastSystemError = 0;
// Tells LastSystemErrorText that lastSystemError is a getaddrinfo code and not an errno value.
thread_local bool lastFromResolver = false;

// Winsock numbers for the errno values sockets give here.
int WinsockNumber(int error) {
  // Several errno values share one number (EPIPE and ESHUTDOWN both give 10058), and any unlisted
  // value gives 10107. On Linux EWOULDBLOCK equals EAGAIN, so both give 10035.
  switch (error) {
    case EINTR: return 10004;
    case EBADF: case ENOTSOCK: return 10038;
    case EACCES: case EPERM: return 10013;
    case EFAULT: return 10014;
    case EINVAL: return 10022;
    case EMFILE: case ENFILE: return 10024;
    case EAGAIN: return 10035;
    case EINPROGRESS: return 10036;
    case EALREADY: return 10037;
    case EDESTADDRREQ: return 10039;
    case EMSGSIZE: return 10040;
    case EPROTOTYPE: return 10041;
    case ENOPROTOOPT: return 10042;
    case EPROTONOSUPPORT: return 10043;
    case ESOCKTNOSUPPORT: return 10044;
    case EOPNOTSUPP: return 10045;
    case EPFNOSUPPORT: return 10046;
    case EAFNOSUPPORT: return 10047;
    case EADDRINUSE: return 10048;
    case EADDRNOTAVAIL: return 10049;
    case ENETDOWN: return 10050;
    case ENETUNREACH: return 10051;
    case ENETRESET: return 10052;
    case ECONNABORTED: return 10053;
    case ECONNRESET: return 10054;
    case ENOBUFS: case ENOMEM: return 10055;
    case EISCONN: return 10056;
    case ENOTCONN: return 10057;
    case EPIPE: case ESHUTDOWN: return 10058;
    case ETIMEDOUT: return 10060;
    case ECONNREFUSED: return 10061;
    case EHOSTDOWN: return 10064;
    case EHOSTUNREACH: return 10065;
    case ECANCELED: return 10103;
    default: return 10107;
  }
}

// EAI_SYSTEM reads errno, so this must run before anything else can change it; codes not listed
// give 11003.
int ResolverNumber(int error) {
  switch (error) {
    case EAI_NONAME: return HostNotFound;
    case EAI_AGAIN: return 11002;
    case EAI_NODATA: case EAI_ADDRFAMILY: return 11004;
    case EAI_MEMORY: return 10055;
    case EAI_SYSTEM: return WinsockNumber(errno);
    default: return 11003;
  }
}

// Records a Winsock error number with the system's error behind it (an errno value; 0 when no
// system call failed) and gives the failure result.
int Fail(int code, int systemError) {
  // All three per-thread values are set together; lastFromResolver is cleared so a socket error's
  // text never comes from gai_strerror, and ResolveHost sets it again after calling this.
  lastError = code;
  lastSystemError = systemError;
  lastFromResolver = false;
  return SocketError;
}

int FailWithErrno() {
  int error = errno;
  return Fail(WinsockNumber(error), error);
}

// The call's result, recording its error when it failed.
int Checked(long result) { return result < 0 ? FailWithErrno() : static_cast<int>(result); }

// The fields are copied without any byte-order change, since Address already holds port and host
// in network order; sin_zero stays zero from the value initialisation.
sockaddr_in ToSockaddr(const Address& address) {
  sockaddr_in result{};
  result.sin_family = address.family;
  result.sin_port = address.port;
  result.sin_addr.s_addr = address.host;
  return result;
}

Address FromSockaddr(const sockaddr_in& address) {
  Address result;
  result.family = address.sin_family;
  result.port = address.sin_port;
  result.host = address.sin_addr.s_addr;
  return result;
}

sockaddr* AsSockaddr(sockaddr_in* address) { return reinterpret_cast<sockaddr*>(address); }

int SetFlag(Socket socket, int option, bool on) {
  int value = on ? 1 : 0;
  return Checked(setsockopt(socket, SOL_SOCKET, option, &value, sizeof value));
}

}  // namespace

// requested is not looked at: every call succeeds, is counted and reports version 2.2 (0x0202).
int Startup(uint16_t requested, uint16_t* obtained) {
  ++startCount;
  if (obtained) *obtained = 0x0202;
  return 0;
}

// An unmatched Cleanup fails with NotInitialised and system error 0, and the count never goes
// below 0.
int Cleanup() {
  if (startCount == 0) return Fail(NotInitialised, 0);
  --startCount;
  return 0;
}

bool Started() { return startCount > 0; }

int LastError() { return lastError; }

int LastSystemError() { return lastSystemError; }

// strerrorname_np gives null for a number it does not know; then only strerror's text is returned.
std::string SystemErrorText(int error) {
  const char* name = strerrorname_np(error);
  std::string text = std::strerror(error);
  return name ? text + " (" + name + ")" : text;
}

// lastSystemError is 0 only when this thread has not failed yet or last failed with
// NotInitialised, since every other Fail passes an errno or resolver code.
std::string LastSystemErrorText() {
  if (lastFromResolver) return gai_strerror(lastSystemError);
  if (lastSystemError == 0) return "the socket layer is not started: no socket object is alive";
  return SystemErrorText(lastSystemError);
}

// Also false when getsockopt fails, for example on something that is not a socket; no error is
// recorded.
bool IsDatagram(Socket socket) {
  int type = 0;
  socklen_t length = sizeof type;
  return getsockopt(socket, SOL_SOCKET, SO_TYPE, &type, &length) == 0 && type == SOCK_DGRAM;
}

uint16_t NetworkPort(uint16_t hostPort) { return htons(hostPort); }

uint16_t HostPort(uint16_t networkPort) { return ntohs(networkPort); }

// SOCK_CLOEXEC keeps the socket from passing into a program started with exec. A failure comes
// back through Checked as -1, which is InvalidSocket.
Socket Open(Type type) {
  if (!Started()) return Fail(NotInitialised, 0);
  int kind = type == Type::Stream ? SOCK_STREAM : SOCK_DGRAM;
  return Checked(socket(AF_INET, kind | SOCK_CLOEXEC, 0));
}

// The current flags are read first so that only O_NONBLOCK changes.
int SetNonBlocking(Socket socket, bool on) {
  int flags = fcntl(socket, F_GETFL);
  if (flags < 0) return FailWithErrno();
  flags = on ? flags | O_NONBLOCK : flags & ~O_NONBLOCK;
  return Checked(fcntl(socket, F_SETFL, flags));
}

int SetReuseAddress(Socket socket, bool on) { return SetFlag(socket, SO_REUSEADDR, on); }

int SetBroadcast(Socket socket, bool on) { return SetFlag(socket, SO_BROADCAST, on); }

int GetName(Socket socket, Address* address) {
  sockaddr_in name{};
  socklen_t length = sizeof name;
  if (getsockname(socket, AsSockaddr(&name), &length) < 0) return FailWithErrno();
  // Only an unbound socket has port 0: binding always chooses one.
  if (name.sin_port == 0) return Fail(InvalidArgument, EINVAL);
  *address = FromSockaddr(name);
  return 0;
}

int Bind(Socket socket, const Address& address) {
  sockaddr_in name = ToSockaddr(address);
  return Checked(bind(socket, AsSockaddr(&name), sizeof name));
}

int Listen(Socket socket) { return Checked(listen(socket, SOMAXCONN)); }

// On a non-blocking socket EINPROGRESS becomes WouldBlock, with EINPROGRESS kept as the system
// error; Connected then tells when the connection is made.
int Connect(Socket socket, const Address& address) {
  if (address.host == AnyHost) return Fail(AddressNotAvailable, EADDRNOTAVAIL);
  sockaddr_in name = ToSockaddr(address);
  if (connect(socket, AsSockaddr(&name), sizeof name) == 0) return 0;
  int error = errno;
  return Fail(error == EINPROGRESS ? WouldBlock : WinsockNumber(error), error);
}

// getpeername succeeds only once the connection is established, so this is false while a connect
// is still under way.
bool Connected(Socket socket) {
  sockaddr_in peer{};
  socklen_t length = sizeof peer;
  return getpeername(socket, AsSockaddr(&peer), &length) == 0;
}

// On Linux an accepted socket does not take O_NONBLOCK from its listener, so the flag is copied
// here.
Socket Accept(Socket socket, Address* peer) {
  sockaddr_in name{};
  socklen_t length = sizeof name;
  Socket accepted = accept4(socket, AsSockaddr(&name), &length, SOCK_CLOEXEC);
  if (accepted < 0) return FailWithErrno();
  // The listener's mode is read only once a connection came: most accepts of a polling server
  // find nobody waiting, and they cost one call.
  int mode = fcntl(socket, F_GETFL);
  // errno is saved before close, which could change it, and the new socket is closed so that a
  // failure does not leave it open.
  if (mode < 0 || ((mode & O_NONBLOCK) && fcntl(accepted, F_SETFL, O_NONBLOCK) < 0)) {
    int error = errno;
    close(accepted);
    return Fail(WinsockNumber(error), error);
  }
  if (peer) *peer = FromSockaddr(name);
  return accepted;
}

// MSG_NOSIGNAL turns a write to a closed peer into an EPIPE failure, reported as 10058, instead of
// SIGPIPE.
int Send(Socket socket, const void* data, int length) {
  return Checked(send(socket, data, length, MSG_NOSIGNAL));
}

int SendTo(Socket socket, const void* data, int length, const Address& to) {
  if (to.host == AnyHost) return Fail(AddressNotAvailable, EADDRNOTAVAIL);
  sockaddr_in name = ToSockaddr(to);
  return Checked(sendto(socket, data, length, MSG_NOSIGNAL, AsSockaddr(&name), sizeof name));
}

int Receive(Socket socket, void* buffer, int size) {
  return Checked(recv(socket, buffer, size, 0));
}

int ReceiveFrom(Socket socket, void* buffer, int size, Address* from) {
  sockaddr_in name{};
  socklen_t length = sizeof name;
  int received = Checked(recvfrom(socket, buffer, size, 0, AsSockaddr(&name), &length));
  // Stream sockets give no sender: the address is left as it was.
  if (received >= 0 && from && length >= sizeof name) *from = FromSockaddr(name);
  return received;
}

// A timeout of 0 means poll never waits. POLLRDHUP reports the peer's shutdown even while its data
// is still unread, and a failing poll gives false without recording an error.
bool PeerClosed(Socket socket) {
  pollfd watched{socket, POLLRDHUP, 0};
  return poll(&watched, 1, 0) == 1 && (watched.revents & (POLLRDHUP | POLLHUP | POLLERR));
}

// Only sending stops: the socket can still receive what the peer sends.
int Shutdown(Socket socket) { return Checked(shutdown(socket, SHUT_WR)); }

int Close(Socket socket) { return Checked(close(socket)); }

uint32_t ParseHost(const char* text) { return inet_addr(text); }

// Only AF_INET results are asked for, so ai_addr holds a sockaddr_in, and only the first is used.
// The port in address is not written. For EAI_SYSTEM the errno value is kept and lastFromResolver
// stays false, so its text comes from strerror.
int ResolveHost(const char* name, Address* address) {
  if (!Started()) return Fail(NotInitialised, 0);
  addrinfo hints{};
  hints.ai_family = AF_INET;
  addrinfo* found = nullptr;
  int error = getaddrinfo(name, nullptr, &hints, &found);
  if (error != 0) {
    int systemError = error == EAI_SYSTEM ? errno : error;
    Fail(ResolverNumber(error), systemError);
    lastFromResolver = error != EAI_SYSTEM;
    return SocketError;
  }
  const auto* first = reinterpret_cast<const sockaddr_in*>(found->ai_addr);
  address->family = first->sin_family;
  address->host = first->sin_addr.s_addr;
  freeaddrinfo(found);
  return 0;
}

}  // namespace platform::net
