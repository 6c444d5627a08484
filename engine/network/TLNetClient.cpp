// SPDX-FileCopyrightText: 2026 The Tessaloom and Cantovar authors
// SPDX-License-Identifier: Zlib
// Clients: UDP, and TCP through TLNetClientTCP.
#include "engine/network/TLNetwork_Private.h"
#include "engine/report/TLReport.h"

namespace net = platform::net;

namespace {

// The Winsock error contexts of a client's Open, in call order.
struct ClientOpenContexts {
  // The context labels that name each step in a failure report.
  const char* socket;
  const char* nonBlocking;
  const char* port;
  const char* connect;
};

constexpr ClientOpenContexts udpClientContexts = {
    "TLNetClientUDP socket", "TLNetClientUDP ioctlsocket non-blocking",
    "TLNetClientUDP get UDP socket port", "TLNetClientUDP connect"};
constexpr ClientOpenContexts tcpClientContexts = {
    "TLNetClientTCP socket", "TLNetClientTCP ioctlsocket non-blocking",
    "TLNetClientTCP get TCP socket port", "TLNetClientTCP connect"};

}  // namespace

bool TLNetClientUDP::IsClient() { return true; }
bool TLNetClientUDP::IsUDP() { return true; }

// Serves TCP clients too, choosing the socket type and labels through IsTCP. mPort is both the
// port connected to and what GetPort returns. When it is 0, the socket's bound port is read into
// it first.
bool TLNetClientUDP::Open(const char* address, uint16_t port) {
  if (TL_NULL_TEXT(address, "[TLNetwork] NULL address refused by a client's Open")) return false;
  const ClientOpenContexts& contexts = IsTCP() ? tcpClientContexts : udpClientContexts;
  mPort = port;
  if (!OpenSocket(IsTCP() ? net::Type::Stream : net::Type::Datagram, contexts.socket,
                  contexts.nonBlocking))
    return false;
  if (mPort == 0 && !ReadBoundPort(contexts.port)) return false;
  // No connect without an address: it would go to the last peer's, or to this machine.
  if (!ResolveAddress(address)) return OpenFailedQuietly();
  mAddress.port = net::NetworkPort(mPort);
  // On a non-blocking TCP socket, WouldBlock means the connect is in progress and is no failure.
  // For UDP, connect only sets the one peer that datagrams go to.
  if (net::Connect(mConnection.mSocket, mAddress) == net::SocketError &&
      !(IsTCP() && net::LastError() == net::WouldBlock))
    return OpenFailed(contexts.connect, __LINE__);
  // A TCP connection is made in the background; CheckForEvents sees when it is done.
  mConnection.mState = IsTCP() ? 1 : 2;
  mInitialized = true;
  return true;
}

bool TLNetClientUDP::ResolveAddress(const char* address) {
  mAddress.family = net::FamilyInet;
  if (address[0] >= '0' && address[0] <= '9') {
    uint32_t host = net::ParseHost(address);
    // No address: the connect that follows fails instead of reaching 255.255.255.255.
    mAddress.host = host == net::NoHost ? net::AnyHost : host;
    if (host != net::NoHost) return true;
    // The code is 0 because a parse failure has no system error.
    mLastFailure = {false, 0, std::string("not an IPv4 address: ") + address};
    TL_NET_REPORT(1, "true", FormatReport("Adresse IP Invalid: %s", address));
    return false;
  }
  if (net::ResolveHost(address, &mAddress) != net::SocketError) return true;
  mLastFailure = {false, net::LastSystemError(), std::string(address) + ": " + net::LastSystemErrorText()};
  TL_NET_REPORT(1, "true", FormatReport("Cannot resolve address [%s]: %s", address, net::LastSystemErrorText().c_str()));
  return false;
}

// A UDP client has no connection to follow, so polling only reads datagrams.
void TLNetClientUDP::CheckForEvents() { ReceiveDatagrams(); }

bool TLNetClientUDP::Send(const void* data, int32_t length) {
  // A zero length succeeds without touching the socket. A negative length or null data is refused,
  // and a TCP client also refuses bytes that CanKeep cannot take.
  if (length == 0) return true;
  if (length < 0 || TL_NULL_TEXT(data, "[TLNetwork] NULL data refused by Send")) return false;
  if (IsTCP() && !mConnection.CanKeep(length, "Send")) return false;
  if (mConnection.mBufferSendSize != 0) {
    // Behind bytes already waiting: keep these too, in order.
    bool kept = mConnection.AppendSend(data, length);
    return mConnection.FlushSend() != -1 && kept;
  }
  int sent = net::Send(mConnection.mSocket, data, length);
  if (sent == net::SocketError) {
    int error = net::LastError();
    // WouldBlock, or NotConnected while a TCP connect is still in progress, means the socket
    // cannot take bytes yet. TCP keeps them for FlushSend in CheckForEvents, while UDP drops them
    // and returns false.
    if (error == net::WouldBlock || (error == net::NotConnected && mConnection.mState != 2))
      return IsTCP() && mConnection.AppendSend(data, length);
    // Any other error is kept and reported, and the socket is shut down.
    ReportPeerFailure("[TLNetwork] Client: Error on Send", __LINE__);
    net::Shutdown(mConnection.mSocket);
    return false;
  }
  if (sent < length) {
    // A short UDP send is reported at level 0 and counted as sent. TCP keeps the rest: with length
    // 1000 and 600 sent, the 400 bytes from offset 600 are kept.
    if (!IsTCP()) {
      TL_REPORT(0, "true", "[TLNetwork] UDP sent not a comptete message, message too large?");
      return true;
    }
    return mConnection.AppendSend(Bytes(data) + sent, length - sent);
  }
  return true;
}

bool TLNetClientUDP::SendAll(const void*, int32_t) {
  // A client has a single peer, so the server-side sends are refused.
  TL_REPORT(1, "true", "[TLNetwork] SendAll called on a client socket, wrong");
  return false;
}

bool TLNetClientUDP::SendTextAll(const char*) {
  TL_REPORT(1, "true", "[TLNetwork] SendTextAll called on a client socket, wrong");
  return false;
}

bool TLNetClientUDP::SendTo(TLNETWORKCONNECTION*, const void*, int32_t) {
  TL_REPORT(1, "true", "[TLNetwork] SendTo called on a client socket, wrong");
  return false;
}

bool TLNetClientUDP::SendTextTo(TLNETWORKCONNECTION*, const char*) {
  TL_REPORT(1, "true", "[TLNetwork] SendTextTo called on a client socket, wrong");
  return false;
}

bool TLNetClientTCP::IsUDP() { return false; }
bool TLNetClientTCP::IsTCP() { return true; }

void TLNetClientTCP::CheckForEvents() {
  if (mConnection.mSocket == net::InvalidSocket) {
    // Once until the next connection: the owner learnt of the end from the disconnect callback.
    if (!mToldPolledClosed) TL_REPORT_LINE(0, "true", "[TL Network] Socket invalid should not call CheckForEvents");
    mToldPolledClosed = true;
    return;
  }
  mToldPolledClosed = false;
  // Kept bytes go out before reading, so sends made while connecting leave once the socket is
  // ready.
  mConnection.FlushSend();
  auto read = mConnection.ReceiveStream();
  using StreamRead = TLNETWORKCONNECTIONPRIVATE::StreamRead;
  // A recv on a socket that is still connecting fails with NotConnected; this is treated as having
  // nothing to read yet.
  if (read == StreamRead::Failed && net::LastError() == net::NotConnected)
    read = StreamRead::Waiting;
  if (read == StreamRead::Waiting) {
    // The finished connect is noticed only while nothing is being read and the state is still 1.
    if (mConnection.mState == 1 && net::Connected(mConnection.mSocket)) mConnection.mState = 2;
    return;
  }
  if (read == StreamRead::Failed) ReportPeerFailure("[TLNetwork] ClientTCP, error on recv", __LINE__);
  // Any data, closure or failure means the connect finished, so the state is 2 before the
  // disconnect or receive callback runs.
  mConnection.mState = 2;
  if (read == StreamRead::Closed || read == StreamRead::Failed) {
    Disconnect();
    return;
  }
  // New bytes, or a full buffer: the callback decides again whether to consume or close.
  if (!mReceiveCallback)
    TL_REPORT(1, "true",
              "[TLNetwork] ClientTCP: hum, although it's okay, you may want to check why no "
              "receive function is set");
  else if (!mReceiveCallback(&mConnection))
    TL_REPORT(1, "true", "[TLNetwork] TODO, ClientTCP wants to disconnecte");
  // After the callback has had its turn, the connection ends if FullAfterPeerClosed says so.
  if (mConnection.FullAfterPeerClosed()) Disconnect();
}

void TLNetClientTCP::Close() {
  // Disconnect is skipped when the state is already -1, so Close does not run the disconnect
  // callback again.
  if (mConnection.mState != -1) Disconnect();
  mInitialized = false;
}

void TLNetClientTCP::Disconnect() {
  // The callback runs while the connection still holds its user data and socket. The user data is
  // then cleared before the socket closes.
  if (mDisconnectCallback) mDisconnectCallback(&mConnection);
  mConnection.SetUserData(nullptr);
  mConnection.Close();
}
