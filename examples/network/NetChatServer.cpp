// SPDX-FileCopyrightText: 2026 The Tessaloom and Cantovar authors
// SPDX-License-Identifier: Zlib
// A chat server on TLNetwork: every line a client sends goes to every client, with the sender's
// number in front. Usage: NetChatServer [port]   (port 4567 by default). Ctrl+C ends it.
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <thread>

#include "engine/common/TLCommandLine.h"
#include "engine/network/TLNetwork.h"
#include "engine/report/TLReport.h"

namespace {

volatile std::sig_atomic_t stopping = 0;

void Stop(int) { stopping = 1; }

// The chat: the server socket and the number of each client, all told to the socket's callbacks.
class Chat {
 public:
  Chat() {
    server->SetDebugName("chat server");
    server->OnConnect([this](TLNETWORKCONNECTION* connection) { return Welcome(connection); });
    server->OnReceive([this](TLNETWORKCONNECTION* connection) { return Relay(connection); });
    server->OnDisconnect([this](TLNETWORKCONNECTION* connection) { Farewell(connection); });
  }

  std::unique_ptr<TLNETWORK> server{TLNETWORK::CreateNetInterface(TLNETWORK::TCP, true)};

 private:
  bool Welcome(TLNETWORKCONNECTION* connection) {
    int number = numbers[connection] = ++lastNumber;
    // The newcomer joins the list after this call, so the others alone hear of it.
    server->SendTextAll(("* client " + std::to_string(number) + " joined\n").c_str());
    server->SendTextTo(connection, ("* welcome, you are client " + std::to_string(number) + "\n").c_str());
    std::printf("client %d joined (%d connected)\n", number, server->GetNumberOfClient() + 1);
    return true;
  }

  void Farewell(TLNETWORKCONNECTION* connection) {
    int number = numbers[connection];
    numbers.erase(connection);
    server->SendTextAll(("* client " + std::to_string(number) + " left\n").c_str());
    std::printf("client %d left (%d connected)\n", number, server->GetNumberOfClient());
  }

  // Relays every complete line; a line that fills the whole buffer is relayed as it is.
  bool Relay(TLNETWORKCONNECTION* connection) {
    for (;;) {
      const char* bytes = connection->GetBuffer();
      size_t size = static_cast<size_t>(connection->GetReceivedSize());
      const char* end = static_cast<const char*>(std::memchr(bytes, '\n', size));
      if (!end && connection->GetReceivedSize() < connection->GetCapacity()) return true;
      size_t length = end ? static_cast<size_t>(end - bytes) : size;
      std::string line = "[client " + std::to_string(numbers[connection]) + "] " + std::string(bytes, length) + "\n";
      server->SendAll(line.data(), static_cast<int32_t>(line.size()));
      connection->Consume(static_cast<int32_t>(end ? length + 1 : length));
    }
  }

  std::map<TLNETWORKCONNECTION*, int> numbers;
  int lastNumber = 0;
};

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
  // A program on a terminal: the library's reports are lines on standard error.
  TLSetReportPolicy(TLReportPolicy::Line);
  Chat chat;
  TLNETRESULT opened = chat.server->TryOpen(nullptr, static_cast<uint16_t>(port));
  if (!opened) {
    std::fprintf(stderr, "NetChatServer: cannot listen on port %d: %s\n", port, opened.text.c_str());
    return 1;
  }
  std::signal(SIGINT, Stop);
  std::signal(SIGTERM, Stop);
  std::printf("chat server listening on port %d; Ctrl+C ends it\n", port);
  std::fflush(stdout);
  while (!stopping) {
    chat.server->CheckForEvents();
    std::fflush(stdout);
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  std::printf("closing (%d connected)\n", chat.server->GetNumberOfClient());
  return 0;
}
