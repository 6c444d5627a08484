// SPDX-FileCopyrightText: 2026 The Tessaloom and Cantovar authors
// SPDX-License-Identifier: Zlib
// The host of a game played together, with a plain socket for the client: the lobby sends the
// level, the rules and the seed; what the client must not send is refused and changes nothing;
// a checksum that differs stops the game for everyone and saves the host's world.
#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/TLFolders.h"
#include "game/together/Checksum.h"
#include "game/together/Together.h"
#include "game/world/Level.h"
#include "game/world/TextFile.h"
#include "game/world/WorldBuild.h"
#include "tests/game/PlayFixture.h"
#include "tests/support/Loopback.h"
#include "tests/support/TestSupport.h"

namespace {

// The client's end: a plain TCP socket that speaks the messages by hand.
class PlainClient {
 public:
  explicit PlainClient(uint16_t port) : descriptor(socket(AF_INET, SOCK_STREAM, 0)) {
    sockaddr_in address = Loopback(port);
    connected = connect(descriptor, AsSockaddr(&address), sizeof address) == 0;
    fcntl(descriptor, F_SETFL, O_NONBLOCK);
    reader.speaksFor = 0x3e;
  }
  ~PlainClient() { close(descriptor); }

  void Send(const Message& m) {
    std::string bytes = EncodeMessage(m);
    ASSERT_EQ(send(descriptor, bytes.data(), bytes.size(), MSG_NOSIGNAL), static_cast<ssize_t>(bytes.size()));
  }
  // The messages that have come, read as far as they are whole.
  std::vector<Message> Received() {
    char buffer[65536];
    ssize_t got = 0;
    while ((got = recv(descriptor, buffer, sizeof buffer, 0)) > 0) pending.append(buffer, static_cast<size_t>(got));
    std::vector<Message> messages;
    for (;;) {
      Reading reading = reader.Read(pending.data(), static_cast<int>(pending.size()));
      if (reading.outcome != Reading::taken) return messages;
      pending.erase(0, static_cast<size_t>(reading.used));
      messages.push_back(reading.message);
    }
  }

  bool connected = false;

 private:
  int descriptor;
  std::string pending;
  MessageReader reader;
};

Message Of(MessageType type, int peer, uint32_t tick = 0) {
  Message m;
  m.type = type;
  m.peer = peer;
  m.tick = tick;
  return m;
}

class TogetherHostTest : public PlayFixture {
 protected:
  void SetUp() override {
    AddPlayer(5.5f, 5.5f);
    AddPlayer(8.5f, 5.5f);
    AddDistrict(districtOrdinary, 20, 20, 10, 10);
    BuildWorld();
    ASSERT_FALSE(WriteLevel("two.txt", false));
    levelText = ReadText("two.txt");
    TogetherOptions options;
    options.role = TogetherOptions::host;
    options.port = 0;
    options.level = "two.txt";
    ASSERT_TRUE(OpenTogether(options)) << together.status;
  }
  void TearDown() override { together = {}; }

  // Runs lobby frames (or play frames once playing) until the client has had `count` messages
  // in all; false when they never came.
  bool Exchange(PlainClient& client, size_t count) {
    for (int frame = 0; frame < 10000 && got.size() < count; ++frame) {
      if (together.stage == Stage::playing)
        TogetherPlay(0);
      else
        LobbyFrame(0);
      for (const Message& m : client.Received()) got.push_back(m);
      poll(nullptr, 0, 1);
    }
    return got.size() >= count;
  }

  std::string levelText;
  std::vector<Message> got;
};

TEST_F(TogetherHostTest, TheLobbySendsTheLevelTheRulesAndTheSeedUnderTheirFingerprint) {
  PlainClient client(together.socket->GetPort());
  ASSERT_TRUE(client.connected);
  client.Send(Of(MessageType::hello, 0));
  ASSERT_TRUE(Exchange(client, 3));  // welcome, the level in one part, the lobby
  ASSERT_EQ(got[0].type, MessageType::welcome);
  EXPECT_EQ(got[0].subject, 2);
  EXPECT_EQ(got[0].size, levelText.size());
  EXPECT_NE(got[0].text.find("Difficulty=classic"), std::string::npos);
  ASSERT_EQ(got[1].type, MessageType::levelPart);
  EXPECT_EQ(got[1].text, levelText);
  EXPECT_EQ(got[0].value, Fingerprint(got[0].text + "\n" + std::to_string(got[0].seed) + "\n" + got[1].text));
  ASSERT_EQ(got[2].type, MessageType::lobby);
  EXPECT_EQ(got[2].side[1], 1);
  EXPECT_EQ(got[2].side[2], 2);

  // A third side there is not: one more client is told, and let go.
  PlainClient extra(together.socket->GetPort());
  extra.Send(Of(MessageType::hello, 0));
  std::vector<Message> told;
  for (int frame = 0; frame < 10000 && told.empty(); ++frame) {
    LobbyFrame(0);
    told = extra.Received();
    poll(nullptr, 0, 1);
  }
  ASSERT_EQ(told.size(), 1u);
  EXPECT_EQ(told[0].type, MessageType::stop);
  EXPECT_EQ(told[0].text, "The game is full: all 2 sides are taken");
}

TEST_F(TogetherHostTest, AChecksumThatDiffersStopsTheGameForEveryoneAndSavesTheWorld) {
  PlainClient client(together.socket->GetPort());
  client.Send(Of(MessageType::hello, 0));
  ASSERT_TRUE(Exchange(client, 3));
  LobbyFrame(13);
  ASSERT_EQ(together.stage, Stage::playing);
  EXPECT_TRUE(world.together);
  EXPECT_EQ(world.currentPlayer, 1);
  EXPECT_FALSE(world.player[2].computer);

  DebugCapture capture;
  // Orders in the name of another peer, and out of order, are refused and change nothing.
  client.Send(Of(MessageType::orders, 3, 0));
  client.Send(Of(MessageType::orders, 2, 5));
  for (uint32_t step = 0; step < 60; ++step) client.Send(Of(MessageType::orders, 2, step));
  Message wrong = Of(MessageType::checksum, 2, 60);
  wrong.value = 1;
  client.Send(wrong);
  // The host plays to step 60 with the client's orders, then finds the difference.
  for (int frame = 0; frame < 10000 && together.stage == Stage::playing; ++frame) {
    TogetherPlay(1.0 / 6);
    poll(nullptr, 0, 1);
  }
  ASSERT_EQ(together.stage, Stage::stopped);
  EXPECT_EQ(together.status, "The game went apart at step 60: peer 2 differs from peer 1");
  EXPECT_EQ(together.lockstep.tick, 60u);
  std::string said = capture.Text();
  EXPECT_NE(said.find("a peer this connection does not speak for"), std::string::npos) << said;
  EXPECT_NE(said.find("out of order, step 0 was due"), std::string::npos) << said;
  EXPECT_NE(said.find(ChecksumLine(60, WorldChecksum())), std::string::npos) << said;
  EXPECT_FALSE(ReadText(TLUserDataFile("together-peer1-step60.sav")).empty());
  // Its journal beside it: the orders applied and the checksums, step by step.
  std::string journal = ReadText(TLUserDataFile("together-peer1-step60.journal"));
  EXPECT_NE(journal.find(ChecksumLine(60, WorldChecksum()) + "\n"), std::string::npos) << journal;
  got.clear();
  for (int frame = 0; frame < 10000; ++frame) {
    TogetherPlay(0);
    for (const Message& m : client.Received()) got.push_back(m);
    if (!got.empty() && got.back().type == MessageType::stop) break;
    poll(nullptr, 0, 1);
  }
  ASSERT_FALSE(got.empty());
  EXPECT_EQ(got.back().type, MessageType::stop);
  EXPECT_EQ(got.back().text, together.status);
}

}  // namespace
