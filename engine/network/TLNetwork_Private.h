// SPDX-FileCopyrightText: 2026 The Tessaloom and Cantovar authors
// SPDX-License-Identifier: Zlib
// The implementation of TLNetwork (private to the library): connections, the socket base and
// the four socket classes.
#pragma once
#include <cstdint>
#include <string>

#include "engine/common/TLTemplate/TLTemplateList.h"
#include "engine/network/TLNetwork.h"
#include "platform/net/net.h"

// The most reads one call makes on one socket, so that a peer sending without pause cannot hold
// the owner's call: what is left waits for the next call.
constexpr int TLNetworkMostReadsPerCall = 1024;

// A report message with values, in one process-wide buffer of 512 characters (longer texts are
// cut), valid until the next call.
__attribute__((format(printf, 1, 2))) const char* FormatReport(const char* format, ...);

// The bytes of a send, to step past the part already sent.
inline const char* Bytes(const void* data) { return static_cast<const char*>(data); }

class TLNETWORKCONNECTIONPRIVATE : public TLNETWORKCONNECTION {
 public:
  static constexpr int16_t BufferMaxSize = 10240;

  // What one read of a stream connection found.
  enum class StreamRead { Waiting, Data, Full, Closed, Failed };

  TLNETWORKCONNECTIONPRIVATE() = default;
  // Frees the user data and closes the socket.
  ~TLNETWORKCONNECTIONPRIVATE() override;

  char* GetBuffer() override;
  int16_t GetBufferSize() override;
  int16_t GetBufferSendSize() override;
  int16_t GetBufferMaxSize() override;
  bool Clear(int16_t n) override;
  void Close() override;
  int32_t GetState() override;
  void SetUserData(void* data) override;
  void* GetUserData() override;
  void SetUserPointer(void* pointer) override;
  void* GetUserPointer() override;
  int32_t GetReceivedSize() override;
  int32_t GetSendSize() override;
  int32_t GetCapacity() override;
  bool Consume(int32_t n) override;

  // Appends to the send buffer, which holds at most BufferMaxSize - 1 bytes; false, changing
  // nothing, when the bytes do not fit.
  bool AppendSend(const void* data, int32_t n);
  // Whether a stream message of n bytes could be kept whole in the send buffer, should the system
  // take only part of it or none. A stream send of a message that could not is refused before any
  // byte leaves, so that no peer ever sees half of it, or a part of it twice after a retry; one
  // longer than the buffer can ever hold is reported as well (named by operation).
  bool CanKeep(int32_t n, const char* operation) const;
  // Sends the send buffer: the number of bytes sent (0 when empty or when the system cannot take
  // any now), -1 on an error.
  int FlushSend();
  // Drops the first n bytes of the send buffer.
  bool ClearSend(int16_t n);
  // Reads the stream after the bytes already received. Waiting: nothing arrived. Full: nothing was
  // read because the buffer is full (the bytes wait in the system until the owner clears room).
  // Failed: LastError tells why.
  StreamRead ReceiveStream();
  // The buffer is still full and the peer has closed: nothing more can ever be read, so the
  // connection is over even though the owner did not consume what it holds.
  bool FullAfterPeerClosed();
  // After a failed shutdown: whether it failed only because the socket is a UDP socket with no
  // peer, which has nothing to shut down.
  bool UnconnectedDatagram() const;
  // Reads one datagram into the buffer, replacing what it held, its sender into the peer address:
  // its length, or SocketError.
  int ReceiveDatagram();

  platform::net::Socket mSocket = platform::net::InvalidSocket;
  platform::net::Address mPeer;
  int32_t mState = -1;
  char mBuffer[BufferMaxSize] = {};
  int16_t mBufferSize = 0;
  char mBufferSend[BufferMaxSize] = {};
  int16_t mBufferSendSize = 0;
  void* mUserData = nullptr;
  void* mUserPointer = nullptr;
};

// What every socket class shares: the socket-layer start-up count, the object's own connection,
// the callbacks and the error reports.
class TLNetBase : public TLNETWORK {
 public:
  // Starts the socket layer for the first live object.
  TLNetBase();
  // Closes the object's socket; the last live object cleans the socket layer up.
  ~TLNetBase() override;

  void Close() override;
  void SetDebugName(const char* name) override;
  bool IsClient() override;
  bool IsServer() override;
  bool IsTCP() override;
  bool IsUDP() override;
  bool IsBroadcast() override;
  bool IsConnected() override;
  void SetReceiveCallback(TLNetworkReceive callback) override;
  void SetConnectCallback(TLNetworkConnect callback) override;
  void SetDisconnectCallback(TLNetworkDisconnect callback) override;
  void OnReceive(TLNetworkReceiveFunction callback) override;
  void OnConnect(TLNetworkConnectFunction callback) override;
  void OnDisconnect(TLNetworkDisconnectFunction callback) override;
  TLNETRESULT TryOpen(const char* address, uint16_t port) override;
  uint16_t GetPort() override;
  const TLNETRESULT& GetLastFailure() override;
  bool SetBroadcast() override;
  bool SendText(const char* text) override;
  bool SendTextAll(const char* text) override;
  bool SendTextTo(TLNETWORKCONNECTION* connection, const char* text) override;
  int32_t GetNumberOfClient() override;

  // Reports the last socket error in the system's words, with the context, the source line of the
  // failing call and the debug name; keeps it as the last failure.
  void ReportWinsockError(const char* context, int line);
  // The same, only written as a line under every report policy: for a failure the peer or the
  // network caused (a refused or reset connection), which the owner learns from the connection's
  // state, the disconnect callback and GetLastFailure, and which must not stop the program with a
  // dialog at every poll.
  void ReportPeerFailure(const char* context, int line);

  static int32_t mInstanceNumber;

 protected:
  // Reports a failed step of Open, closes the socket made so far and gives false.
  bool OpenFailed(const char* context, int line);
  // Closes the socket made so far and gives false, for a step that reported its failure itself.
  bool OpenFailedQuietly();
  // Makes the object's socket, non-blocking; false (reported) on failure.
  bool OpenSocket(platform::net::Type type, const char* socketContext,
                  const char* nonBlockingContext);
  // Keeps the last socket error as the last failure and gives the report's text.
  const char* KeepSocketFailure(const char* context, int line);
  // Reads the port the system chose into mPort; false (reported) on failure.
  bool ReadBoundPort(const char* context);
  // UDP: hands every waiting datagram alone to the receive callback.
  void ReceiveDatagrams();

  // While a call that returns its failures runs (TryOpen), its reports are only written as lines
  // and a server may open port 0.
  bool mReturnsFailures = false;
  TLNETRESULT mLastFailure;
  bool mInitialized = false;
  bool mBroadcast = false;
  uint16_t mPort = 0;
  platform::net::Address mAddress;
  std::string mDebugName = "NoDebugName";
  TLNETWORKCONNECTIONPRIVATE mConnection;
  TLNetworkReceiveFunction mReceiveCallback;
  TLNetworkConnectFunction mConnectCallback;
  TLNetworkDisconnectFunction mDisconnectCallback;
};

// A report site of a socket object: processed as the report policy says, or only written as a
// line while a call that returns its failures runs.
#define TL_NET_REPORT(level, conditionText, messageText)                                         \
  do {                                                                                          \
    static TLREPORT tlNetReportSite(__FILE__, __LINE__, (level));                               \
    if (mReturnsFailures) tlNetReportSite.Write((conditionText), (messageText));                \
    else tlNetReportSite.Process((conditionText), (messageText));                               \
  } while (0)

class TLNetClientUDP : public TLNetBase {
 public:
  bool Open(const char* address, uint16_t port) override;
  bool IsClient() override;
  bool IsUDP() override;
  void CheckForEvents() override;
  bool Send(const void* data, int32_t length) override;
  bool SendAll(const void* data, int32_t length) override;
  bool SendTextAll(const char* text) override;
  bool SendTo(TLNETWORKCONNECTION* connection, const void* data, int32_t length) override;
  bool SendTextTo(TLNETWORKCONNECTION* connection, const char* text) override;

 private:
  // Fills mAddress's family and host from a dotted address or a host name; false (reported) when
  // it cannot.
  bool ResolveAddress(const char* address);
};

class TLNetClientTCP : public TLNetClientUDP {
 public:
  bool IsUDP() override;
  bool IsTCP() override;
  void CheckForEvents() override;
  void Close() override;

 private:
  // Tells the disconnect callback, frees the user data and closes the connection.
  void Disconnect();

  bool mToldPolledClosed = false;  // the warning of a poll without a connection is written once
};

class TLNetServerUDP : public TLNetBase {
 public:
  bool Open(const char* address, uint16_t port) override;
  bool IsServer() override;
  bool IsUDP() override;
  void CheckForEvents() override;
  bool Send(const void* data, int32_t length) override;
  bool SendText(const char* text) override;
  bool SendAll(const void* data, int32_t length) override;
  bool SendTo(TLNETWORKCONNECTION* connection, const void* data, int32_t length) override;
};

class TLNetServerTCP : public TLNetServerUDP {
 public:
  // Deletes every client.
  ~TLNetServerTCP() override;

  bool Open(const char* address, uint16_t port) override;
  bool IsUDP() override;
  bool IsTCP() override;
  void CheckForEvents() override;
  bool SendAll(const void* data, int32_t length) override;
  int32_t GetNumberOfClient() override;
  void Close() override;

 private:
  // Accepts one waiting client, kept when the connect callback says so. It looks at most once a
  // millisecond: in a loop that polls without pause, looks that find nobody would cost about as
  // much as the data.
  void AcceptClient();
  // Sends what waits for the client and reads it once.
  void CheckClient(TLNETWORKCONNECTIONPRIVATE* client);
  // Takes the client out of the list, tells the disconnect callback and deletes the client.
  void DropClient(TLNETWORKCONNECTIONPRIVATE* client);

  TLTemplateList<TLNETWORKCONNECTIONPRIVATE> mClients;
  int64_t mNextAccept = 0;  // performance counter
  // A callback may Close the server while CheckForEvents walks the clients: the close then waits
  // until the walk is over.
  bool mChecking = false;
  bool mCloseWhenChecked = false;
};
