// SPDX-FileCopyrightText: 2026 The Tessaloom and Cantovar authors
// SPDX-License-Identifier: Zlib
// Where a program finds the files it ships and where its user's files go.
//
// A program runs in one of two ways:
// - from a folder of its own (the build's run folder, or a copy of it), its shipped files beside
//   it. When that folder holds a TLConfig.ini and a data/ folder that the user may both write,
//   the folder is portable: the user's files and settings are kept in it as well. When it does
//   not, the user's files go to the folders below.
// - installed under a prefix, as <prefix>/bin/<program>: the shipped files are in
//   <prefix>/share/<name>, the user's files in $XDG_DATA_HOME/<name> (~/.local/share/<name>
//   when the variable is unset, empty or not an absolute path) and the user's settings in
//   $XDG_CONFIG_HOME/<name> (~/.config/<name>).
// The home folder ~ is $HOME when it holds an absolute path, else the one the password database
// gives the user; without either, the folders that need it cannot be found and are "".
#pragma once
#include <string>

namespace platform {

struct Folders {
  std::string shipped;  // the files that come with the program, read only: data/, images/, TLConfig.ini
  std::string data;     // the user's data: what the program saves, and files that replace shipped data/ ones
  std::string config;   // the folder of the user's TLConfig.ini
  bool portable = false;
};

// What the folders depend on in the environment.
struct Environment {
  std::string home;                  // the home folder (see above); "" when there is none
  std::string dataHome, configHome;  // XDG_DATA_HOME, XDG_CONFIG_HOME; "" when unset
  std::string picturesHome;          // XDG_PICTURES_DIR; "" when unset
};
Environment ProcessEnvironment();

// A portable folder: the program's files and its user's, all in folder.
Folders PortableFolders(const std::string& folder);

// The folders of the program that runs from programFolder and whose folders are named name
// (lower case, for example "cantovar").
Folders FindFolders(const std::string& programFolder, const std::string& name, const Environment& environment);

// Where the user's pictures of the program named name go: the data folder of a portable run,
// else name under the user's pictures folder. That is $XDG_PICTURES_DIR when it holds an absolute
// path; else the one named by the user-dirs.dirs file that xdg-user-dirs writes in the config
// home ($XDG_CONFIG_HOME, ~/.config); else ~/Pictures. "" when none of them can be found (no
// home folder).
std::string PicturesFolder(const Folders& folders, const std::string& name, const Environment& environment);

// The pictures folder a user-dirs.dirs file's text names, home standing for $HOME:
// XDG_PICTURES_DIR="$HOME/Pictures" or ="/an/absolute/path", the last such line counting. "" when
// it names none, or only in a form xdg-user-dirs does not write, or only under $HOME while home is
// "".
std::string UserDirsPictures(const std::string& text, const std::string& home);

// The folder that holds the running program's file (links resolved).
std::string ProgramFolder();

// userFile when it exists, else shippedFile.
std::string FileToRead(const std::string& userFile, const std::string& shippedFile);

}  // namespace platform
