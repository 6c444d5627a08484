// SPDX-FileCopyrightText: 2026 The Tessaloom and Cantovar authors
// SPDX-License-Identifier: Zlib
// Servers: UDP, and TCP through TLNetServerTCP.
#include "engine/network/TLNetwork_Private.h"
#include "engine/report/TLReport.h"
#include "platform/clock/clock.h"

namespace net = platform::net;

namespace {

// Builds an IPv4 address for every local host at the given port, with the port passed through
// NetworkPort before it is stored.
net::Address AnyHostAt(uint16_t port) {
  net::Address address;
  address.family = net::FamilyInet;
  address.port = net::NetworkPort(port);
  address.host = net::AnyHost;
  return address;
}

}  // namespace

bool TLNetServerUDP::IsServer() { return true; }
bool TLNetServerUDP::IsUDP() { return true; }

// Steps run in order: make the non-blocking socket, bind it on every local host, then read the
// chosen port if 0 was asked. A non-null address is reported, but the open goes on.
bool TLNetServerUDP::Open(const char* address, uint16_t port) {
  if (address != nullptr)
    TL_NET_REPORT(1, "address != NULL", "Address must be null for server as you do not try to reach someone");
  mPort = port;
  if (!OpenSocket(net::Type::Datagram, "TLNetServerUDP socket",
                  "TLNetServerUDP ioctlsocket non-blocking"))
    return false;
  mAddress = AnyHostAt(mPort);
  if (net::Bind(mConnection.mSocket, mAddress) == net::SocketError)
    return OpenFailed("TLNetServerUDP bind", __LINE__);
  // The peer starts as the server's own address; each datagram read replaces it with its sender,
  // so SendTo on this connection answers the last sender.
  mConnection.mPeer = mAddress;
  // Only mPort takes the port the system chose; mAddress keeps port 0.
  if (mPort == 0 && !ReadBoundPort("TLNetServerUDP get UDP socket port")) return false;
  mConnection.mState = 2;
  mInitialized = true;
  return true;
}

void TLNetServerUDP::CheckForEvents() { ReceiveDatagrams(); }

// A server has no single peer, so this is refused: SendTo or SendAll name the target.
bool TLNetServerUDP::Send(const void*, int32_t) {
  TL_REPORT(1, "true",
            "[TLNetwork] Send called on a server socket, for broadcast sockets use sendall");
  return false;
}

bool TLNetServerUDP::SendText(const char*) {
  TL_REPORT(1, "true",
            "[TLNetwork] SendText called on a server socket, for broadcast sockets use sendall");
  return false;
}

// Length 0 returns true before data is checked, so null data of length 0 passes. A would-block
// error drops the message and returns false without shutting the socket down.
bool TLNetServerUDP::SendAll(const void* data, int32_t length) {
  if (!mBroadcast) {
    TL_REPORT(1, "true", "Only broadcast server socket can use to send");
    return false;
  }
  if (length == 0) return true;
  if (length < 0 || TL_NULL_TEXT(data, "[TLNetwork] NULL data refused by SendAll")) return false;
  net::Address everyone = AnyHostAt(mPort);
  everyone.host = net::BroadcastHost;
  if (net::SendTo(mConnection.mSocket, data, length, everyone) != net::SocketError) return true;
  if (net::LastError() != net::WouldBlock) {
    ReportPeerFailure("Send on server", __LINE__);
    net::Shutdown(mConnection.mSocket);
  }
  return false;
}

// This serves both server kinds through the virtual IsTCP. Only TCP ever keeps bytes, so for UDP
// the send buffer stays empty and the branch below is TCP only. Example: TCP, 3000 bytes, the
// system takes 1000: the other 2000 are kept, and CanKeep has already proved they fit.
bool TLNetServerUDP::SendTo(TLNETWORKCONNECTION* connection, const void* data, int32_t length) {
  if (length == 0) return true;
  if (length < 0 || TL_NULL_TEXT(data, "[TLNetwork] NULL data refused by SendTo")) return false;
  auto* conndata = dynamic_cast<TLNETWORKCONNECTIONPRIVATE*>(connection);
  if (conndata == nullptr) {
    TL_REPORT(1, "conndata == NULL", "Conn data is surprisigly null");
    return false;
  }
  if (IsTCP() && !conndata->CanKeep(length, "SendTo")) return false;
  if (conndata->mBufferSendSize != 0) {
    // Behind bytes already waiting: keep these too, in order.
    bool kept = conndata->AppendSend(data, length);
    return conndata->FlushSend() != -1 && kept;
  }
  // A TCP connection has its peer already: the address would only be copied and ignored.
  int sent = IsTCP() ? net::Send(conndata->mSocket, data, length)
                     : net::SendTo(conndata->mSocket, data, length, conndata->mPeer);
  if (sent == net::SocketError) {
    // TCP keeps the whole message, since nothing left. UDP drops it and returns false.
    if (net::LastError() == net::WouldBlock) return IsTCP() && conndata->AppendSend(data, length);
    ReportPeerFailure("Send on server", __LINE__);
    net::Shutdown(conndata->mSocket);
    return false;
  }
  if (sent < length) {
    if (!IsTCP()) {
      TL_REPORT(0, "true", "[TLNetwork] UDP sentto sent not a comptete message, message too large?");
      return true;
    }
    return conndata->AppendSend(Bytes(data) + sent, length - sent);
  }
  return true;
}

// The listening socket is closed by the base destructors.
TLNetServerTCP::~TLNetServerTCP() { mClients.DeleteAll(); }

bool TLNetServerTCP::IsUDP() { return false; }
bool TLNetServerTCP::IsTCP() { return true; }

// Steps must run in this order: make the socket, read a pre-bind port, set address reuse, bind,
// listen, read the bound port. A failed SetReuseAddress is only reported; the open goes on.
bool TLNetServerTCP::Open(const char*, uint16_t port) {
  mPort = port;
  if (!OpenSocket(net::Type::Stream, "TLNetServerTCP socket",
                  "TLNetServerTCP ioctlsocket non-blocking"))
    return false;
  // The socket is not bound yet, so port 0 fails here: a listening port must be known. A call that
  // returns its failures reads the port the system chose once the socket is bound.
  if (mPort == 0 && !mReturnsFailures && !ReadBoundPort("TLNetServerTCP get TCP socket port")) return false;
  mAddress = AnyHostAt(mPort);
  if (net::SetReuseAddress(mConnection.mSocket, true) == net::SocketError)
    ReportWinsockError("setsockopt SO_REUSEADDR", __LINE__);
  if (net::Bind(mConnection.mSocket, mAddress) == net::SocketError)
    return OpenFailed("TLNetServerTCP bind", __LINE__);
  if (net::Listen(mConnection.mSocket) == net::SocketError)
    return OpenFailed("TLNetServerTCP listen", __LINE__);
  // This is reached only under TryOpen: the bind has now given the socket its port.
  if (mPort == 0 && !ReadBoundPort("TLNetServerTCP get TCP socket port")) return false;
  mConnection.mState = 2;
  mInitialized = true;
  return true;
}

// The next node is taken before CheckClient, because CheckClient may drop and delete the current
// one. A Close asked by a callback stops the walk and runs only after mChecking is cleared.
void TLNetServerTCP::CheckForEvents() {
  if (mConnection.mSocket == net::InvalidSocket) return;  // not open, or closed by Close
  mChecking = true;
  AcceptClient();
  auto* node = mClients.GetNext(nullptr);
  while (node && !mCloseWhenChecked) {
    auto* next = mClients.GetNext(node);
    CheckClient(node->object);
    node = next;
  }
  mChecking = false;
  if (mCloseWhenChecked) Close();
}

// Outside a walk, clients are dropped from the head one by one, each told to the disconnect
// callback, before the listening socket closes.
void TLNetServerTCP::Close() {
  if (mChecking) {
    mCloseWhenChecked = true;
    return;
  }
  mCloseWhenChecked = false;
  while (mClients.Count > 0) DropClient(mClients.GetNext(nullptr)->object);
  TLNetServerUDP::Close();
}

// Example: with a frequency of 10,000,000 counts a second, the next look comes 10,000 counts
// later, 1 ms. A refused client is deleted, and its destructor closes the accepted socket.
void TLNetServerTCP::AcceptClient() {
  int64_t now = platform::PerformanceCounter();
  if (now < mNextAccept) return;
  mNextAccept = now + platform::PerformanceFrequency() / 1000;
  net::Address peer;
  net::Socket accepted = net::Accept(mConnection.mSocket, &peer);
  if (accepted == net::InvalidSocket) {
    if (net::LastError() != net::WouldBlock) ReportWinsockError("TLNetServerTCP accept", __LINE__);
    return;
  }
  auto* client = new TLNETWORKCONNECTIONPRIVATE;
  client->mSocket = accepted;
  client->mPeer = peer;
  client->mState = 2;
  // Without a connect callback nobody would ever hear of the client: it is refused.
  if (mConnectCallback && mConnectCallback(client))
    mClients.AddTail(client);
  else
    delete client;
}

// Waiting sends go out before the read. Waiting keeps the client. Failed and Closed drop it. Data
// or Full drops it when the callback returns false, or when the buffer is full and the peer has
// closed. Without a callback, that is reported and the client is kept.
void TLNetServerTCP::CheckClient(TLNETWORKCONNECTIONPRIVATE* client) {
  using StreamRead = TLNETWORKCONNECTIONPRIVATE::StreamRead;
  client->FlushSend();
  switch (client->ReceiveStream()) {
    case StreamRead::Waiting:
      return;
    case StreamRead::Data:
    case StreamRead::Full:  // the callback decides again whether to consume or drop the client
      if (!mReceiveCallback)
        TL_REPORT(1, "true",
                  "[TLNetwork] hum, although it's okay, you may want to check why no receive "
                  "function is set");
      else if (!mReceiveCallback(client))
        break;
      if (!client->FullAfterPeerClosed()) return;
      break;
    case StreamRead::Failed:
      ReportPeerFailure("[TLNetwork] ServerTCP, error on recv", __LINE__);
      break;
    case StreamRead::Closed:
      break;
  }
  DropClient(client);
}

// The client is deleted only after the callback, so the callback can still read its buffer and
// user data.
void TLNetServerTCP::DropClient(TLNETWORKCONNECTIONPRIVATE* client) {
  mClients.Remove(client);
  if (mDisconnectCallback) mDisconnectCallback(client);
  delete client;
}

// A negative length is refused, while length 0 or no clients gives true even for null data. The
// result is true whatever each client's SendTo returns.
bool TLNetServerTCP::SendAll(const void* data, int32_t length) {
  if (length < 0) return false;
  if (length == 0 || mClients.Count == 0) return true;
  if (TL_NULL_TEXT(data, "[TLNetwork] NULL data refused by SendAll")) return false;
  for (auto* node = mClients.GetNext(nullptr); node; node = mClients.GetNext(node))
    SendTo(node->object, data, length);
  return true;
}

int32_t TLNetServerTCP::GetNumberOfClient() { return mClients.Count; }
