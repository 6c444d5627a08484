// SPDX-FileCopyrightText: 2026 The Tessaloom and Cantovar authors
// SPDX-License-Identifier: Zlib
// UDP echo on TLNetwork.
//   NetUdpEcho server [port]                  answers every datagram with the same bytes
//   NetUdpEcho client host port message...    sends each message and prints the answer
// The port is 4568 by default for the server.
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/common/TLCommandLine.h"
#include "engine/network/TLNetwork.h"
#include "engine/report/TLReport.h"

namespace {

volatile std::sig_atomic_t stopping = 0;

void Stop(int) { stopping = 1; }

// Opens the socket; false, saying why in the system's words, when it cannot.
bool Open(TLNETWORK* socket, const char* host, int port) {
  TLNETRESULT opened = socket->TryOpen(host, static_cast<uint16_t>(port));
  if (!opened) std::fprintf(stderr, "NetUdpEcho: %s\n", opened.text.c_str());
  return static_cast<bool>(opened);
}

int Serve(int port) {
  std::unique_ptr<TLNETWORK> server(TLNETWORK::CreateNetInterface(TLNETWORK::UDP, true));
  server->SetDebugName("udp echo server");
  // The connection is the server's own; its peer is the sender of this datagram.
  server->OnReceive([&server](TLNETWORKCONNECTION* connection) {
    server->SendTo(connection, connection->GetBuffer(), connection->GetReceivedSize());
    std::printf("echoed %d bytes\n", connection->GetReceivedSize());
    std::fflush(stdout);
    return true;
  });
  if (!Open(server.get(), nullptr, port)) return 1;
  std::signal(SIGINT, Stop);
  std::signal(SIGTERM, Stop);
  std::printf("udp echo on port %d; Ctrl+C ends it\n", server->GetPort());
  std::fflush(stdout);
  while (!stopping) {
    server->CheckForEvents();
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return 0;
}

int Ask(const char* host, int port, const std::vector<std::string>& messages) {
  std::unique_ptr<TLNETWORK> client(TLNETWORK::CreateNetInterface(TLNETWORK::UDP, false));
  client->SetDebugName("udp echo client");
  std::string reply;
  bool replied = false;
  client->OnReceive([&](TLNETWORKCONNECTION* connection) {
    reply.assign(connection->GetBuffer(), static_cast<size_t>(connection->GetReceivedSize()));
    replied = true;
    return true;
  });
  if (!Open(client.get(), host, port)) return 1;
  int answered = 0;
  for (const std::string& message : messages) {
    replied = false;
    client->SendText(message.c_str());
    auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(2);
    while (!replied && std::chrono::steady_clock::now() < giveUp) {
      client->CheckForEvents();
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    if (replied) {
      std::printf("reply: %s\n", reply.c_str());
      ++answered;
    } else {
      std::printf("no reply to: %s\n", message.c_str());
    }
  }
  return answered == static_cast<int>(messages.size()) ? 0 : 1;
}

}  // namespace

constexpr const char* help =
    "usage: NetUdpEcho server [port]\n"
    "       NetUdpEcho client host port message...\n"
    "The server (port 4568 by default) answers every datagram with the same bytes; Ctrl+C ends it.\n"
    "The client sends each message, prints each reply, and exits with 1 when one is missing after\n"
    "two seconds.\n";

int main(int argc, char** argv) {
  TLCOMMANDLINE line = TLReadCommandLine(argc, argv, {"NetUdpEcho", TL_VERSION, help, {}, -1});
  if (line.status != TLGoOn) return line.status;
  // A program on a terminal: the library's reports are lines on standard error.
  TLSetReportPolicy(TLReportPolicy::Line);
  const std::vector<std::string>& arguments = line.arguments;
  if (arguments.size() >= 1 && arguments.size() <= 2 && arguments[0] == "server") {
    int port = arguments.size() > 1 ? std::atoi(arguments[1].c_str()) : 4568;
    if (port > 0 && port <= 65535) return Serve(port);
  } else if (arguments.size() >= 4 && arguments[0] == "client") {
    int port = std::atoi(arguments[2].c_str());
    if (port > 0 && port <= 65535)
      return Ask(arguments[1].c_str(), port, std::vector<std::string>(arguments.begin() + 3, arguments.end()));
  }
  std::fputs(help, stderr);
  return 2;
}
