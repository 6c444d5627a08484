// SPDX-FileCopyrightText: 2026 The Tessaloom and Cantovar authors
// SPDX-License-Identifier: Zlib
// A chat client on TLNetwork: sends each line typed to the chat server and prints what the server
// sends. Usage: NetChatClient [host] [port]   (localhost 4567 by default). End of input ends it.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <iostream>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/common/TLCommandLine.h"
#include "engine/network/TLNetwork.h"
#include "engine/report/TLReport.h"

namespace {

// Lines typed on standard input, read on their own thread so that polling never waits.
struct Typed {
  std::mutex lock;
  std::deque<std::string> lines;
  bool ended = false;
};

void ReadLines(Typed* typed) {
  std::string line;
  while (std::getline(std::cin, line)) {
    std::lock_guard<std::mutex> hold(typed->lock);
    typed->lines.push_back(line + "\n");
  }
  std::lock_guard<std::mutex> hold(typed->lock);
  typed->ended = true;
}

bool Print(TLNETWORKCONNECTION* connection) {
  std::fwrite(connection->GetBuffer(), 1, static_cast<size_t>(connection->GetReceivedSize()), stdout);
  std::fflush(stdout);
  connection->Consume(connection->GetReceivedSize());
  return true;
}

// Polls until the connection is made; false when it is refused or nothing answers in 5 seconds.
bool Connect(TLNETWORK* client, const bool& serverGone) {
  auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  while (!serverGone && std::chrono::steady_clock::now() < giveUp) {
    client->CheckForEvents();
    if (client->IsConnected()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return false;
}

}  // namespace

constexpr const char* help =
    "usage: NetChatClient [host] [port]\n"
    "Joins the chat server at host:port (localhost 4567 by default): each line typed goes to every\n"
    "client, and what the server sends is printed. End of input (Ctrl+D) ends it. Exits with 1\n"
    "when the server cannot be reached.\n";

int main(int argc, char** argv) {
  TLCOMMANDLINE line = TLReadCommandLine(argc, argv, {"NetChatClient", TL_VERSION, help, {}, 2});
  if (line.status != TLGoOn) return line.status;
  const std::vector<std::string>& arguments = line.arguments;
  const char* host = arguments.size() > 0 ? arguments[0].c_str() : "localhost";
  int port = arguments.size() > 1 ? std::atoi(arguments[1].c_str()) : 4567;
  if (port <= 0 || port > 65535) {
    std::fputs(help, stderr);
    return 2;
  }
  // A program on a terminal: the library's reports are lines on standard error.
  TLSetReportPolicy(TLReportPolicy::Line);
  std::unique_ptr<TLNETWORK> client(TLNETWORK::CreateNetInterface(TLNETWORK::TCP, false));
  client->SetDebugName("chat client");
  bool serverGone = false;
  client->OnReceive(Print);
  client->OnDisconnect([&serverGone](TLNETWORKCONNECTION*) { serverGone = true; });
  if (!client->TryOpen(host, static_cast<uint16_t>(port)) || !Connect(client.get(), serverGone)) {
    std::fprintf(stderr, "NetChatClient: cannot connect to %s:%d\n", host, port);
    return 1;
  }

  // The reading thread may still wait for input when main returns: what it uses is never freed.
  static Typed* typed = new Typed;
  std::thread(ReadLines, typed).detach();
  bool ended = false;
  while (!serverGone && !ended) {
    client->CheckForEvents();
    {
      std::lock_guard<std::mutex> hold(typed->lock);
      while (!typed->lines.empty() && client->SendText(typed->lines.front().c_str()))
        typed->lines.pop_front();
      ended = typed->ended && typed->lines.empty();
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  if (serverGone) std::printf("* the server closed the connection\n");
  // Let the last lines leave before closing.
  for (int i = 0; i < 20 && client->IsConnected(); ++i) client->CheckForEvents();
  return 0;
}
