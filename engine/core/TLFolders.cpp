// SPDX-FileCopyrightText: 2026 The Tessaloom and Cantovar authors
// SPDX-License-Identifier: Zlib
#include "engine/core/TLFolders.h"

#include <filesystem>

#include "engine/config/TLConfig.h"
#include "engine/core/TLJournal.h"
#include "engine/report/TLReport.h"
#include "platform/debug/debug.h"
#include "platform/files/files.h"

namespace {

platform::Folders folders = platform::PortableFolders(".");
std::string programName = "tessaloom";  // the name the folders were found under
std::string writeFolder;  // where the user's files are written instead, "" for their own folders

// The path of name in folder, also when name starts with "/", without "." steps: names in the
// current folder stay as they are.
std::string Join(const std::string& folder, const std::string& name) {
  return std::filesystem::path(folder + "/" + name).lexically_normal().string();
}

// The configuration files of the user's own folders: the user's when it exists, else the shipped one.
std::string OwnSettingsFile() {
  return platform::FileToRead(Join(folders.config, "TLConfig.ini"), TLShippedFile("TLConfig.ini"));
}

// Tells the configuration store and the report dialog which files to take.
void UseSettingsFiles() {
  std::string base = writeFolder.empty() ? TLShippedFile("TLConfig.ini") : OwnSettingsFile();
  std::string user = Join(writeFolder.empty() ? folders.config : writeFolder, "TLConfig.ini");
  TLConfigUseFiles(base.c_str(), user.c_str());
  TLReportUseConfigFiles(base.c_str(), user.c_str());
}

}  // namespace

bool TLUseFolders(const char* name) {
  programName = name;
  platform::Folders found = platform::FindFolders(platform::ProgramFolder(), name, platform::ProcessEnvironment());
  if (found.data.empty() || found.config.empty()) {
    platform::StandardError((programName +
                             ": no home folder for the player's files: HOME is not an absolute path and the password "
                             "database names none (set HOME, or XDG_DATA_HOME and XDG_CONFIG_HOME)\n")
                                .c_str());
    return false;
  }
  TLSetFolders(found);
  return true;
}

void TLSetFolders(const platform::Folders& chosen) {
  folders = chosen;
  writeFolder.clear();
  UseSettingsFiles();
}

void TLWriteInto(const std::string& folder) {
  writeFolder = folder;
  UseSettingsFiles();
}

std::string TLShippedFile(const std::string& path) { return Join(folders.shipped, path); }

std::string TLUserDataFile(const std::string& name) {
  return Join(writeFolder.empty() ? folders.data : writeFolder, name);
}

std::string TLFindDataFile(const std::string& name) {
  std::string own = platform::FileToRead(Join(folders.data, name), TLShippedFile("data/" + name));
  std::string found = writeFolder.empty() ? own : platform::FileToRead(TLUserDataFile(name), own);
  TLJournalDataFile(name, found);
  return found;
}

std::string TLSettingsFile() {
  std::string own = OwnSettingsFile();
  return writeFolder.empty() ? own : platform::FileToRead(Join(writeFolder, "TLConfig.ini"), own);
}

std::string TLPicturesFolder() {
  if (!writeFolder.empty()) return writeFolder;
  return platform::PicturesFolder(folders, programName, platform::ProcessEnvironment());
}

std::error_code TLWriteFile(const std::string& path, const std::string& bytes) {
  return platform::WriteFileWhole(path, bytes);
}

std::string TLDescribeFolders() {
  std::string portable = folders.portable ? " (a portable folder: your files are kept in it)" : "";
  return "Shipped files: " + folders.shipped + portable + "\nYour files: " + folders.data +
         "\nYour settings: " + Join(folders.config, "TLConfig.ini") + "\n";
}
