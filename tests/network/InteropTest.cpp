// SPDX-FileCopyrightText: 2026 The Tessaloom and Cantovar authors
// SPDX-License-Identifier: Zlib
// TLNetwork against peers that are not ours: Python socket programs started by the test, on
// 127.0.0.1.
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include "tests/network/NetTestSupport.h"
#include "tests/support/TestSupport.h"

namespace {

constexpr const char* python = "/usr/bin/python3";

// A Python program run with the given arguments; its standard output is read through a pipe.
class PythonPeer {
 public:
  PythonPeer(const char* script, const std::vector<std::string>& arguments) {
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0) return;
    pid = fork();
    if (pid == 0) {
      dup2(pipeEnds[1], 1);
      close(pipeEnds[0]);
      close(pipeEnds[1]);
      std::vector<char*> argv{const_cast<char*>(python), const_cast<char*>("-c"),
                              const_cast<char*>(script)};
      for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
      argv.push_back(nullptr);
      execv(python, argv.data());
      _exit(127);
    }
    close(pipeEnds[1]);
    output = pipeEnds[0];
  }

  ~PythonPeer() {
    if (pid > 0 && !exited) {
      kill(pid, SIGKILL);
      waitpid(pid, nullptr, 0);
    }
    if (output >= 0) close(output);
  }

  // One line of its output, waiting a few seconds at most.
  std::string ReadLine() {
    std::string line;
    char c;
    while (Readable() && read(output, &c, 1) == 1 && c != '\n') line += c;
    return line;
  }

  // Whether it has ended (with its exit status in status).
  bool Exited() {
    if (!exited && waitpid(pid, &status, WNOHANG) == pid) exited = true;
    return exited;
  }

  int status = -1;

 private:
  bool Readable() {
    pollfd entry{output, POLLIN, 0};
    return poll(&entry, 1, 5000) > 0;
  }

  pid_t pid = -1;
  int output = -1;
  bool exited = false;
};

// A client that sends a pattern in chunks, reads it all back, and says whether it matched.
constexpr const char* echoClient = R"(
import socket, sys
port, size = int(sys.argv[1]), int(sys.argv[2])
data = bytes((i * 13 + i // 7) & 0xFF for i in range(size))
with socket.create_connection(("127.0.0.1", port), timeout=20) as s:
    for at in range(0, size, 4093):
        s.sendall(data[at:at + 4093])
    back = b""
    while len(back) < size:
        part = s.recv(65536)
        if not part:
            break
        back += part
print("match" if back == data else "differ %d" % len(back), flush=True)
)";

// A server on a port of its choosing (printed first) that answers each read in capitals until
// the client closes.
constexpr const char* upperServer = R"(
import socket
with socket.socket() as listener:
    listener.bind(("127.0.0.1", 0))
    listener.listen(1)
    print(listener.getsockname()[1], flush=True)
    listener.settimeout(20)
    connection, _ = listener.accept()
    connection.settimeout(20)
    total = 0
    while True:
        part = connection.recv(65536)
        if not part:
            break
        total += len(part)
        connection.sendall(part.upper())
    print(total, flush=True)
)";

TLNETWORK* echoServer = nullptr;

// Sends back everything received, as much as the connection takes now.
bool Echo(TLNETWORKCONNECTION* connection) {
  while (connection->GetBufferSize() > 0) {
    int16_t count = std::min<int16_t>(connection->GetBufferSize(), 10239);
    if (!echoServer->SendTo(connection, connection->GetBuffer(), count)) break;
    connection->Clear(count);
  }
  return true;
}

bool Keep(TLNETWORKCONNECTION*) { return true; }

}  // namespace

TEST(Interop, TcpServerEchoesToAPythonClient) {
  if (access(python, X_OK) != 0) GTEST_SKIP() << "no " << python;
  ReportRecorder recorder;
  uint16_t port = FreeTcpPort();
  NetPointer server = MakeNet(TLNETWORK::TCP, true);
  echoServer = server.get();
  server->SetConnectCallback(Keep);
  server->SetReceiveCallback(Echo);
  ASSERT_TRUE(server->Open(nullptr, port));

  PythonPeer peer(echoClient, {std::to_string(port), "300000"});
  EXPECT_TRUE(PollUntil([&] { return peer.Exited(); }, {server.get()}, 30000));
  EXPECT_EQ(peer.ReadLine(), "match");
  EXPECT_TRUE(PollUntil([&] { return server->GetNumberOfClient() == 0; }, {server.get()}));
  EXPECT_TRUE(recorder.reports.empty()) << Messages(recorder)[0];
  echoServer = nullptr;
}

TEST(Interop, TcpClientTalksToAPythonServer) {
  if (access(python, X_OK) != 0) GTEST_SKIP() << "no " << python;
  ReportRecorder recorder;
  CallbackLog log;
  PythonPeer peer(upperServer, {});
  int port = std::atoi(peer.ReadLine().c_str());
  ASSERT_GT(port, 0);
  NetPointer client = MakeNet(TLNETWORK::TCP, false);
  log.Attach(client.get());
  ASSERT_TRUE(client->Open("localhost", static_cast<uint16_t>(port)));

  std::string sent;
  for (int i = 0; i < 50; ++i) {
    std::string line = "line " + std::to_string(i) + " of the conversation\n";
    ASSERT_TRUE(client->SendText(line.c_str()));
    sent += line;
    client->CheckForEvents();
  }
  std::transform(sent.begin(), sent.end(), sent.begin(), ::toupper);
  ASSERT_TRUE(PollUntil([&] { return log.All().size() >= sent.size(); }, {client.get()}));
  EXPECT_EQ(log.All(), sent);

  client.reset();  // the server sees the end of the stream and says how much it read
  EXPECT_EQ(peer.ReadLine(), std::to_string(sent.size()));
  EXPECT_TRUE(recorder.reports.empty()) << Messages(recorder)[0];
}
