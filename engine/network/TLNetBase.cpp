// SPDX-FileCopyrightText: 2026 The Tessaloom and Cantovar authors
// SPDX-License-Identifier: Zlib
// The socket base: the socket-layer start-up count, the callbacks, the error reports and the steps
// that clients and servers share.
#include <cstring>

#include "engine/network/TLNetwork_Private.h"
#include "engine/report/TLReport.h"

namespace net = platform::net;

// The number of live TLNetBase objects. The first object starts the socket layer and the last one
// cleans it up.
int32_t TLNetBase::mInstanceNumber = 0;

// Only the first object starts the socket layer, asking for version 2.2. A layer that reports
// another version is reported and cleaned up again.
TLNetBase::TLNetBase() {
  if (mInstanceNumber == 0) {
    uint16_t version = 0;
    if (net::Startup(0x0202, &version) != 0) {
      TL_REPORT(1, "true", "[TLNetwork] No winsock.dll available");
    } else if (version != 0x0202) {
      TL_REPORT(1, "true", "[TLNetwork] Winsock dll version problem (excpect 2.2)");
      net::Cleanup();
    }
  }
  ++mInstanceNumber;
}

TLNetBase::~TLNetBase() {
  // The connection is closed before the count drops, so the layer is still up while the socket
  // closes.
  mConnection.Close();
  if (--mInstanceNumber == 0) net::Cleanup();
  if (mInstanceNumber < 0) TL_REPORT(1, "mInstanceNumber < 0", "mInstanceNumber huge problem");
  mInitialized = false;
}

// Deleting the object was the only way to close it; a Close that does nothing would leave peers
// waiting on a socket the owner believes closed.
void TLNetBase::Close() {
  // Closes the socket and marks the object as not open. The count, callbacks and debug name stay
  // as they are.
  mConnection.Close();
  mInitialized = false;
}

void TLNetBase::SetDebugName(const char* name) {
  // A null name is refused, and the previous name stays.
  if (TL_NULL_TEXT(name, "[TLNetwork] NULL debug name refused by SetDebugName")) return;
  mDebugName = name;
}

// The base answers false. TLNetClientUDP and TLNetClientTCP override these for their kind.
bool TLNetBase::IsClient() { return false; }
bool TLNetBase::IsServer() { return false; }
bool TLNetBase::IsTCP() { return false; }
bool TLNetBase::IsUDP() { return false; }
bool TLNetBase::IsBroadcast() { return mBroadcast; }
// State 2 is connected. A TCP client stays at 1 until CheckForEvents sees its connection made.
bool TLNetBase::IsConnected() { return mConnection.mState == 2; }

// A null function pointer must leave the function empty, not holding a null pointer to call.
void TLNetBase::SetReceiveCallback(TLNetworkReceive callback) {
  OnReceive(callback ? TLNetworkReceiveFunction(callback) : nullptr);
}
void TLNetBase::SetConnectCallback(TLNetworkConnect callback) {
  OnConnect(callback ? TLNetworkConnectFunction(callback) : nullptr);
}
void TLNetBase::SetDisconnectCallback(TLNetworkDisconnect callback) {
  OnDisconnect(callback ? TLNetworkDisconnectFunction(callback) : nullptr);
}
// The std::function forms take the callback by move. An empty function marks the callback as
// unset, which ReceiveDatagrams and CheckForEvents check.
void TLNetBase::OnReceive(TLNetworkReceiveFunction callback) { mReceiveCallback = std::move(callback); }
void TLNetBase::OnConnect(TLNetworkConnectFunction callback) { mConnectCallback = std::move(callback); }
void TLNetBase::OnDisconnect(TLNetworkDisconnectFunction callback) {
  mDisconnectCallback = std::move(callback);
}

TLNETRESULT TLNetBase::TryOpen(const char* address, uint16_t port) {
  // Cleared first, so that only this Open's failure is returned. mReturnsFailures is set only for
  // the length of the Open call.
  mLastFailure = {};
  mReturnsFailures = true;
  bool opened = Open(address, port);
  mReturnsFailures = false;
  if (opened) return {};
  // The one refusal that is no socket failure: a client's Open without an address.
  if (mLastFailure.ok) mLastFailure = {false, 0, "a client's Open needs an address"};
  return mLastFailure;
}

uint16_t TLNetBase::GetPort() { return mPort; }

const TLNETRESULT& TLNetBase::GetLastFailure() { return mLastFailure; }

bool TLNetBase::SetBroadcast() {
  // The two checks report but do not stop the attempt. mBroadcast becomes true only when the
  // socket call succeeds.
  if (!mInitialized)
    TL_REPORT(1, "mInitialized == false",
              "Socket must be initialiszed with open prior to Setbroadcast");
  if (!IsUDP()) TL_REPORT(1, "IsUDP() == false", "Socket must be UPD to Setbroadcast");
  if (net::SetBroadcast(mConnection.mSocket, true) == net::SocketError) {
    ReportWinsockError("SetBroadcast", __LINE__);
    return false;
  }
  mBroadcast = true;
  return true;
}

bool TLNetBase::SendText(const char* text) {
  if (TL_NULL_TEXT(text, "[TLNetwork] NULL text refused by SendText")) return false;
  // The length comes from strlen, so the terminating null is not sent.
  return Send(text, static_cast<int32_t>(std::strlen(text)));
}

bool TLNetBase::SendTextAll(const char* text) {
  if (TL_NULL_TEXT(text, "[TLNetwork] NULL text refused by SendTextAll")) return false;
  return SendAll(text, static_cast<int32_t>(std::strlen(text)));
}

bool TLNetBase::SendTextTo(TLNETWORKCONNECTION* connection, const char* text) {
  if (TL_NULL_TEXT(text, "[TLNetwork] NULL text refused by SendTextTo")) return false;
  return SendTo(connection, text, static_cast<int32_t>(std::strlen(text)));
}

int32_t TLNetBase::GetNumberOfClient() {
  // The base always refuses and answers 0.
  TL_REPORT(1, "true", "GetNumberOfClient ionly works on TCP Server socket");
  return 0;
}

const char* TLNetBase::KeepSocketFailure(const char* context, int line) {
  // The system error text is read once, so the kept failure and the report show the same message.
  // The kept failure also holds the error code and the context.
  std::string text = net::LastSystemErrorText();
  mLastFailure = {false, net::LastSystemError(), std::string(context) + ": " + text};
  return FormatReport("%s (%d) - %s: %s", context, line, mDebugName.c_str(), text.c_str());
}

void TLNetBase::ReportWinsockError(const char* context, int line) {
  // Both reporters keep the same failure record and differ only in the report macro they use.
  TL_NET_REPORT(1, "true", KeepSocketFailure(context, line));
}

void TLNetBase::ReportPeerFailure(const char* context, int line) {
  TL_REPORT_LINE(1, "true", KeepSocketFailure(context, line));
}

bool TLNetBase::OpenFailed(const char* context, int line) {
  // Reports the failure, then closes the half-made socket. It returns false so that Open can
  // return its result directly.
  ReportWinsockError(context, line);
  return OpenFailedQuietly();
}

bool TLNetBase::OpenFailedQuietly() {
  // The socket is marked invalid so that later calls, such as ReceiveDatagrams, treat it as not
  // open.
  if (mConnection.mSocket != net::InvalidSocket) net::Close(mConnection.mSocket);
  mConnection.mSocket = net::InvalidSocket;
  return false;
}

bool TLNetBase::OpenSocket(net::Type type, const char* socketContext,
                           const char* nonBlockingContext) {
  mConnection.mSocket = net::Open(type);
  if (mConnection.mSocket == net::InvalidSocket) return OpenFailed(socketContext, __LINE__);
  // The socket is non-blocking, so sending, receiving and a TCP connect return at once with
  // WouldBlock instead of waiting.
  if (net::SetNonBlocking(mConnection.mSocket, true) == net::SocketError)
    return OpenFailed(nonBlockingContext, __LINE__);
  return true;
}

bool TLNetBase::ReadBoundPort(const char* context) {
  net::Address bound;
  if (net::GetName(mConnection.mSocket, &bound) == net::SocketError)
    return OpenFailed(context, __LINE__);
  // The port the system bound, converted from network to host byte order.
  mPort = net::HostPort(bound.port);
  return true;
}

void TLNetBase::ReceiveDatagrams() {
  if (mConnection.mSocket == net::InvalidSocket) return;  // not open, or closed by Close
  bool client = IsClient();
  if (mConnection.mBufferSendSize != 0) {
    if (client)
      TL_REPORT(1, "mConnection.mBufferSendSize != 0",
                "[TLNetwork] Ohoh, buffersenddata should not be filled on a udp");
    else
      TL_REPORT(1, "mConnection.mBufferSendSize != 0",
                "Ohoh, buffersenddata should not be filled on a udp");
  }
  // A loop rather than a call per datagram: a flooded socket must not deepen the stack.
  for (int read = 0; read < TLNetworkMostReadsPerCall; ++read) {
    int length = mConnection.ReceiveDatagram();
    if (length == 0) return;
    if (length == net::SocketError) {
      if (net::LastError() != net::WouldBlock)
        ReportPeerFailure(client ? "[TLNetwork] ClientUDP, error on recv"
                                 : "TLNetserverudp, error on recv",
                          __LINE__);
      return;
    }
    if (!mReceiveCallback) {
      if (client)
        TL_REPORT(1, "true",
                  "[TLNetwork] ClientUDP - hum, although it's okay, you may want to check why no "
                  "receive function is set");
      else
        TL_REPORT(0, "true",
                  "[TLNetwork] Although it's okay, you may want to check why this socket has no "
                  "receive function set");
      return;
    }
    if (!mReceiveCallback(&mConnection)) {
      if (client)
        TL_REPORT(1, "true", "[TLNetwork] TODO: disconnecting a UDP client socket");
      else
        TL_REPORT(1, "true", "[TLNetwork] TODO, not planned that a UDP server disconnect a socket");
    }
    if (mConnection.mState == -1) return;  // the callback closed the socket
  }
}
