// SPDX-FileCopyrightText: 2026 The Tessaloom and Cantovar authors
// SPDX-License-Identifier: Zlib
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>

#include "platform/profile/profile.h"
#include "tests/support/TestSupport.h"

namespace {

// The short values read here fit the 64-byte buffer. "default" is returned for anything not found.
std::string Read(const std::string& file, const char* section, const char* key) {
  char buffer[64];
  platform::GetProfileString(section, key, "default", buffer, sizeof buffer, file.c_str());
  return buffer;
}

// Sections and keys are matched without regard to case or surrounding spaces. Values are trimmed
// and lose enclosing double quotes. The first duplicate wins, and ";" lines are not keys. A bare
// name reads as empty. A second [sec] header is not searched, and keys above any header belong to
// no section.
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

// With no key, the result is the key names, each ended by a zero, and a final zero. With size 14,
// alpha\0 and beta\0 take 11 bytes and "g" is cut to fit, giving "alpha\0beta\0g\0\0". The
// returned 12 counts the bytes before the final zero.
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
  // Now everything fits: 6 + 5 + 6 = 17 bytes of names, then the final zero at index 17.
  length = platform::GetProfileString("s", nullptr, "", whole, sizeof whole, file.c_str());
  EXPECT_EQ(length, 17u);
  EXPECT_EQ(std::string(whole, 18), std::string("alpha\0beta\0gamma\0\0", 18));
}

TEST(Profile, ALineEndsAtAZeroByte) {
  TemporaryFolder folder;
  // The length 36 is given so the embedded zeros stay in the text.
  std::string file = folder.Write("a.ini", std::string("[s]\nfirst=1\nsec\0ond=2\nthird=3\nv=a\0b\n", 36));
  char names[64];
  std::size_t length = platform::GetProfileString("s", nullptr, "", names, sizeof names, file.c_str());
  // A zero ends its line. "sec\0ond=2" leaves only the name sec, and "v=a\0b" reads as "a".
  EXPECT_EQ(std::string(names, length + 1), std::string("first\0sec\0third\0v\0\0", 19));
  EXPECT_EQ(Read(file, "s", "third"), "3");
  EXPECT_EQ(Read(file, "s", "v"), "a");
}

TEST(Profile, IntegersAndWrites) {
  TemporaryFolder folder;
  std::string file = folder.Write("a.ini", "[s]\nn=42abc\nneg=-7\n");
  // Only the leading digits count: "42abc" reads as 42.
  EXPECT_EQ(platform::GetProfileInt("s", "n", 0, file.c_str()), 42);
  EXPECT_EQ(platform::GetProfileInt("s", "neg", 0, file.c_str()), -7);
  EXPECT_EQ(platform::GetProfileInt("s", "none", 5, file.c_str()), 5);
  // An empty error_code (false) means success. A new section is appended at the end of the file.
  EXPECT_FALSE(platform::WriteProfileString("t", "k", "v", file.c_str()));
  EXPECT_EQ(ReadFile(file), "[s]\nn=42abc\nneg=-7\n[t]\nk=v\n");
  EXPECT_EQ(platform::WriteProfileString("t", "k", "v", (file + "/under/a/file.ini").c_str()), std::errc::not_a_directory);
}

// The user's file does not exist yet: it is made from the shipped one, with every other key kept.
TEST(Profile, AFirstWriteBuildsTheFileFromItsBase) {
  TemporaryFolder folder;
  std::string shipped = folder.Write("shipped.ini", "; comment\n[s]\na=1\nb=2\n[t]\nc=3\n");
  std::string user = folder.Path() + "/user/config/TLConfig.ini";
  EXPECT_FALSE(platform::WriteProfileString("s", "b", "20", user.c_str(), shipped.c_str()));
  EXPECT_EQ(ReadFile(user), "; comment\n[s]\na=1\nb=20\n[t]\nc=3\n");
  EXPECT_FALSE(platform::WriteProfileString("t", "c", "30", user.c_str(), shipped.c_str()));  // now from the user's
  EXPECT_EQ(ReadFile(user), "; comment\n[s]\na=1\nb=20\n[t]\nc=30\n");
  // The base file is never written to.
  EXPECT_EQ(ReadFile(shipped), "; comment\n[s]\na=1\nb=2\n[t]\nc=3\n");
}

// A full disk (a file-size limit) while the first write makes the user's file: nothing is left,
// and the next write starts again from the whole base.
TEST(Profile, AWriteThatDoesNotFitLeavesTheFileAsItWas) {
  TemporaryFolder folder;
  std::string base(4000, 'x');
  std::string shipped = folder.Write("shipped.ini", "[s]\na=" + base + "\n[t]\nlast=1\n");
  std::string user = folder.Path() + "/TLConfig.ini";
  {
    FileSizeLimit fullDisk(1000);
    EXPECT_EQ(platform::WriteProfileString("s", "k", "v", user.c_str(), shipped.c_str()), std::errc::file_too_large);
  }
  EXPECT_FALSE(std::filesystem::exists(user));
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.Path()), {}), 1);  // no temporary file left
  // Without the limit, the write starts again from the base and appends k to the end of [s].
  EXPECT_FALSE(platform::WriteProfileString("s", "k", "v", user.c_str(), shipped.c_str()));
  EXPECT_EQ(ReadFile(user), "[s]\na=" + base + "\nk=v\n[t]\nlast=1\n");
  std::string whole = ReadFile(user);
  {
    // Rewriting an existing user file under the limit fails and leaves it exactly as it was.
    FileSizeLimit fullDisk(1000);
    EXPECT_EQ(platform::WriteProfileString("t", "last", "2", user.c_str(), shipped.c_str()), std::errc::file_too_large);
  }
  EXPECT_EQ(ReadFile(user), whole);
}

// Line breaks and null are refused everywhere. Leading or trailing whitespace is refused in
// sections and keys but allowed in values. Keys also refuse "", "=", a leading ";" or "[", and
// sections refuse "]".
TEST(Profile, WhatAWriteCanHold) {
  struct Case {
    const char* text;
    bool section, key, value;
  } cases[] = {
      {"plain", true, true, true},        {"", true, false, true},
      {"a=b", true, false, true},         {"a]b", false, true, true},
      {";c", true, false, true},          {"[h", true, false, true},
      {" lead", false, false, true},      {"trail\t", false, false, true},
      {"line\nbreak", false, false, false}, {"carriage\rreturn", false, false, false},
      {nullptr, false, false, false},
  };
  for (const Case& c : cases) {
    std::string name = c.text ? c.text : "(null)";
    EXPECT_EQ(platform::CanHoldSection(c.text), c.section) << name;
    EXPECT_EQ(platform::CanHoldKey(c.text), c.key) << name;
    EXPECT_EQ(platform::CanHoldValue(c.text), c.value) << name;
  }
}

TEST(Profile, WritesReadBackAndRefuseWhatCannotBeHeld) {
  TemporaryFolder folder;
  std::string text = "[s]\nother=1\n";
  std::string file = folder.Write("a.ini", text);
  const std::error_code refused = std::make_error_code(std::errc::invalid_argument);
  // Each refusal returns invalid_argument and leaves the file unchanged.
  EXPECT_EQ(platform::WriteProfileString("s", "k", "v\nother=2", file.c_str()), refused);
  EXPECT_EQ(platform::WriteProfileString("s", "other=2", "v", file.c_str()), refused);
  EXPECT_EQ(platform::WriteProfileString(nullptr, "k", "v", file.c_str()), refused);
  EXPECT_EQ(platform::WriteProfileString("s", nullptr, "v", file.c_str()), refused);
  EXPECT_EQ(ReadFile(file), text);
  // Reading trims spaces and strips enclosing quotes, yet each value comes back unchanged. A write
  // must therefore store it in a form the reader turns back into the same text. The other key must
  // stay untouched.
  for (const char* value : {" both ", "\"q\"", "'", "\"\"", "x\"", "semi;colon"}) {
    ASSERT_FALSE(platform::WriteProfileString("s", "k", value, file.c_str()));
    EXPECT_EQ(Read(file, "s", "k"), value);
    EXPECT_EQ(Read(file, "s", "other"), "1");
  }
  // A null section or key makes a read return its default.
  EXPECT_EQ(Read(file, nullptr, "k"), "default");
  EXPECT_EQ(platform::GetProfileInt("s", nullptr, 5, file.c_str()), 5);
  EXPECT_EQ(platform::GetProfileInt(nullptr, "other", 5, file.c_str()), 5);
}

}  // namespace
