// SPDX-FileCopyrightText: 2026 The Tessaloom and Cantovar authors
// SPDX-License-Identifier: Zlib
#include "platform/files/files.h"

#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <filesystem>

namespace platform {
namespace {

namespace fs = std::filesystem;

// An errno value as a std::error_code that compares equal to the matching std::errc.
std::error_code Error(int number) { return {number, std::generic_category()}; }

// Writes every byte, through interruptions and partial writes; the error of the write that failed.
std::error_code WriteAll(int descriptor, const std::string& bytes) {
  const char* at = bytes.data();
  size_t left = bytes.size();
  // A write may take fewer bytes than asked, for example on a nearly full disk, so the loop moves
  // past what was taken and writes the rest; EINTR means a signal came before any byte, and the
  // write is simply retried.
  while (left > 0) {
    ssize_t written = write(descriptor, at, left);
    if (written < 0) {
      if (errno == EINTR) continue;
      return Error(errno);
    }
    at += written;
    left -= static_cast<size_t>(written);
  }
  return {};
}

std::error_code MakeFolderOf(const fs::path& file) {
  std::error_code error;
  // create_directories makes each missing folder on the way and sets no error when they already
  // exist; a bare file name has no parent, so nothing is made.
  if (file.has_parent_path()) fs::create_directories(file.parent_path(), error);
  return error;
}

// Flushes the folder's list of names to the disk, so that a new name survives a power cut.
void SyncFolderOf(const fs::path& file) {
  // A bare name lives in the current folder. Failures to open or flush are ignored, because the
  // file itself is already written.
  std::string folder = file.has_parent_path() ? file.parent_path().string() : ".";
  int descriptor = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (descriptor < 0) return;
  fsync(descriptor);
  close(descriptor);
}

// A name no other writer of this folder picks at the same time: the process, a count and the
// clock, hidden with a leading dot.
fs::path TemporaryName(const fs::path& target) {
  // The counter is shared by all threads, so two writes in one process within the same tick still
  // get different names; the tick count is cut to at most ten digits to keep names short.
  static std::atomic<unsigned> count{0};
  auto ticks = std::chrono::steady_clock::now().time_since_epoch().count();
  std::string unique = std::to_string(getpid()) + "-" + std::to_string(count++) + "-" +
                       std::to_string(static_cast<unsigned long long>(ticks) % 1000000007ull);
  // For example, target "cfg/a.ini" gives "cfg/.a.ini.1234-0-567.tmp", in the same folder, so a
  // later rename does not cross file systems.
  return target.parent_path() / ("." + target.filename().string() + "." + unique + ".tmp");
}

// Writes bytes to a new file beside target, flushed to the disk, with target's permissions when it
// exists: the file's name, or "" with *error (nothing left behind).
fs::path WriteBeside(const fs::path& target, const std::string& bytes, std::error_code* error) {
  // The assignment stores the folder error, and the function returns when it is set.
  if ((*error = MakeFolderOf(target))) return {};
  struct stat old;
  // A missing target leaves the new file at 0666 less the umask.
  bool keepMode = stat(target.c_str(), &old) == 0;
  fs::path temporary;
  int descriptor = -1;
  // With O_EXCL, a name that is taken fails with EEXIST and another name is tried, up to 100
  // times; any other error ends the search, and its errno is reported.
  for (int attempt = 0; descriptor < 0 && attempt < 100; ++attempt) {
    temporary = TemporaryName(target);
    descriptor = open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (descriptor < 0 && errno != EEXIST) break;
  }
  if (descriptor < 0) {
    *error = Error(errno);
    return {};
  }
  *error = WriteAll(descriptor, bytes);
  // 07777 keeps the permission, setuid, setgid and sticky bits and drops the file-type bits of
  // st_mode; fchmod is needed because open's mode is cut by the umask.
  if (!*error && keepMode && fchmod(descriptor, old.st_mode & 07777) != 0) *error = Error(errno);
  // The flush comes before any rename, so the new name never points at data that is not yet on the
  // disk.
  if (!*error && fsync(descriptor) != 0) *error = Error(errno);
  // close runs even after an earlier failure; its own error is reported only if nothing failed
  // before it.
  if (close(descriptor) != 0 && !*error) *error = Error(errno);
  if (!*error) return temporary;
  unlink(temporary.c_str());
  return {};
}

// Gives the file at from the name to, unless a file has it: EEXIST then.
int RenameWithoutReplacing(const fs::path& from, const fs::path& to) {
  // RENAME_NOREPLACE makes the check and the rename one step, failing with EEXIST when to exists.
  // EINVAL or ENOSYS mean the kernel or file system lacks it, and only then is the link fallback
  // taken.
  if (renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return 0;
  if (errno != EINVAL && errno != ENOSYS) return errno;
  // A file system that cannot rename without replacing: a second link fails the same way.
  if (link(from.c_str(), to.c_str()) != 0) return errno;
  // Both names now lead to the file; removing from leaves only the one at to.
  unlink(from.c_str());
  return 0;
}

}  // namespace

std::string WriteTarget(const std::string& path) {
  fs::path target = path;
  // At most 40 links are followed, so a loop of links ends. A relative link is read against the
  // link's own folder: "/a/cfg" leading to "../b/cfg" gives "/a/../b/cfg". A name that is missing
  // or is not a link stops the walk and is returned as it is.
  for (int hops = 0; hops < 40; ++hops) {
    std::error_code error;
    if (!fs::is_symlink(fs::symlink_status(target, error))) break;
    fs::path next = fs::read_symlink(target, error);
    if (error) break;
    target = next.is_absolute() ? next : target.parent_path() / next;
  }
  return target.string();
}

std::error_code WriteFileWhole(const std::string& path, const std::string& bytes) {
  fs::path target = WriteTarget(path);
  std::error_code error;
  // The new file is made beside the resolved target, so the rename below replaces the target in
  // one step on the same file system.
  fs::path temporary = WriteBeside(target, bytes, &error);
  if (error) return error;
  if (rename(temporary.c_str(), target.c_str()) != 0) {
    error = Error(errno);
    unlink(temporary.c_str());
    return error;
  }
  // Records the new name in the folder on the disk.
  SyncFolderOf(target);
  return {};
}

std::string DatedName(const std::string& folder, const std::string& prefix, std::time_t when, const std::string& extension) {
  char stamp[32];
  std::tm local{};
  localtime_r(&when, &local);
  // The leading space separates prefix and date; with a four-digit year the stamp needs 21 of the
  // 32 bytes, the ending zero included.
  std::strftime(stamp, sizeof stamp, " %Y-%m-%d %H-%M-%S", &local);
  return (fs::path(folder) / (prefix + stamp + extension)).string();
}

std::string NumberedName(const std::string& path, int n) {
  if (n <= 1) return path;
  fs::path file = path;
  // Only the last extension is kept apart: "logs/a.tar.gz" with n = 2 gives "logs/a.tar (2).gz".
  std::string name = file.stem().string() + " (" + std::to_string(n) + ")" + file.extension().string();
  return file.has_parent_path() ? (file.parent_path() / name).string() : name;
}

std::error_code WriteNewFile(const std::string& path, const std::string& bytes, std::string* written) {
  std::error_code error;
  fs::path temporary = WriteBeside(path, bytes, &error);
  if (error) return error;
  int result = EEXIST;
  // The bytes are written once. Each name that is taken gives EEXIST and the next number is tried,
  // up to 10000; any other result stops the search.
  for (int n = 1; result == EEXIST && n <= 10000; ++n) {
    *written = NumberedName(path, n);
    result = RenameWithoutReplacing(temporary, *written);
  }
  // On failure the temporary file is removed and *written is emptied, so no name is reported as
  // taken.
  if (result != 0) {
    unlink(temporary.c_str());
    written->clear();
    return Error(result);
  }
  SyncFolderOf(path);
  return {};
}

// Closes without flushing to the disk; the file stays, holding what was written.
GrowingFile::~GrowingFile() {
  if (descriptor >= 0) close(descriptor);
}

std::error_code GrowingFile::Fail(int error) {
  failure = Error(error);
  return failure;
}

// Links are followed first, so the file at their end is emptied rather than a link replaced; an
// existing file keeps its permissions, because open's mode applies only when creating.
std::error_code GrowingFile::Create(const std::string& wanted) {
  path = WriteTarget(wanted);
  failure.clear();
  if ((failure = MakeFolderOf(path))) return failure;
  descriptor = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
  // made is set even when the file existed before, so Remove deletes that file too.
  made = descriptor >= 0;
  return made ? std::error_code() : Fail(errno);
}

std::error_code GrowingFile::CreateNew(const std::string& wanted) {
  failure.clear();
  if ((failure = MakeFolderOf(wanted))) return failure;
  for (int n = 1; descriptor < 0 && n <= 10000; ++n) {
    path = NumberedName(wanted, n);
    // O_EXCL takes a name only if no file has it; path keeps the first free one of path, "stem
    // (2).ext" and so on.
    descriptor = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (descriptor < 0 && errno != EEXIST) break;
  }
  made = descriptor >= 0;
  return made ? std::error_code() : Fail(errno);
}

std::error_code GrowingFile::Append(const std::string& bytes) {
  // A stored failure is returned again without writing; when no file is open the result is EBADF,
  // which is not stored.
  if (failure || descriptor < 0) return failure ? failure : Error(EBADF);
  if (std::error_code error = WriteAll(descriptor, bytes)) failure = error;
  return failure;
}

std::error_code GrowingFile::Finish(const std::string& last) {
  std::error_code error = Append(last);
  // Nothing was open, so there is nothing to flush or close.
  if (descriptor < 0) return error;
  if (!error && fsync(descriptor) != 0) error = Error(errno);
  // close is tried even after a failed write, and descriptor becomes -1, so neither the destructor
  // nor Remove closes it again.
  if (close(descriptor) != 0 && !error) error = Error(errno);
  descriptor = -1;
  if (!error) SyncFolderOf(path);
  return error;
}

void GrowingFile::Remove() {
  if (descriptor >= 0) close(descriptor);
  descriptor = -1;
  // Only a file that this object's Create or CreateNew opened is removed; made is cleared, so a
  // second call removes nothing.
  if (made) unlink(path.c_str());
  made = false;
}

std::string MakeTemporaryFolder(const std::string& prefix, std::error_code* error) {
  const char* variable = std::getenv("TMPDIR");
  // A TMPDIR that is unset or not absolute falls back to /tmp.
  std::string base = variable && variable[0] == '/' ? variable : "/tmp";
  std::string pattern = base + "/" + prefix + "XXXXXX";
  // mkdtemp replaces the six X characters in pattern's own buffer and makes the folder with mode
  // 0700, so pattern then holds the folder's name.
  if (mkdtemp(pattern.data())) return pattern;
  *error = Error(errno);
  return "";
}

}  // namespace platform
