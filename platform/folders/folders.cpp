// SPDX-FileCopyrightText: 2026 The Tessaloom and Cantovar authors
// SPDX-License-Identifier: Zlib
#include "platform/folders/folders.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

namespace platform {
namespace {

namespace fs = std::filesystem;

std::string Variable(const char* name) {
  const char* value = std::getenv(name);
  return value ? value : "";
}

// Whether the user may write there (judged with the process's effective rights).
bool Writable(const fs::path& path) { return eaccess(path.c_str(), W_OK) == 0; }

// An XDG base folder: the variable when it holds an absolute path, else its default under the
// home folder; "" when there is no home folder.
fs::path BaseFolder(const std::string& variable, const std::string& home, const char* underHome) {
  if (fs::path(variable).is_absolute()) return variable;
  return home.empty() ? fs::path() : fs::path(home) / underHome;
}

// HOME when it holds an absolute path, else the home folder the password database gives the user.
std::string HomeFolder() {
  std::string home = Variable("HOME");
  if (fs::path(home).is_absolute()) return home;
  long size = sysconf(_SC_GETPW_R_SIZE_MAX);
  std::string buffer(size > 0 ? static_cast<size_t>(size) : 16384, '\0');
  passwd entry{}, *found = nullptr;
  if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) != 0 || !found || !found->pw_dir)
    return "";
  return fs::path(found->pw_dir).is_absolute() ? found->pw_dir : "";
}

// The text of a file of settings, "" when it cannot be read; files larger than any such file are
// not read at all.
std::string ReadSmallFile(const fs::path& path) {
  std::error_code error;
  auto size = fs::file_size(path, error);
  if (error || size > 65536) return "";
  std::ifstream file(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(file), {});
}

// The text of a double-quoted shell word, whose start has been taken off: up to the closing quote,
// each backslash keeping the character after it. "" without a closing quote.
std::string ShellQuoted(const std::string& rest) {
  std::string value;
  for (size_t i = 0; i < rest.size(); ++i) {
    if (rest[i] == '"') return value;
    if (rest[i] == '\\' && i + 1 < rest.size()) ++i;
    value += rest[i];
  }
  return "";
}

}  // namespace

Environment ProcessEnvironment() {
  return {HomeFolder(), Variable("XDG_DATA_HOME"), Variable("XDG_CONFIG_HOME"), Variable("XDG_PICTURES_DIR")};
}

Folders PortableFolders(const std::string& folder) { return {folder, (fs::path(folder) / "data").string(), folder, true}; }

Folders FindFolders(const std::string& programFolder, const std::string& name, const Environment& environment) {
  std::error_code error;
  fs::path program(programFolder);
  fs::path share = program.parent_path() / "share" / name;
  bool installed = fs::is_directory(share, error);
  if (!installed && Writable(program / "TLConfig.ini") && fs::is_directory(program / "data", error) &&
      Writable(program / "data"))
    return PortableFolders(programFolder);
  fs::path data = BaseFolder(environment.dataHome, environment.home, ".local/share");
  fs::path config = BaseFolder(environment.configHome, environment.home, ".config");
  return {installed ? fs::weakly_canonical(share, error).string() : programFolder,
          data.empty() ? "" : (data / name).string(), config.empty() ? "" : (config / name).string(), false};
}

std::string PicturesFolder(const Folders& folders, const std::string& name, const Environment& environment) {
  if (folders.portable) return folders.data;
  std::string pictures = environment.picturesHome;
  if (!fs::path(pictures).is_absolute()) {
    fs::path config = BaseFolder(environment.configHome, environment.home, ".config");
    pictures = config.empty() ? "" : UserDirsPictures(ReadSmallFile(config / "user-dirs.dirs"), environment.home);
  }
  fs::path folder = BaseFolder(pictures, environment.home, "Pictures");
  return folder.empty() ? "" : (folder / name).string();
}

std::string UserDirsPictures(const std::string& text, const std::string& home) {
  const std::string key = "XDG_PICTURES_DIR=\"";
  std::string found;
  std::istringstream lines(text);
  for (std::string line; std::getline(lines, line);) {
    size_t start = line.find_first_not_of(" \t");
    if (start == std::string::npos || line.compare(start, key.size(), key) != 0) continue;
    std::string value = ShellQuoted(line.substr(start + key.size()));
    if (value == "$HOME" || value.rfind("$HOME/", 0) == 0) {
      if (!home.empty()) found = home + value.substr(5);
    } else if (fs::path(value).is_absolute())
      found = value;
  }
  return found;
}

std::string ProgramFolder() {
  std::error_code error;
  return fs::read_symlink("/proc/self/exe", error).parent_path().string();
}

std::string FileToRead(const std::string& userFile, const std::string& shippedFile) {
  std::error_code error;
  return fs::exists(userFile, error) ? userFile : shippedFile;
}

}  // namespace platform
