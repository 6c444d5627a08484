// SPDX-FileCopyrightText: 2026 The Tessaloom and Cantovar authors
// SPDX-License-Identifier: Zlib
// Connections: the receive and send buffers, closing, and one read of a stream or a datagram.
#include <cstdlib>
#include <cstring>

#include "engine/network/TLNetwork_Private.h"
#include "engine/report/TLReport.h"

namespace net = platform::net;

namespace {

// Drops the first n bytes of a buffer holding size bytes; false when n is not in 0..size.
bool DropFront(char* buffer, int16_t& size, int16_t n) {
  if (n < 0 || n > size) return false;
  std::memmove(buffer, buffer + n, size - n);
  size = static_cast<int16_t>(size - n);
  return true;
}

}  // namespace

TLNETWORKCONNECTIONPRIVATE::~TLNETWORKCONNECTIONPRIVATE() {
  SetUserData(nullptr);
  if (mSocket != net::InvalidSocket) Close();
}

char* TLNETWORKCONNECTIONPRIVATE::GetBuffer() { return mBuffer; }
int16_t TLNETWORKCONNECTIONPRIVATE::GetBufferSize() { return mBufferSize; }
int16_t TLNETWORKCONNECTIONPRIVATE::GetBufferSendSize() { return mBufferSendSize; }
int16_t TLNETWORKCONNECTIONPRIVATE::GetBufferMaxSize() { return BufferMaxSize; }
int32_t TLNETWORKCONNECTIONPRIVATE::GetState() { return mState; }
void* TLNETWORKCONNECTIONPRIVATE::GetUserData() { return mUserData; }

int32_t TLNETWORKCONNECTIONPRIVATE::GetReceivedSize() { return mBufferSize; }
int32_t TLNETWORKCONNECTIONPRIVATE::GetSendSize() { return mBufferSendSize; }
int32_t TLNETWORKCONNECTIONPRIVATE::GetCapacity() { return BufferMaxSize; }
void TLNETWORKCONNECTIONPRIVATE::SetUserPointer(void* pointer) { mUserPointer = pointer; }
void* TLNETWORKCONNECTIONPRIVATE::GetUserPointer() { return mUserPointer; }

bool TLNETWORKCONNECTIONPRIVATE::Clear(int16_t n) { return Consume(n); }

bool TLNETWORKCONNECTIONPRIVATE::Consume(int32_t n) {
  if (n >= 0 && n <= mBufferSize && DropFront(mBuffer, mBufferSize, static_cast<int16_t>(n))) return true;
  TL_REPORT(1, "true", "Clear too much the buffer");
  return false;
}

bool TLNETWORKCONNECTIONPRIVATE::ClearSend(int16_t n) {
  if (DropFront(mBufferSend, mBufferSendSize, n)) return true;
  TL_REPORT(1, "true", "Clear too much the buffer send");
  return false;
}

void TLNETWORKCONNECTIONPRIVATE::SetUserData(void* data) {
  std::free(mUserData);
  mUserData = data;
}

void TLNETWORKCONNECTIONPRIVATE::Close() {
  if (mState == -1) return;
  if (net::Shutdown(mSocket) == net::SocketError && !UnconnectedDatagram()) {
    int error = net::LastError();
    if (error == net::NotConnected)
      TL_REPORT_LINE(0, "true", "[TLNetwork] WSAENOTCONN on socket");
    else
      TL_REPORT(1, "true",
                FormatReport("[TLNetwork] error when shuting down socket, hr = %d", error));
  }
  // Read what is still waiting, so that the peer's last bytes do not turn the close into a reset.
  for (int read = 0; read < TLNetworkMostReadsPerCall; ++read)
    if (net::ReceiveFrom(mSocket, mBuffer, BufferMaxSize, &mPeer) <= 0) break;
  if (net::Close(mSocket) == net::SocketError)
    TL_REPORT(1, "true",
              FormatReport("[TLNetwork] error when closing socket, hr = %d", net::LastError()));
  mSocket = net::InvalidSocket;
  mState = -1;
}

// After a failed shutdown: a UDP socket without a peer (a server's) has nothing to shut down, which
// is no error.
bool TLNETWORKCONNECTIONPRIVATE::UnconnectedDatagram() const {
  return net::LastError() == net::NotConnected && net::IsDatagram(mSocket);
}

bool TLNETWORKCONNECTIONPRIVATE::AppendSend(const void* data, int32_t n) {
  if (n < 0 || n + mBufferSendSize > BufferMaxSize - 1) return false;
  std::memcpy(mBufferSend + mBufferSendSize, data, n);
  mBufferSendSize = static_cast<int16_t>(mBufferSendSize + n);
  return true;
}

bool TLNETWORKCONNECTIONPRIVATE::CanKeep(int32_t n, const char* operation) const {
  if (n > BufferMaxSize - 1)
    TL_REPORT(1, "length > BufferMaxSize - 1",
              FormatReport("[TLNetwork] %s refused: %d bytes, more than the %d a connection can hold", operation, n,
                           BufferMaxSize - 1));
  return n <= BufferMaxSize - 1 - mBufferSendSize;
}

int TLNETWORKCONNECTIONPRIVATE::FlushSend() {
  if (mBufferSendSize == 0) return 0;
  int sent = net::Send(mSocket, mBufferSend, mBufferSendSize);
  if (sent != net::SocketError) {
    ClearSend(static_cast<int16_t>(sent));
    return sent;
  }
  if (net::LastError() == net::WouldBlock) return 0;
  TL_REPORT_LINE(1, "true", "winsock error on try to send");  // the peer went away: a line
  return -1;
}

TLNETWORKCONNECTIONPRIVATE::StreamRead TLNETWORKCONNECTIONPRIVATE::ReceiveStream() {
  // Its owner closed it: a server lets it go as one its peer closed.
  if (mSocket == net::InvalidSocket) return StreamRead::Closed;
  int room = BufferMaxSize - mBufferSize;
  if (room == 0) return StreamRead::Full;
  int received = net::Receive(mSocket, mBuffer + mBufferSize, room);
  if (received > 0) {
    mBufferSize = static_cast<int16_t>(mBufferSize + received);
    return StreamRead::Data;
  }
  if (received == 0) return StreamRead::Closed;
  return net::LastError() == net::WouldBlock ? StreamRead::Waiting : StreamRead::Failed;
}

bool TLNETWORKCONNECTIONPRIVATE::FullAfterPeerClosed() {
  return mSocket != net::InvalidSocket && mBufferSize == BufferMaxSize && net::PeerClosed(mSocket);
}

int TLNETWORKCONNECTIONPRIVATE::ReceiveDatagram() {
  int received = net::ReceiveFrom(mSocket, mBuffer, BufferMaxSize, &mPeer);
  if (received != net::SocketError) mBufferSize = static_cast<int16_t>(received);
  return received;
}
