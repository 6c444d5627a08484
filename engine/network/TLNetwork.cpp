// Connections and the socket base: buffers, closing, the socket-layer start-up count and the
// error reports.
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "engine/network/TLNetwork_Private.h"
#include "engine/report/TLReport.h"

namespace net = platform::net;

TLNETWORK* TLNetwork = nullptr;

TLNETWORKCONNECTION::~TLNETWORKCONNECTION() = default;
TLNETWORK::~TLNETWORK() = default;

const char* FormatReport(const char* format, ...) {
  static char message[512];
  va_list arguments;
  va_start(arguments, format);
  std::vsnprintf(message, sizeof message, format, arguments);
  va_end(arguments);
  return message;
}

namespace {

// Drops the first n bytes of a buffer holding size bytes; false when n is not in 0..size.
bool DropFront(char* buffer, int16_t& size, int16_t n) {
  if (n < 0 || n > size) return false;
  std::memmove(buffer, buffer + n, size - n);
  size = static_cast<int16_t>(size - n);
  return true;
}

}  // namespace

// Connections.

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

bool TLNETWORKCONNECTIONPRIVATE::Clear(int16_t n) {
  if (DropFront(mBuffer, mBufferSize, n)) return true;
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
  if (net::Shutdown(mSocket) == net::SocketError) {
    int error = net::LastError();
    if (error == net::NotConnected)
      TL_REPORT(0, "true", "[TLNetwork] WSAENOTCONN on socket");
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

bool TLNETWORKCONNECTIONPRIVATE::AppendSend(const void* data, int32_t n) {
  if (n < 0 || n + mBufferSendSize > BufferMaxSize - 1) return false;
  std::memcpy(mBufferSend + mBufferSendSize, data, n);
  mBufferSendSize = static_cast<int16_t>(mBufferSendSize + n);
  return true;
}

int TLNETWORKCONNECTIONPRIVATE::FlushSend() {
  if (mBufferSendSize == 0) return 0;
  int sent = net::Send(mSocket, mBufferSend, mBufferSendSize);
  if (sent != net::SocketError) {
    ClearSend(static_cast<int16_t>(sent));
    return sent;
  }
  if (net::LastError() == net::WouldBlock) return 0;
  TL_REPORT(1, "true", "winsock error on try to send");
  return -1;
}

TLNETWORKCONNECTIONPRIVATE::StreamRead TLNETWORKCONNECTIONPRIVATE::ReceiveStream() {
  int room = BufferMaxSize - mBufferSize;
  if (room == 0) return StreamRead::Waiting;
  int received = net::Receive(mSocket, mBuffer + mBufferSize, room);
  if (received > 0) {
    mBufferSize = static_cast<int16_t>(mBufferSize + received);
    return StreamRead::Data;
  }
  if (received == 0) return StreamRead::Closed;
  return net::LastError() == net::WouldBlock ? StreamRead::Waiting : StreamRead::Failed;
}

int TLNETWORKCONNECTIONPRIVATE::ReceiveDatagram() {
  int received = net::ReceiveFrom(mSocket, mBuffer, BufferMaxSize, &mPeer);
  if (received != net::SocketError) mBufferSize = static_cast<int16_t>(received);
  return received;
}

// The socket base.

int32_t TLNetBase::mInstanceNumber = 0;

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
  mConnection.Close();
  if (--mInstanceNumber == 0) net::Cleanup();
  if (mInstanceNumber < 0) TL_REPORT(1, "mInstanceNumber < 0", "mInstanceNumber huge problem");
  mInitialized = false;
}

void TLNetBase::Close() {}

void TLNetBase::SetDebugName(const char* name) { mDebugName = name; }

bool TLNetBase::IsClient() { return false; }
bool TLNetBase::IsServer() { return false; }
bool TLNetBase::IsTCP() { return false; }
bool TLNetBase::IsUDP() { return false; }
bool TLNetBase::IsBroadcast() { return mBroadcast; }
bool TLNetBase::IsConnected() { return mConnection.mState == 2; }

void TLNetBase::SetReceiveCallback(TLNetworkReceive callback) { mReceiveCallback = callback; }
void TLNetBase::SetConnectCallback(TLNetworkConnect callback) { mConnectCallback = callback; }
void TLNetBase::SetDisconnectCallback(TLNetworkDisconnect callback) {
  mDisconnectCallback = callback;
}

bool TLNetBase::SetBroadcast() {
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
  return Send(text, static_cast<int32_t>(std::strlen(text)));
}

bool TLNetBase::SendTextAll(const char* text) {
  return SendAll(text, static_cast<int32_t>(std::strlen(text)));
}

bool TLNetBase::SendTextTo(TLNETWORKCONNECTION* connection, const char* text) {
  return SendTo(connection, text, static_cast<int32_t>(std::strlen(text)));
}

int32_t TLNetBase::GetNumberOfClient() {
  TL_REPORT(1, "true", "GetNumberOfClient ionly works on TCP Server socket");
  return 0;
}

void TLNetBase::ReportWinsockError(const char* context, int line) {
  int code = net::LastError();
  const char* text = net::ErrorText(code);
  const char* message =
      text ? FormatReport("%s (%d) - %s:   %d   %s", context, line, mDebugName.c_str(), code, text)
           : FormatReport("%s (%d) - %s: ERROR UNKNOWN Winsock", context, line,
                          mDebugName.c_str());
  TL_REPORT(1, "true", message);
}

bool TLNetBase::OpenFailed(const char* context, int line) {
  ReportWinsockError(context, line);
  if (mConnection.mSocket != net::InvalidSocket) net::Close(mConnection.mSocket);
  mConnection.mSocket = net::InvalidSocket;
  return false;
}

bool TLNetBase::OpenSocket(net::Type type, const char* socketContext,
                           const char* nonBlockingContext) {
  mConnection.mSocket = net::Open(type);
  if (mConnection.mSocket == net::InvalidSocket) return OpenFailed(socketContext, __LINE__);
  if (net::SetNonBlocking(mConnection.mSocket, true) == net::SocketError)
    return OpenFailed(nonBlockingContext, __LINE__);
  return true;
}

bool TLNetBase::ReadBoundPort(const char* context) {
  net::Address bound;
  if (net::GetName(mConnection.mSocket, &bound) == net::SocketError)
    return OpenFailed(context, __LINE__);
  mPort = net::HostPort(bound.port);
  return true;
}

void TLNetBase::ReceiveDatagrams() {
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
        ReportWinsockError(client ? "[TLNetwork] ClientUDP, error on recv"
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
  }
}
