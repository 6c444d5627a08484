// SPDX-FileCopyrightText: 2026 The Tessaloom and Cantovar authors
// SPDX-License-Identifier: Zlib
// Writing the user's files so that nothing is lost or cut short.
//
// A file written at once (settings, a saved game, a picture) goes first to a new file with a
// unique name beside its target, is flushed to the disk, then takes the target's place in one
// step: a reader sees the old file or the new one, never a part of either, and after a failure
// the old file is still whole. A file that grows as the program runs (an input journal, a trace)
// takes each piece in one write, so that a killed program leaves it cut between two pieces.
#pragma once
#include <ctime>
#include <string>
#include <system_error>

namespace platform {

// Where a write of path lands: the file a symbolic link leads to (through every link), else path.
std::string WriteTarget(const std::string& path);

// Replaces the file at path (the file its links lead to) by bytes, making its folder when
// missing, keeping an old file's permissions (a new file gets the usual ones, 0666 less the
// umask). On any failure the file is left as it was, nothing else is left behind, and the error
// says why.
std::error_code WriteFileWhole(const std::string& path, const std::string& bytes);

// The file in folder named prefix and the local date and time of when, then extension:
// "folder/screenshot 2026-12-13 22-50-07.png".
std::string DatedName(const std::string& folder, const std::string& prefix, std::time_t when, const std::string& extension);

// The n-th name for a new file at path: path itself for 1, then "stem (2).ext", "stem (3).ext"...
std::string NumberedName(const std::string& path, int n);

// Writes bytes to a new file: path, or the first of its numbered names that does not exist yet,
// as WriteFileWhole does, never over another file. *written is the name taken.
std::error_code WriteNewFile(const std::string& path, const std::string& bytes, std::string* written);

// A file that grows piece by piece. Each Append is one write: a piece is in the file whole or
// (killed program, full disk) cut at its end, never mixed with another. After a failure the file
// takes nothing more and every call gives that error again.
class GrowingFile {
 public:
  GrowingFile() = default;
  GrowingFile(const GrowingFile&) = delete;
  GrowingFile& operator=(const GrowingFile&) = delete;
  ~GrowingFile();  // closes the file as it is

  // Makes the file at path, emptied when it exists (its links followed, its permissions kept).
  std::error_code Create(const std::string& path);
  // Makes a new file: path or the first of its numbered names that does not exist yet.
  std::error_code CreateNew(const std::string& path);
  std::error_code Append(const std::string& bytes);
  // Appends the last piece, flushes the file to the disk and closes it.
  std::error_code Finish(const std::string& last);
  // Closes the file this object made and removes it: what it holds is of no use.
  void Remove();
  bool IsOpen() const { return descriptor >= 0; }
  const std::string& Path() const { return path; }

 private:
  std::error_code Fail(int error);

  int descriptor = -1;
  bool made = false;  // the file at path was made by this object
  std::string path;
  std::error_code failure;
};

// Makes a new folder, named prefix followed by six random characters, in the system's temporary
// folder ($TMPDIR, else /tmp); "" with the error when it cannot be made.
std::string MakeTemporaryFolder(const std::string& prefix, std::error_code* error);

}  // namespace platform
