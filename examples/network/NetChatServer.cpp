// SPDX-FileCopyrightText: 2026 The Tessaloom and Cantovar authors
// SPDX-License-Identifier: Zlib
// A chat server on TLNetwork: every line a client sends goes to every client, with the sender's
// number in front. Usage: NetChatServer [port]   (port 4567 by default). Ctrl+C ends it.
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>

#include "engine/common/TLCommandLine.h"
#include "engine/network/TLNetwork.h"

namespace {

volatile std::sig_atomic_t stopping = 0;
TLNETWORK* server = nullptr;
int lastNumber = 0;

void Stop(int) { stopping = 1; }

int NumberOf(TLNETWORKCONNECTION* connection) {
  return *static_cast<int*>(connection->GetUserData());
}

bool Welcome(TLNETWORKCONNECTION* connection) {
  auto* number = static_cast<int*>(std::malloc(sizeof(int)));
  *number = ++lastNumber;
  connection->SetUserData(number);  // freed by the connection
  // The newcomer joins the list after this call, so the others alone hear of it.
  server->SendTextAll(("* client " + std::to_string(*number) + " joined\n").c_str());
  server->SendTextTo(connection, ("* welcome, you are client " + std::to_string(*number) + "\n").c_str());
  std::printf("client %d joined (%d connected)\n", *number, server->GetNumberOfClient() + 1);
  return true;
}

void Farewell(TLNETWORKCONNECTION* connection) {
  server->SendTextAll(("* client " + std::to_string(NumberOf(connection)) + " left\n").c_str());
  std::printf("client %d left (%d connected)\n", NumberOf(connection), server->GetNumberOfClient());
}

// Relays every complete line; a line that fills the whole buffer is relayed as it is.
bool Relay(TLNETWORKCONNECTION* connection) {
  for (;;) {
    const char* bytes = connection->GetBuffer();
    int size = connection->GetBufferSize();
    const char* end = static_cast<const char*>(std::memchr(bytes, '\n', size));
    if (!end && size < connection->GetBufferMaxSize()) return true;
    int length = end ? static_cast<int>(end - bytes) : size;
    std::string line = "[client " + std::to_string(NumberOf(connection)) + "] " +
                       std::string(bytes, length) + "\n";
    server->SendAll(line.data(), static_cast<int32_t>(line.size()));
    connection->Clear(static_cast<int16_t>(end ? length + 1 : length));
  }
}

}  // namespace

constexpr const char* help =
    "usage: NetChatServer [port]\n"
    "A chat server on port (4567 by default), listening on every local address: every line a\n"
    "client sends goes to every client as \"[client N] text\". Ctrl+C ends it.\n";

int main(int argc, char** argv) {
  TLCOMMANDLINE line = TLReadCommandLine(argc, argv, {"NetChatServer", TL_VERSION, help, {}, 1});
  if (line.status != TLGoOn) return line.status;
  int port = line.arguments.empty() ? 4567 : std::atoi(line.arguments[0].c_str());
  if (port <= 0 || port > 65535) {
    std::fputs(help, stderr);
    return 2;
  }
  server = TLNETWORK::CreateNetInterface(TLNETWORK::TCP, true);
  server->SetDebugName("chat server");
  server->SetConnectCallback(Welcome);
  server->SetReceiveCallback(Relay);
  server->SetDisconnectCallback(Farewell);
  if (!server->Open(nullptr, static_cast<uint16_t>(port))) {
    std::fprintf(stderr, "cannot listen on port %d\n", port);
    delete server;
    return 1;
  }
  std::signal(SIGINT, Stop);
  std::signal(SIGTERM, Stop);
  std::printf("chat server listening on port %d; Ctrl+C ends it\n", port);
  std::fflush(stdout);
  while (!stopping) {
    server->CheckForEvents();
    std::fflush(stdout);
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  std::printf("closing (%d connected)\n", server->GetNumberOfClient());
  delete server;
  return 0;
}
