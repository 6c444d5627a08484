// SPDX-FileCopyrightText: 2026 The Tessaloom and Cantovar authors
// SPDX-License-Identifier: Zlib
#include "engine/core/TLFolders.h"

#include <filesystem>

#include "engine/config/TLConfig.h"
#include "engine/report/TLReport.h"

namespace {

platform::Folders folders = platform::PortableFolders(".");
std::string programName = "tessaloom";  // the name the folders were found under

// The path of name in folder, also when name starts with "/", without "." steps: names in the
// current folder stay as they are.
std::string Join(const std::string& folder, const std::string& name) {
  return std::filesystem::path(folder + "/" + name).lexically_normal().string();
}

}  // namespace

void TLUseFolders(const char* name) {
  programName = name;
  TLSetFolders(platform::FindFolders(platform::ProgramFolder(), name, platform::ProcessEnvironment()));
}

void TLSetFolders(const platform::Folders& chosen) {
  folders = chosen;
  std::string shipped = TLShippedFile("TLConfig.ini"), user = Join(folders.config, "TLConfig.ini");
  TLConfigUseFiles(shipped.c_str(), user.c_str());
  TLReportUseConfigFiles(shipped.c_str(), user.c_str());
}

std::string TLShippedFile(const std::string& path) { return Join(folders.shipped, path); }

std::string TLUserDataFile(const std::string& name) { return Join(folders.data, name); }

std::string TLFindDataFile(const std::string& name) {
  return platform::FileToRead(TLUserDataFile(name), TLShippedFile("data/" + name));
}

std::string TLPicturesFolder() {
  return platform::PicturesFolder(folders, programName, platform::ProcessEnvironment());
}

std::string TLDescribeFolders() {
  std::string portable = folders.portable ? " (a portable folder: your files are kept in it)" : "";
  return "Shipped files: " + folders.shipped + portable + "\nYour files: " + folders.data +
         "\nYour settings: " + Join(folders.config, "TLConfig.ini") + "\n";
}
