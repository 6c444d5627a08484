// SPDX-FileCopyrightText: 2026 The Tessaloom and Cantovar authors
// SPDX-License-Identifier: Zlib
#include <gtest/gtest.h>

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/config/TLConfig.h"
#include "engine/core/TLFolders.h"
#include "platform/folders/folders.h"
#include "tests/support/TestSupport.h"

namespace {

namespace fs = std::filesystem;

// A path of the case: one starting with "/" lies under the test's folder, any other stays as it is.
std::string Under(const std::string& root, const std::string& path) {
  // An empty path stays empty, so an unset variable in the case table stays unset. A relative path
  // such as "data" also stays as it is, which is what lets the relative-XDG case reach
  // FindFolders. For a test folder R, "/home" becomes R + "/home".
  return path.empty() || path[0] != '/' ? path : root + path;
}

// For each case a fresh layout is built under a temporary folder. The test then checks which
// shipped, data and config folders FindFolders picks for a program in that layout under the name
// "cantovar", and whether it calls the result portable.
TEST(FindFolders, InstalledPortableAndRunFolders) {
  struct Case {
    const char* layout;
    std::vector<const char*> made;  // under the test's folder: folders end in "/", the others are files
    const char* program;
    // Fields in the order home, data home, config home and pictures home; the pictures home is
    // never passed on in this test.
    platform::Environment environment;
    // Fields in the order shipped, data, config, portable, as the checks below read them.
    platform::Folders expected;
  };
  // Absolute XDG data and config homes, later placed under the test's folder, with no pictures
  // variable.
  const platform::Environment xdg{"/home", "/xdg-data", "/xdg-config", ""};
  // A sibling share/cantovar beside the program's folder makes an installed layout, even over a
  // portable-looking bin. A share folder of another name leaves the program's folder as the
  // shipped one. Portable needs both TLConfig.ini and data/ in the program's folder, with config
  // being that folder itself. Unset or relative XDG variables fall back to home's .local/share and
  // .config.
  const Case cases[] = {
      {"installed", {"bin/", "share/cantovar/"}, "/bin", xdg,
       {"/share/cantovar", "/xdg-data/cantovar", "/xdg-config/cantovar", false}},
      {"installed, XDG unset", {"bin/", "share/cantovar/"}, "/bin", {"/home", "", "", ""},
       {"/share/cantovar", "/home/.local/share/cantovar", "/home/.config/cantovar", false}},
      {"installed, XDG relative", {"bin/", "share/cantovar/"}, "/bin", {"/home", "data", "config", ""},
       {"/share/cantovar", "/home/.local/share/cantovar", "/home/.config/cantovar", false}},
      {"installed beside a portable-looking folder", {"bin/TLConfig.ini", "bin/data/", "share/cantovar/"},
       "/bin", xdg, {"/share/cantovar", "/xdg-data/cantovar", "/xdg-config/cantovar", false}},
      {"another program's share folder", {"bin/", "share/other/"}, "/bin", xdg,
       {"/bin", "/xdg-data/cantovar", "/xdg-config/cantovar", false}},
      {"portable", {"run/TLConfig.ini", "run/data/"}, "/run", xdg, {"/run", "/run/data", "/run", true}},
      {"run folder without settings", {"run/data/"}, "/run", xdg,
       {"/run", "/xdg-data/cantovar", "/xdg-config/cantovar", false}},
      {"run folder without data", {"run/TLConfig.ini"}, "/run", xdg,
       {"/run", "/xdg-data/cantovar", "/xdg-config/cantovar", false}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.layout);
    // A new temporary folder per case keeps one layout from leaking into the next.
    TemporaryFolder folder;
    const std::string& root = folder.Path();
    for (std::string made : c.made) {
      // For "bin/" the parent path is ".../bin" itself, because the trailing slash leaves an empty
      // file name, so the folder gets made. For "bin/TLConfig.ini" only "bin" is made and the file
      // is written on the next line.
      fs::create_directories(fs::path(root + "/" + made).parent_path());
      if (made.back() != '/') folder.Write(made, "");
    }
    const platform::Environment& e = c.environment;
    // Every environment path is rebased under the test's folder the same way as the expectations,
    // and the pictures home is passed empty.
    platform::Folders found = platform::FindFolders(root + c.program, "cantovar",
                                                    {Under(root, e.home), Under(root, e.dataHome), Under(root, e.configHome), ""});
    EXPECT_EQ(found.shipped, Under(root, c.expected.shipped));
    EXPECT_EQ(found.data, Under(root, c.expected.data));
    EXPECT_EQ(found.config, Under(root, c.expected.config));
    EXPECT_EQ(found.portable, c.expected.portable);
  }
}

// Cases run through the order in the test's name: a portable data folder, then an absolute
// pictures variable, then user-dirs.dirs, then home's Pictures. Every non-portable result gets the
// program's name appended.
TEST(PicturesFolder, PortableDataFolderElseXdgPicturesFolderElseUserDirsElseHomePictures) {
  struct Case {
    const char* layout;
    bool portable;
    std::string picturesHome, configHome;  // the variables; "/..." lies under the test's folder
    const char* userDirsAt;                // where user-dirs.dirs is written, under the test's folder; "" none
    std::string userDirs;                  // "@" stands for the test's folder
    std::string expected;                  // under the test's folder
  };
  // A desktop line comes before the pictures line, so the reader must pick XDG_PICTURES_DIR out of
  // other entries. Here $HOME expands to the environment's home, R + "/home", giving R +
  // "/home/Bilder".
  const std::string homeForm = "# written by xdg-user-dirs-update\nXDG_DESKTOP_DIR=\"$HOME/Desktop\"\n"
                         "XDG_PICTURES_DIR=\"$HOME/Bilder\"\n";
  // A relative pictures variable is ignored and the file read instead. With XDG_CONFIG_HOME set,
  // only its user-dirs.dirs counts. The last matching line wins and escaped quotes are unescaped.
  // A missing file, a comment, a cut line, a relative or unquoted value, a variable other than
  // $HOME, or binary bytes all fall back to home's Pictures.
  const Case cases[] = {
      {"portable", true, "/pictures", "", "/home/.config/user-dirs.dirs", homeForm, "/run/data"},
      {"variable set", false, "/pictures", "", "/home/.config/user-dirs.dirs", homeForm, "/pictures/cantovar"},
      {"file, $HOME form", false, "", "", "/home/.config/user-dirs.dirs", homeForm, "/home/Bilder/cantovar"},
      {"file, absolute form", false, "", "", "/home/.config/user-dirs.dirs", "  XDG_PICTURES_DIR=\"@/shots\"\n",
       "/shots/cantovar"},
      {"file in XDG_CONFIG_HOME", false, "", "/xdg-config", "/xdg-config/user-dirs.dirs", homeForm,
       "/home/Bilder/cantovar"},
      {"file under ~/.config ignored with XDG_CONFIG_HOME set", false, "", "/xdg-config",
       "/home/.config/user-dirs.dirs", homeForm, "/home/Pictures/cantovar"},
      {"variable relative, file read", false, "pictures", "", "/home/.config/user-dirs.dirs", homeForm,
       "/home/Bilder/cantovar"},
      {"the last line counts", false, "", "", "/home/.config/user-dirs.dirs",
       "XDG_PICTURES_DIR=\"@/first\"\nXDG_PICTURES_DIR=\"$HOME/Last\"\n", "/home/Last/cantovar"},
      {"escaped quote", false, "", "", "/home/.config/user-dirs.dirs", "XDG_PICTURES_DIR=\"$HOME/my \\\"shots\\\"\"\n",
       "/home/my \"shots\"/cantovar"},
      {"file missing", false, "", "", "", "", "/home/Pictures/cantovar"},
      {"commented out", false, "", "", "/home/.config/user-dirs.dirs", "# XDG_PICTURES_DIR=\"/shots\"\n",
       "/home/Pictures/cantovar"},
      {"cut before the closing quote", false, "", "", "/home/.config/user-dirs.dirs", "XDG_PICTURES_DIR=\"$HOME/Bil",
       "/home/Pictures/cantovar"},
      {"relative path", false, "", "", "/home/.config/user-dirs.dirs", "XDG_PICTURES_DIR=\"Bilder\"\n",
       "/home/Pictures/cantovar"},
      {"unquoted", false, "", "", "/home/.config/user-dirs.dirs", "XDG_PICTURES_DIR=/shots\n", "/home/Pictures/cantovar"},
      {"another variable", false, "", "", "/home/.config/user-dirs.dirs", "XDG_PICTURES_DIR=\"$USER/x\"\n",
       "/home/Pictures/cantovar"},
      {"binary junk", false, "", "", "/home/.config/user-dirs.dirs", std::string("\0\xff\n\x01XDG", 7),
       "/home/Pictures/cantovar"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.layout);
    TemporaryFolder folder;
    const std::string& root = folder.Path();
    // An empty userDirsAt writes no file, for the missing-file case.
    if (*c.userDirsAt) {
      fs::create_directories(fs::path(root + c.userDirsAt).parent_path());
      std::string text = c.userDirs;
      // Each "@" is replaced in turn until none is left; for example "@/shots" becomes R +
      // "/shots".
      for (size_t at; (at = text.find('@')) != std::string::npos;) text.replace(at, 1, root);
      // The leading "/" is dropped because Write takes a path relative to the test's folder.
      folder.Write(std::string(c.userDirsAt).substr(1), text);
    }
    // The non-portable folders do not lie under the test's folder while every expectation does, so
    // in those cases the result cannot come from these folders.
    platform::Folders folders =
        c.portable ? platform::PortableFolders(root + "/run")
                   : platform::Folders{"/share/cantovar", "/xdg-data/cantovar", "/xdg-config/cantovar", false};
    // Home is always R + "/home" and the data home is empty. The config and pictures homes are
    // rebased only when absolute, so "pictures" reaches PicturesFolder as a relative value.
    platform::Environment environment{root + "/home", "", Under(root, c.configHome), Under(root, c.picturesHome)};
    EXPECT_EQ(platform::PicturesFolder(folders, "cantovar", environment), root + c.expected);
  }
}

// HOME unset, empty or relative: the home folder is the password database's; without one, the
// folders that need it are missing, never made relative to the current folder.
TEST(FindFolders, WithoutAnAbsoluteHomeThePasswordDatabaseHomeElseTheFoldersAreMissing) {
  const char* saved = std::getenv("HOME");
  // A copy is kept because the string getenv returns may not survive the setenv calls below.
  std::string savedHome = saved ? saved : "";
  // The expected home is the password database's entry for the current user; the assert stops the
  // test when there is none.
  passwd* entry = getpwuid(getuid());
  ASSERT_NE(entry, nullptr);
  // The cases are empty, relative and unset; the cast lets the braced list deduce const char*.
  for (const char* home : {"", "relative/home", static_cast<const char*>(nullptr)}) {
    if (home)
      setenv("HOME", home, 1);
    else
      unsetenv("HOME");
    EXPECT_EQ(platform::ProcessEnvironment().home, entry->pw_dir) << (home ? home : "unset");
  }
  // If HOME was unset before, nothing needs restoring, since the last pass of the loop left it
  // unset.
  if (saved) setenv("HOME", savedHome.c_str(), 1);

  TemporaryFolder folder;
  const std::string root = folder.Path();
  fs::create_directories(root + "/bin");
  fs::create_directories(root + "/share/cantovar");
  // Without a home and without XDG variables, data and config come back empty rather than relative
  // to the current folder.
  platform::Folders found = platform::FindFolders(root + "/bin", "cantovar", {"", "", "", ""});
  EXPECT_EQ(found.data, "");
  EXPECT_EQ(found.config, "");
  // Absolute XDG variables are enough on their own without a home.
  found = platform::FindFolders(root + "/bin", "cantovar", {"", "/data", "/config", ""});
  EXPECT_EQ(found.data, "/data/cantovar");
  EXPECT_EQ(found.config, "/config/cantovar");
  // With no home and no pictures variable there is no pictures folder; a pictures variable alone
  // gives one.
  EXPECT_EQ(platform::PicturesFolder(found, "cantovar", {"", "/data", "/config", ""}), "");
  EXPECT_EQ(platform::PicturesFolder(found, "cantovar", {"", "/data", "/config", "/shots"}), "/shots/cantovar");
  // With an empty second argument, the $HOME form yields nothing.
  EXPECT_EQ(platform::UserDirsPictures("XDG_PICTURES_DIR=\"$HOME/Bilder\"\n", ""), "");
}

TEST(FindFolders, TheProgramFolderHoldsTheRunningProgram) {
  // The program's folder is the one holding the running test binary, CoreTest.
  EXPECT_TRUE(fs::exists(platform::ProgramFolder() + "/CoreTest"));
}

// The program's folders set to a shipped folder and a user's folder (not made yet) of a fresh
// folder; the current folder again at the end.
class FoldersTest : public testing::Test {
 protected:
  // Only shipped/data is made; the user's folders are left for the code under test to create on
  // the first save.
  FoldersTest() {
    fs::create_directories(shipped + "/data");
    // The fields are shipped, data, config, then portable set to false.
    TLSetFolders({shipped, user + "/data", user + "/config", false});
    // The section "Game" is selected, so GetLong and Save work on the [Game] lines the files show.
    TLConfig->SetSection("Game");
  }
  // Portable folders at "." are restored for the tests that follow.
  ~FoldersTest() override { TLSetFolders(platform::PortableFolders(".")); }

  // This is declared before shipped and user because members initialise in declaration order and
  // both of those read folder.Path().
  TemporaryFolder folder;
  const std::string shipped = folder.Path() + "/share", user = folder.Path() + "/user";
};

TEST_F(FoldersTest, SettingsAreReadFromTheShippedFileUntilTheFirstSaveMakesTheUsersFromIt) {
  // The shipped file is written after the folders are set and is still seen by the next read.
  folder.Write("share/TLConfig.ini", "[Game]\na=1\nb=2\n");
  EXPECT_EQ(TLConfig->GetLong("b", 0), 2);

  // The save writes the user's file as a copy of the shipped one with b changed, creating
  // user/config on the way.
  TLConfig->Save("b", 3);
  EXPECT_EQ(ReadFile(user + "/config/TLConfig.ini"), "[Game]\na=1\nb=3\n");
  EXPECT_EQ(ReadFile(shipped + "/TLConfig.ini"), "[Game]\na=1\nb=2\n");
  EXPECT_EQ(TLConfig->GetLong("b", 0), 3);

  // From now on the user's file alone is read.
  folder.Write("share/TLConfig.ini", "[Game]\nc=4\n");
  // After the first save, c from the rewritten shipped file is not seen and the default 0 comes
  // back.
  EXPECT_EQ(TLConfig->GetLong("c", 0), 0);
}

TEST_F(FoldersTest, WithoutAShippedFileTheFirstSaveStartsAnEmptyOne) {
  TLConfig->Save("a", 1);
  // Even with nothing shipped, the file starts with the current section's header.
  EXPECT_EQ(ReadFile(user + "/config/TLConfig.ini"), "[Game]\na=1\n");
  EXPECT_FALSE(fs::exists(shipped + "/TLConfig.ini"));
}

TEST_F(FoldersTest, DataFilesAreTheUsersWhenThereElseTheShippedOnes) {
  // The user's data path is given whether or not the file exists.
  EXPECT_EQ(TLUserDataFile("x.txt"), user + "/data/x.txt");
  // With no user copy, the shipped path is returned even though that file does not exist either.
  EXPECT_EQ(TLFindDataFile("x.txt"), shipped + "/data/x.txt");
  fs::create_directories(user + "/data");
  folder.Write("user/data/x.txt", "");
  EXPECT_EQ(TLFindDataFile("x.txt"), user + "/data/x.txt");
  // Shipped files sit directly under the shipped folder, not under its data folder.
  EXPECT_EQ(TLShippedFile("images/lock.tga"), shipped + "/images/lock.tga");
  // A name from "/" stays in the folder.
  EXPECT_EQ(TLUserDataFile("/etc/x.txt"), user + "/data/etc/x.txt");
  EXPECT_EQ(TLFindDataFile("/etc/x.txt"), shipped + "/data/etc/x.txt");
}

// A replayed run writes into a folder of its own and reads from it first: the user's own files
// stay as they were.
TEST_F(FoldersTest, WritesIntoAnotherFolderLeaveTheUsersOwnFilesAlone) {
  fs::create_directories(user + "/data");
  fs::create_directories(user + "/config");
  folder.Write("user/data/saved.txt", "own");
  folder.Write("user/config/TLConfig.ini", "[Game]\na=1\n");
  const std::string replay = folder.Path() + "/replay";
  // From here on, user data and settings are written into replay, while reads try replay first and
  // then the usual folders.
  TLWriteInto(replay);
  // Written data files go straight into replay, with no "data" part.
  EXPECT_EQ(TLUserDataFile("saved.txt"), replay + "/saved.txt");
  EXPECT_EQ(TLFindDataFile("saved.txt"), user + "/data/saved.txt");
  EXPECT_EQ(TLFindDataFile("level1.txt"), shipped + "/data/level1.txt");
  // A false result goes with a successful write here, and the replay folder did not exist
  // beforehand.
  EXPECT_FALSE(TLWriteFile(TLUserDataFile("saved.txt"), "replayed"));
  EXPECT_EQ(TLFindDataFile("saved.txt"), replay + "/saved.txt");
  EXPECT_EQ(ReadFile(user + "/data/saved.txt"), "own");
  // Pictures go into the replay folder too.
  EXPECT_EQ(TLPicturesFolder(), replay);

  // Until something is saved, settings are still read from the user's file.
  EXPECT_EQ(TLSettingsFile(), user + "/config/TLConfig.ini");
  EXPECT_EQ(TLConfig->GetLong("a", 0), 1);
  TLConfig->Save("b", 2);
  // The saved file lies directly in replay and holds the user's settings plus b.
  EXPECT_EQ(ReadFile(replay + "/TLConfig.ini"), "[Game]\na=1\nb=2\n");
  EXPECT_EQ(ReadFile(user + "/config/TLConfig.ini"), "[Game]\na=1\n");
  EXPECT_EQ(TLSettingsFile(), replay + "/TLConfig.ini");

  // An empty folder ends the redirection, so the replay's files are no longer read.
  TLWriteInto("");
  EXPECT_EQ(TLFindDataFile("saved.txt"), user + "/data/saved.txt");
  EXPECT_EQ(TLConfig->GetLong("b", 0), 0);
}

TEST_F(FoldersTest, TheDescriptionNamesEachFolder) {
  EXPECT_EQ(TLDescribeFolders(), "Shipped files: " + shipped + "\nYour files: " + user + "/data\nYour settings: " + user +
                                     "/config/TLConfig.ini\n");
  // In the portable layout, data lives in shipped/data and settings in shipped/TLConfig.ini.
  TLSetFolders(platform::PortableFolders(shipped));
  EXPECT_EQ(TLDescribeFolders(), "Shipped files: " + shipped + " (a portable folder: your files are kept in it)\nYour files: " +
                                     shipped + "/data\nYour settings: " + shipped + "/TLConfig.ini\n");
}

TEST(CurrentFolders, UntilAProgramNamesItsFoldersTheCurrentFolderServes) {
  // Without a fixture, the paths are relative to the current folder: data files go under "data/"
  // and shipped files sit bare.
  EXPECT_EQ(TLFindDataFile("current.txt"), "data/current.txt");
  EXPECT_EQ(TLUserDataFile("save.txt"), "data/save.txt");
  EXPECT_EQ(TLShippedFile("images/lock.tga"), "images/lock.tga");
}

}  // namespace
