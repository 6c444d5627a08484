#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "platform/profile/profile.h"
#include "tests/support/TestSupport.h"

namespace {

std::string Read(const std::string& file, const char* section, const char* key) {
  char buffer[64];
  platform::GetProfileString(section, key, "default", buffer, sizeof buffer, file.c_str());
  return buffer;
}

TEST(Profile, ValuesFollowTheProfileRules) {
  TemporaryFolder folder;
  std::string file = folder.Write("a.ini",
                                  "top=outside\r\n[ Sec ]\r\n  Name  =  spaced value  \r\nquoted=\"in quotes\"\r\n"
                                  "dup=first\r\ndup=second\r\n;comment=no\r\nbare\r\n[sec]\r\nlate=no\r\n");
  struct Case {
    const char* section;
    const char* key;
    const char* expected;
  };
  for (Case c : {Case{"SEC", "name", "spaced value"}, Case{"Sec", "quoted", "in quotes"},
                 Case{"sec", "dup", "first"}, Case{"sec", ";comment", "default"}, Case{"sec", "bare", ""},
                 Case{"sec", "late", "default"}, Case{"none", "name", "default"}, Case{"sec", "top", "default"}}) {
    EXPECT_EQ(Read(file, c.section, c.key), c.expected) << c.section << "/" << c.key;
  }
  EXPECT_EQ(Read(folder.Path() + "/missing.ini", "sec", "name"), "default");
}

TEST(Profile, KeyListIsCutWithTwoZeros) {
  TemporaryFolder folder;
  std::string file = folder.Write("a.ini", "[s]\nalpha=1\nbeta=2\ngamma=3\n");
  char buffer[16];
  std::memset(buffer, '#', sizeof buffer);
  std::size_t length = platform::GetProfileString("s", nullptr, "", buffer, 14, file.c_str());
  EXPECT_EQ(length, 12u);
  EXPECT_EQ(std::string(buffer, 14), std::string("alpha\0beta\0g\0\0", 14));
  EXPECT_EQ(buffer[14], '#');  // nothing written past the size given

  char whole[32];
  length = platform::GetProfileString("s", nullptr, "", whole, sizeof whole, file.c_str());
  EXPECT_EQ(length, 17u);
  EXPECT_EQ(std::string(whole, 18), std::string("alpha\0beta\0gamma\0\0", 18));
}

TEST(Profile, IntegersAndWrites) {
  TemporaryFolder folder;
  std::string file = folder.Write("a.ini", "[s]\nn=42abc\nneg=-7\n");
  EXPECT_EQ(platform::GetProfileInt("s", "n", 0, file.c_str()), 42);
  EXPECT_EQ(platform::GetProfileInt("s", "neg", 0, file.c_str()), -7);
  EXPECT_EQ(platform::GetProfileInt("s", "none", 5, file.c_str()), 5);
  EXPECT_TRUE(platform::WriteProfileString("t", "k", "v", file.c_str()));
  EXPECT_EQ(ReadFile(file), "[s]\nn=42abc\nneg=-7\n[t]\nk=v\n");
  EXPECT_FALSE(platform::WriteProfileString("t", "k", "v", (folder.Path() + "/no/such/dir.ini").c_str()));
}

}  // namespace
