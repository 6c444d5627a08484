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
#include <cstring>
#include <string>
#include <thread>

#include "engine/common/TLCommandLine.h"
#include "engine/network/TLNetwork.h"

namespace {

volatile std::sig_atomic_t stopping = 0;
TLNETWORK* server = nullptr;
std::string reply;
bool replied = false;

void Stop(int) { stopping = 1; }

// The connection is the server's own; its peer is the sender of this datagram.
bool EchoBack(TLNETWORKCONNECTION* connection) {
  server->SendTo(connection, connection->GetBuffer(), connection->GetBufferSize());
  std::printf("echoed %d bytes\n", connection->GetBufferSize());
  std::fflush(stdout);
  return true;
}

bool KeepReply(TLNETWORKCONNECTION* connection) {
  reply.assign(connection->GetBuffer(), connection->GetBufferSize());
  replied = true;
  return true;
}

int Serve(int port) {
  server = TLNETWORK::CreateNetInterface(TLNETWORK::UDP, true);
  server->SetDebugName("udp echo server");
  server->SetReceiveCallback(EchoBack);
  if (!server->Open(nullptr, static_cast<uint16_t>(port))) {
    delete server;
    return 1;
  }
  std::signal(SIGINT, Stop);
  std::signal(SIGTERM, Stop);
  std::printf("udp echo on port %d; Ctrl+C ends it\n", port);
  std::fflush(stdout);
  while (!stopping) {
    server->CheckForEvents();
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  delete server;
  return 0;
}

int Ask(const char* host, int port, const std::vector<std::string>& messages) {
  TLNETWORK* client = TLNETWORK::CreateNetInterface(TLNETWORK::UDP, false);
  client->SetDebugName("udp echo client");
  client->SetReceiveCallback(KeepReply);
  if (!client->Open(host, static_cast<uint16_t>(port))) {
    delete client;
    return 1;
  }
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
  delete client;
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
