// SPDX-FileCopyrightText: 2026 The Tessaloom and Cantovar authors
// SPDX-License-Identifier: Zlib
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/config/TLConfig.h"
#include "tests/support/TestSupport.h"

namespace {

// Every test runs in a fresh temporary folder made the current directory, with reports captured.
// folder is declared before inFolder because inFolder needs folder.Path() when it is constructed.
class ConfigTest : public testing::Test {
 protected:
  // TLConfig is one process-wide object, so its section carries from test to test. Each test
  // therefore starts by selecting "Game".
  void SetUp() override { TLConfig->SetSection("Game"); }
  void WriteIni(const std::string& text) { folder.Write("TLConfig.ini", text); }
  std::string Ini() { return ReadFile(folder.Path() + "/TLConfig.ini"); }

  TemporaryFolder folder;
  CurrentFolder inFolder{folder.Path()};
  ReportRecorder recorder;
};

// Runs first: nothing has selected a section yet in this process.
TEST(ConfigBeforeSection, EveryOperationReportsAndGoesOn) {
  // This uses TEST, not TEST_F, so SetUp never calls SetSection.
  TemporaryFolder folder;
  CurrentFolder inFolder(folder.Path());
  ReportRecorder recorder;
  EXPECT_EQ(TLConfig->GetLong("Anything", 7), 7);
  TLConfig->Save("Key", 3);
  // Each call makes its own report, and each call still does its work.
  ASSERT_EQ(recorder.reports.size(), 2u);
  EXPECT_EQ(recorder.reports[0].level, 1);
  EXPECT_EQ(recorder.reports[0].condition, "true");
  EXPECT_EQ(recorder.reports[0].message, "[TL Config] You must call SetSection prior to use this function");
  // The save goes ahead with an empty section name and writes a "[]" header.
  EXPECT_EQ(ReadFile(folder.Path() + "/TLConfig.ini"), "[]\nKey=3\n");
}

TEST_F(ConfigTest, BooleansReadFalseOnlyForNoZeroAndFalse) {
  WriteIni("[Game]\na=No\nb=FALSE\nc=0\nd=off\ne=2\nf=\ng=true\n");
  struct Case {
    const char* key;
    bool expected;
  };
  // Each default is the opposite of the expected result, so a key that fell back to its default
  // would fail. Only No, FALSE and 0 read false, in any case; "off", "2" and even an empty value
  // read true.
  for (Case c : {Case{"a", false}, Case{"b", false}, Case{"c", false}, Case{"d", true},
                 Case{"e", true}, Case{"f", true}, Case{"g", true}}) {
    EXPECT_EQ(TLConfig->GetBool(c.key, !c.expected), c.expected) << c.key;
  }
  EXPECT_TRUE(TLConfig->GetBool("missing", true));
  EXPECT_FALSE(TLConfig->GetBool("missing", false));
  EXPECT_TRUE(recorder.reports.empty());
}

// A present key with no leading digits gives 0, as "abc" does, while an empty value or a missing
// key gives the default. "640px" reads as 640.
TEST_F(ConfigTest, NumbersReadTheirLeadingDigitsOrTheDefault) {
  WriteIni("[Game]\nwidth=640px\nnegative=-3\nword=abc\nempty=\nfloat=2.5x\n");
  EXPECT_EQ(TLConfig->GetLong("width", 1), 640);
  EXPECT_EQ(TLConfig->GetLong("negative", 1), -3);
  EXPECT_EQ(TLConfig->GetLong("word", 1), 0);
  EXPECT_EQ(TLConfig->GetLong("empty", 9), 9);
  EXPECT_EQ(TLConfig->GetLong("missing", 9), 9);
  EXPECT_FLOAT_EQ(TLConfig->GetFloat("float", 1), 2.5f);
  EXPECT_FLOAT_EQ(TLConfig->GetFloat("missing", 0.25f), 0.25f);
}

// The section matches case-insensitively ([game] for "Game"). KEEP replaces keep in place, taking
// the new spelling. New keys are appended to the section in call order, floats with five decimals
// and booleans as words.
TEST_F(ConfigTest, SavesWriteTheirFormatsAndKeepOtherLines) {
  WriteIni("; a comment\n[Other]\nx=1\n\n[game]\nkeep=yes\n");
  TLConfig->Save("ratio", 1.5f);
  TLConfig->Save("count", -3);
  TLConfig->Save("flag", false);
  TLConfig->Save("name", "Cantovar");
  TLConfig->Save("KEEP", "no");
  EXPECT_EQ(Ini(), "; a comment\n[Other]\nx=1\n\n[game]\nKEEP=no\nratio=1.50000\ncount=-3\nflag=false\nname=Cantovar\n");
  EXPECT_EQ(TLConfig->GetLong("count", 0), -3);
  EXPECT_FLOAT_EQ(TLConfig->GetFloat("ratio", 0), 1.5f);
}

// With no file, Save creates it with the current section's header.
TEST_F(ConfigTest, SaveCreatesTheFileAndTheSection) {
  TLConfig->Save("fresh", true);
  EXPECT_EQ(Ini(), "[Game]\nfresh=true\n");
}

// GetChar returns the same internal buffer on every call, so the second call overwrites what the
// first returned. Callers must copy the text before reading another key.
TEST_F(ConfigTest, GetCharReturnsOneBufferHoldingTheLastValue) {
  WriteIni("[Game]\nfirst=one\nsecond=two\n");
  char* a = TLConfig->GetChar("first", "");
  char* b = TLConfig->GetChar("second", "");
  EXPECT_EQ(a, b);
  EXPECT_STREQ(a, "two");
  EXPECT_STREQ(TLConfig->GetChar("missing", "fallback"), "fallback");
}

// The callback is a plain function pointer with no context, so results collect in this global.
// Tests clear it before use.
std::vector<std::pair<std::string, std::string>> seen;
void Collect(const char* key, const char* value) { seen.emplace_back(key, value); }

// Section lookup ignores case, and ";" lines are skipped. A missing section still returns true,
// with no calls made.
TEST_F(ConfigTest, SetMeUpWalksKeysInFileOrder) {
  WriteIni("[Before]\nz=0\n[Engine]\nb=2\n; skipped\na=1\nc=3\n[After]\ny=0\n");
  seen.clear();
  EXPECT_TRUE(TLConfig->SetMeUp("engine", Collect));
  EXPECT_EQ(seen, (std::vector<std::pair<std::string, std::string>>{{"b", "2"}, {"a", "1"}, {"c", "3"}}));
  seen.clear();
  EXPECT_TRUE(TLConfig->SetMeUp("Nowhere", Collect));
  EXPECT_TRUE(seen.empty());
}

// When called for key "a", this rewrites the file without c while the walk is still going.
void RemoveKeyC(const char* key, const char* value) {
  Collect(key, value);
  if (std::string(key) == "a") std::ofstream("TLConfig.ini") << "[Engine]\na=1\nb=2\n";
}

// c is still delivered, so the key list was taken before the walk. Its value comes back as
// "Uninitilized" because each value is read from the file at its own turn, after c was gone.
TEST_F(ConfigTest, KeyGoneBeforeItsReadIsUninitilized) {
  WriteIni("[Engine]\na=1\nb=2\nc=3\n");
  seen.clear();
  TLConfig->SetMeUp("Engine", RemoveKeyC);
  ASSERT_EQ(seen.size(), 3u);
  EXPECT_EQ(seen[2], (std::pair<std::string, std::string>{"c", "Uninitilized"}));
}

// A value comes back cut to 1023 characters. A 400-character section name is cut to 259, so it
// matches the header written with 259.
TEST_F(ConfigTest, LongValuesAndNamesAreCutToTheirBuffers) {
  std::string longValue(5000, 'v');
  std::string longSection(400, 's');
  WriteIni("[Game]\nkey=" + longValue + "\n[" + longSection.substr(0, 259) + "]\nk=found\n");
  EXPECT_EQ(std::string(TLConfig->GetChar("key", "")), longValue.substr(0, 1023));
  TLConfig->SetSection(longSection.c_str());  // cut to 259 characters
  EXPECT_STREQ(TLConfig->GetChar("k", ""), "found");
}

// 500 keys overflow the key-list buffer. The keys that are delivered come first and in file order.
// The loop leaves out the last entry, whose name can be cut at the end of the buffer.
TEST_F(ConfigTest, SetMeUpWithHundredsOfKeysStopsAtItsBuffer) {
  std::string ini = "[Engine]\n";
  for (int i = 0; i < 500; ++i) ini += "key" + std::to_string(i) + "=" + std::to_string(i) + "\n";
  WriteIni(ini);
  seen.clear();
  TLConfig->SetMeUp("Engine", Collect);
  ASSERT_FALSE(seen.empty());
  EXPECT_LT(seen.size(), 500u);
  EXPECT_EQ(seen[0], (std::pair<std::string, std::string>{"key0", "0"}));
  for (std::size_t i = 0; i + 1 < seen.size(); ++i) EXPECT_EQ(seen[i].second, std::to_string(i));
}

// The file holds an unclosed header, a line without "=", a line with an empty key, every byte
// value including zero, and a 200000-character last line with no line break.
TEST_F(ConfigTest, DamagedFilesReadWithoutHarm) {
  std::string junk = "[Game\nno equals sign\n=value without key\n";
  for (int i = 0; i < 256; ++i) junk += static_cast<char>(i);
  junk += "\n[Game]\nkey=" + std::string(200000, 'x');  // no final line break
  WriteIni(junk);
  EXPECT_EQ(std::string(TLConfig->GetChar("key", "")).size(), 1023u);
  seen.clear();
  TLConfig->SetMeUp("Game", Collect);
  for (const auto& [key, value] : seen) EXPECT_LE(value.size(), 1023u);
}

// Each null argument is reported at level 1 and the call does nothing else. SetSection(nullptr)
// keeps the previous section, and the file stays byte for byte the same.
TEST_F(ConfigTest, NullKeysAndSectionsAreReportedAndRefused) {
  std::string ini = "[Game]\nkey=value\n";
  WriteIni(ini);
  seen.clear();
  EXPECT_TRUE(TLConfig->GetBool(nullptr, true));
  EXPECT_EQ(TLConfig->GetLong(nullptr, 7), 7);
  EXPECT_FLOAT_EQ(TLConfig->GetFloat(nullptr, 0.5f), 0.5f);
  EXPECT_STREQ(TLConfig->GetChar(nullptr, "fallback"), "fallback");
  EXPECT_STREQ(TLConfig->GetChar(nullptr, nullptr), "");
  TLConfig->Save(nullptr, "v");
  TLConfig->Save(nullptr, 1);
  TLConfig->Save(nullptr, 1.0f);
  TLConfig->Save(nullptr, true);
  TLConfig->SetSection(nullptr);
  EXPECT_FALSE(TLConfig->SetMeUp(nullptr, Collect));
  EXPECT_FALSE(TLConfig->SetMeUp("Game", nullptr));
  EXPECT_STREQ(TLConfig->GetChar("key", ""), "value") << "the section stays Game";
  EXPECT_TRUE(seen.empty());
  EXPECT_EQ(Ini(), ini);

  std::vector<std::string> messages;
  for (const auto& report : recorder.reports) {
    messages.push_back(report.message);
    EXPECT_EQ(report.level, 1);
  }
  // There is one report per refused call, in call order: twelve in all.
  EXPECT_EQ(messages, (std::vector<std::string>{
                          "[TL Config] NULL key refused by GetBool", "[TL Config] NULL key refused by GetLong",
                          "[TL Config] NULL key refused by GetFloat", "[TL Config] NULL key refused by GetChar",
                          "[TL Config] NULL key refused by GetChar", "[TL Config] NULL key refused by Save",
                          "[TL Config] NULL key refused by Save", "[TL Config] NULL key refused by Save",
                          "[TL Config] NULL key refused by Save", "[TL Config] NULL section refused by SetSection",
                          "[TL Config] NULL section refused by SetMeUp", "[TL Config] NULL callback refused by SetMeUp"}));
  EXPECT_EQ(recorder.reports[0].condition, "key == NULL");
}

// A null value deletes the key in the current section only, matching it in any case, so both gone
// and GONE are removed. Deleting an absent key changes nothing and makes no report.
TEST_F(ConfigTest, SavingANullValueDeletesTheKey) {
  WriteIni("[Game]\nkeep=1\ngone=2\nGONE=3\n[Other]\ngone=4\n");
  TLConfig->Save("gone", static_cast<const char*>(nullptr));
  EXPECT_EQ(Ini(), "[Game]\nkeep=1\n[Other]\ngone=4\n");
  EXPECT_STREQ(TLConfig->GetChar("gone", "none"), "none");
  TLConfig->Save("never there", static_cast<const char*>(nullptr));
  EXPECT_EQ(Ini(), "[Game]\nkeep=1\n[Other]\ngone=4\n");
  EXPECT_TRUE(recorder.reports.empty());
}

TEST_F(ConfigTest, ValuesComeBackAsSavedOrAreRefused) {
  // Spaces, quotes, "=", ";", brackets, tabs and the empty string all come back exactly as saved.
  // Values are not trimmed or unquoted on the way back.
  for (const char* value : {"  padded  ", "\"quoted\"", "'single'", "\"", "a=b;c[d]", "tab\tinside", ""}) {
    TLConfig->Save("text", value);
    EXPECT_STREQ(TLConfig->GetChar("text", "missing"), value);
  }
  EXPECT_TRUE(recorder.reports.empty());

  // Each refused save must leave the file as it is here.
  std::string before = Ini();
  struct Case {
    const char* section;
    const char* key;
    const char* value;
    const char* message;
  } cases[] = {
      {"Game", "text", "one\nevil=1", "[TL Config] Save refused: the value of text holds a line break"},
      {"Game", "text", "one\revil=1", "[TL Config] Save refused: the value of text holds a line break"},
      {"Game", "evil=1", "x", "[TL Config] Save refused: the key evil=1 cannot be held in the file"},
      {"Game", "[Other]", "x", "[TL Config] Save refused: the key [Other] cannot be held in the file"},
      {"Game", " spaced", "x", "[TL Config] Save refused: the key  spaced cannot be held in the file"},
      {"Game", "", "x", "[TL Config] Save refused: the key  cannot be held in the file"},
      {"Game]\n[Other", "k", "x", "[TL Config] Save refused: the section Game]\n[Other cannot be held in the file"},
  };
  for (const Case& c : cases) {
    // A recorder per case lets each Save be checked for exactly one report.
    ReportRecorder one;
    // The last case needs a section that cannot be written, so the section is set for every case.
    TLConfig->SetSection(c.section);
    TLConfig->Save(c.key, c.value);
    ASSERT_EQ(one.reports.size(), 1u) << c.key;
    EXPECT_EQ(one.reports[0].message, c.message);
    EXPECT_EQ(Ini(), before) << c.key;
  }
  // The key "evil" was never written, because each refused save wrote nothing.
  TLConfig->SetSection("Game");
  EXPECT_STREQ(TLConfig->GetChar("evil", "none"), "none");
}

// A read gives back at most 1023 characters: a longer value would come back cut, so it is refused.
TEST_F(ConfigTest, AValueLongerThanAReadGivesBackIsRefused) {
  // 1023 characters is the largest value a save accepts. A refused 1024-character save keeps the
  // previous value.
  std::string longest(1023, 'v'), tooLong(1024, 'v');
  TLConfig->Save("text", longest.c_str());
  EXPECT_EQ(TLConfig->GetChar("text", ""), longest);
  TLConfig->Save("text", tooLong.c_str());
  ASSERT_EQ(recorder.reports.size(), 1u);
  EXPECT_EQ(recorder.reports[0].message,
            "[TL Config] Save refused: the value of text is longer than the 1023 characters a read gives back");
  EXPECT_EQ(TLConfig->GetChar("text", ""), longest);
}

// The file is replaced whole: through a link, keeping its permissions; on a full disk (a file-size
// limit) not at all, and said so.
TEST_F(ConfigTest, ASaveGoesThroughALinkKeepsTheModeAndIsWholeOrNotAtAll) {
  // The file is made readable and writable only by its owner, and TLConfig.ini is a relative link
  // to it. After the save, both the link and that mode must still be in place.
  std::string target = folder.Write("real.ini", "[Game]\nold=1\n");
  std::filesystem::permissions(target, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
  std::filesystem::create_symlink("real.ini", folder.Path() + "/TLConfig.ini");
  TLConfig->Save("new", 2);
  EXPECT_TRUE(std::filesystem::is_symlink(folder.Path() + "/TLConfig.ini"));
  EXPECT_EQ(ReadFile(target), "[Game]\nold=1\nnew=2\n");
  EXPECT_EQ(std::filesystem::status(target).permissions(),
            std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
  {
    // Files are limited to 10 bytes while this object lives. The save fails, the target keeps its
    // old text, and the report names the path and the system's error text.
    FileSizeLimit fullDisk(10);
    TLConfig->Save("more", 3);
  }
  EXPECT_EQ(ReadFile(target), "[Game]\nold=1\nnew=2\n");
  ASSERT_EQ(recorder.reports.size(), 1u);
  EXPECT_EQ(recorder.reports[0].message,
            "[TL Config] Save of more failed: ./TLConfig.ini could not be written (File too large)");
}

}  // namespace
