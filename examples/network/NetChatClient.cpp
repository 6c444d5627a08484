// A chat client on TLNetwork: sends each line typed to the chat server and prints what the server
// sends. Usage: NetChatClient [host] [port]   (localhost 4567 by default). End of input ends it.
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <iostream>
#include <mutex>
#include <string>
#include <thread>

#include "engine/network/TLNetwork.h"

namespace {

std::atomic<bool> serverGone = false;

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
  std::fwrite(connection->GetBuffer(), 1, connection->GetBufferSize(), stdout);
  std::fflush(stdout);
  connection->Clear(connection->GetBufferSize());
  return true;
}

void Gone(TLNETWORKCONNECTION*) { serverGone = true; }

}  // namespace

int main(int argc, char** argv) {
  const char* host = argc > 1 ? argv[1] : "localhost";
  int port = argc > 2 ? std::atoi(argv[2]) : 4567;
  if (port <= 0 || port > 65535) {
    std::fprintf(stderr, "usage: %s [host] [port]\n", argv[0]);
    return 2;
  }
  TLNETWORK* client = TLNETWORK::CreateNetInterface(TLNETWORK::TCP, false);
  client->SetDebugName("chat client");
  client->SetReceiveCallback(Print);
  client->SetDisconnectCallback(Gone);
  if (!client->Open(host, static_cast<uint16_t>(port))) {
    std::fprintf(stderr, "cannot reach %s:%d\n", host, port);
    delete client;
    return 1;
  }

  Typed typed;
  std::thread(ReadLines, &typed).detach();  // blocked in a read until input ends
  auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  bool ended = false;
  while (!serverGone && !ended) {
    client->CheckForEvents();
    if (!client->IsConnected() && std::chrono::steady_clock::now() > giveUp) {
      std::fprintf(stderr, "no answer from %s:%d\n", host, port);
      break;
    }
    {
      std::lock_guard<std::mutex> hold(typed.lock);
      while (!typed.lines.empty() && client->SendText(typed.lines.front().c_str()))
        typed.lines.pop_front();
      ended = typed.ended && typed.lines.empty();
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  if (serverGone) std::printf("* the server closed the connection\n");
  // Let the last lines leave before closing.
  for (int i = 0; i < 20; ++i) client->CheckForEvents();
  delete client;
  return 0;
}
