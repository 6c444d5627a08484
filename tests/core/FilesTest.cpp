// SPDX-FileCopyrightText: 2026 The Tessaloom and Cantovar authors
// SPDX-License-Identifier: Zlib
// Writing the user's files: whole or not at all, through links, keeping permissions, never over
// another file when a new one is asked for; growing files cut only between pieces.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "platform/files/files.h"
#include "tests/support/TestSupport.h"

namespace {

namespace fs = std::filesystem;

// Each test works in its own TemporaryFolder and judges the platform's file calls by what is left
// on disk afterwards. The calls return std::error_code, which is empty on success, so EXPECT_FALSE
// marks a call that worked. Names lists a folder's entries, so a test can check that no extra file
// was left beside the one written. Mode reads a file's permission bits.
std::vector<std::string> Names(const std::string& folder) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
  // Sorted because directory_iterator gives no particular order.
  std::sort(names.begin(), names.end());
  return names;
}

fs::perms Mode(const std::string& path) { return fs::status(path).permissions(); }

TEST(WriteFileWhole, ReplacesTheFileTheLinksLeadToKeepingItsMode) {
  TemporaryFolder folder;
  const std::string root = folder.Path();
  fs::create_directories(root + "/real");
  std::string target = folder.Write("real/settings.ini", "old");
  // A mode narrower than the usual one shows that a replaced file keeps its own mode.
  fs::permissions(target, fs::perms::owner_read | fs::perms::owner_write);
  fs::create_symlink("real/settings.ini", root + "/relative");  // relative to the link's folder
  fs::create_symlink(root + "/relative", root + "/chain");      // a link to a link
  // WriteTarget follows both links, reading each relative target from that link's folder.
  EXPECT_EQ(platform::WriteTarget(root + "/chain"), root + "/real/settings.ini");
  EXPECT_FALSE(platform::WriteFileWhole(root + "/chain", "new"));
  // Both links are still links afterwards; only the file they lead to has new content.
  EXPECT_TRUE(fs::is_symlink(root + "/chain"));
  EXPECT_TRUE(fs::is_symlink(root + "/relative"));
  EXPECT_EQ(ReadFile(target), "new");
  EXPECT_EQ(Mode(target), fs::perms::owner_read | fs::perms::owner_write);
  // A link to a file not made yet makes it where the link leads.
  fs::create_symlink("real/later.ini", root + "/dangling");
  EXPECT_FALSE(platform::WriteFileWhole(root + "/dangling", "made"));
  EXPECT_EQ(ReadFile(root + "/real/later.ini"), "made");
  // Only the two real files are there, so the write left no other file behind.
  EXPECT_EQ(Names(root + "/real"), (std::vector<std::string>{"later.ini", "settings.ini"}));
}

TEST(WriteFileWhole, ANewFileGetsTheUsualModeAndItsFolder) {
  TemporaryFolder folder;
  // With umask 022 the new file ends up as owner read-write and read-only for group and others,
  // which is 0644.
  mode_t saved = umask(022);
  EXPECT_FALSE(platform::WriteFileWhole(folder.Path() + "/a/b/new.txt", "text"));
  // Restores the umask the process had, for the other tests.
  umask(saved);
  EXPECT_EQ(ReadFile(folder.Path() + "/a/b/new.txt"), "text");
  EXPECT_EQ(Mode(folder.Path() + "/a/b/new.txt"),
            fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read | fs::perms::others_read);
}

TEST(WriteFileWhole, AFailedWriteLeavesTheOldFileWholeAndNothingElse) {
  TemporaryFolder folder;
  std::string old(5000, 'o');
  std::string path = folder.Write("save.txt", old);
  {
    FileSizeLimit fullDisk(4096);
    // The 10000 new bytes cannot fit under the 4096-byte limit, so the write fails with
    // file_too_large.
    EXPECT_EQ(platform::WriteFileWhole(path, std::string(10000, 'n')), std::errc::file_too_large);
  }
  EXPECT_EQ(ReadFile(path), old);
  // No other file is left beside the old one.
  EXPECT_EQ(Names(folder.Path()), std::vector<std::string>{"save.txt"});
  fs::create_directories(folder.Path() + "/folder.txt");
  // Writing to a path that names a folder gives is_a_directory.
  EXPECT_EQ(platform::WriteFileWhole(folder.Path() + "/folder.txt", "x"), std::errc::is_a_directory);
  // A path under a regular file gives not_a_directory.
  EXPECT_EQ(platform::WriteFileWhole(path + "/under.txt", "x"), std::errc::not_a_directory);
  EXPECT_EQ(Names(folder.Path()), (std::vector<std::string>{"folder.txt", "save.txt"}));
}

// Two writers of the same file at once: each write lands whole, one after the other.
TEST(WriteFileWhole, WritersAtOnceNeverMixTheirBytes) {
  TemporaryFolder folder;
  std::string path = folder.Path() + "/shared.ini";
  const std::string a(100000, 'a'), b(100000, 'b');
  std::vector<std::error_code> errors(2);
  std::thread first([&] {
    // Each writer stops at its first error, so that error is kept for the checks below.
    for (int i = 0; i < 20 && !errors[0]; ++i) errors[0] = platform::WriteFileWhole(path, a);
  });
  std::thread second([&] {
    for (int i = 0; i < 20 && !errors[1]; ++i) errors[1] = platform::WriteFileWhole(path, b);
  });
  for (int i = 0; i < 50; ++i) {
    std::string seen = ReadFile(path);
    // Reads while the writers run. An empty result is allowed, since a read can come before the
    // first write lands.
    EXPECT_TRUE(seen.empty() || seen == a || seen == b) << "a file of " << seen.size() << " mixed bytes";
  }
  first.join();
  second.join();
  EXPECT_FALSE(errors[0]);
  EXPECT_FALSE(errors[1]);
  // Forty writes leave one file and nothing else.
  EXPECT_EQ(Names(folder.Path()), std::vector<std::string>{"shared.ini"});
}

TEST(WriteNewFile, TakesTheFirstNameNoFileHas) {
  TemporaryFolder folder;
  std::string path = folder.Write("shot.png", "kept"), written;
  // The name actually written is handed back through written.
  EXPECT_FALSE(platform::WriteNewFile(path, "second", &written));
  EXPECT_EQ(written, folder.Path() + "/shot (2).png");
  EXPECT_FALSE(platform::WriteNewFile(path, "third", &written));
  EXPECT_EQ(written, folder.Path() + "/shot (3).png");
  EXPECT_EQ(ReadFile(path), "kept");
  EXPECT_EQ(ReadFile(folder.Path() + "/shot (2).png"), "second");
  // The number goes before the last extension only, and a name with no extension gets it at the
  // end.
  EXPECT_EQ(platform::NumberedName("a/b.c.json", 2), "a/b.c (2).json");
  EXPECT_EQ(platform::NumberedName("plain", 3), "plain (3)");
}

TEST(GrowingFile, PiecesLandWholeAndAFailureStopsTheFile) {
  TemporaryFolder folder;
  std::string path = folder.Path() + "/run.journal";
  {
    platform::GrowingFile file;
    ASSERT_FALSE(file.Create(path));
    // The piece is in the file as soon as Append returns.
    EXPECT_FALSE(file.Append("one;"));
    EXPECT_EQ(ReadFile(path), "one;");  // there as soon as written
    EXPECT_FALSE(file.Finish("end"));
    // Finish writes its piece and closes the file.
    EXPECT_FALSE(file.IsOpen());
  }
  EXPECT_EQ(ReadFile(path), "one;end");
  {
    platform::GrowingFile file;
    ASSERT_FALSE(file.Create(path));  // emptied
    FileSizeLimit fullDisk(10);
    // Eight bytes fit under the 10-byte limit.
    EXPECT_FALSE(file.Append("12345678"));
    // The six bytes would make 14, so only ab lands, and the error sticks for every later call.
    EXPECT_EQ(file.Append("abcdef"), std::errc::file_too_large);
    EXPECT_EQ(file.Append("x"), std::errc::file_too_large);  // nothing more
    EXPECT_EQ(file.Finish("end"), std::errc::file_too_large);
  }
  EXPECT_EQ(ReadFile(path), "12345678ab");  // cut within the piece that did not fit
  platform::GrowingFile other;
  // CreateNew takes a numbered name because run.journal exists.
  ASSERT_FALSE(other.CreateNew(path));
  EXPECT_EQ(other.Path(), folder.Path() + "/run (2).journal");
  // Remove deletes the numbered file, leaving only run.journal in the folder.
  other.Remove();
  EXPECT_EQ(Names(folder.Path()), std::vector<std::string>{"run.journal"});
}

TEST(TemporaryFolder, IsNewEachTime) {
  std::error_code error;
  std::string first = platform::MakeTemporaryFolder("tl-files-test-", &error);
  // The same prefix gives two different folders.
  std::string second = platform::MakeTemporaryFolder("tl-files-test-", &error);
  EXPECT_FALSE(error);
  EXPECT_NE(first, second);
  EXPECT_TRUE(fs::is_directory(first));
  EXPECT_TRUE(fs::is_empty(first));
  // Removed by hand, since these folders are not inside a TemporaryFolder.
  fs::remove(first);
  fs::remove(second);
}

}  // namespace
