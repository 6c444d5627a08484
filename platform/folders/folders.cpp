#include "platform/folders/folders.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>

namespace platform {
namespace {

namespace fs = std::filesystem;

std::string Variable(const char* name) {
  const char* value = std::getenv(name);
  return value ? value : "";
}

// Whether the user may write there (judged with the process's effective rights).
bool Writable(const fs::path& path) { return eaccess(path.c_str(), W_OK) == 0; }

// An XDG base folder: the variable when it holds an absolute path, else its default under HOME.
fs::path BaseFolder(const std::string& variable, const std::string& home, const char* underHome) {
  if (fs::path(variable).is_absolute()) return variable;
  return fs::path(home) / underHome;
}

}  // namespace

Environment ProcessEnvironment() {
  return {Variable("HOME"), Variable("XDG_DATA_HOME"), Variable("XDG_CONFIG_HOME"), Variable("XDG_PICTURES_DIR")};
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
  return {installed ? fs::weakly_canonical(share, error).string() : programFolder,
          (BaseFolder(environment.dataHome, environment.home, ".local/share") / name).string(),
          (BaseFolder(environment.configHome, environment.home, ".config") / name).string(), false};
}

std::string PicturesFolder(const Folders& folders, const std::string& name, const Environment& environment) {
  if (folders.portable) return folders.data;
  return (BaseFolder(environment.picturesHome, environment.home, "Pictures") / name).string();
}

std::string ProgramFolder() {
  std::error_code error;
  return fs::read_symlink("/proc/self/exe", error).parent_path().string();
}

std::string FileToRead(const std::string& userFile, const std::string& shippedFile) {
  std::error_code error;
  return fs::exists(userFile, error) ? userFile : shippedFile;
}

std::error_code PrepareUserFile(const std::string& userFile, const std::string& shippedFile) {
  std::error_code error;
  fs::path user(userFile);
  if (fs::exists(user, error) || userFile == shippedFile) return {};
  if (user.has_parent_path()) fs::create_directories(user.parent_path(), error);
  if (!error && fs::exists(shippedFile, error)) fs::copy_file(shippedFile, user, error);
  return error;
}

}  // namespace platform
