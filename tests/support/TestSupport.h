// SPDX-FileCopyrightText: 2026 The Tessaloom and Cantovar authors
// SPDX-License-Identifier: Zlib
// Helpers shared by the tests: capturing the debug output and standing in for the report dialog.
#pragma once
#include <string>
#include <vector>

// Captures what is written to the debug output (standard error) while it lives.
class DebugCapture {
 public:
  DebugCapture();
  ~DebugCapture();
  DebugCapture(const DebugCapture&) = delete;
  DebugCapture& operator=(const DebugCapture&) = delete;
  // Everything written since the capture began.
  std::string Text();

 private:
  int savedDescriptor;
  std::string path;
};

// Records every report that reaches the dialog and answers it; counts beeps. Clears the
// mass-ignore flags when made and when destroyed.
class ReportRecorder {
 public:
  struct Report {
    std::string condition, message, file;
    int line, level;
  };

  explicit ReportRecorder(int answer = 3);
  ~ReportRecorder();
  ReportRecorder(const ReportRecorder&) = delete;
  ReportRecorder& operator=(const ReportRecorder&) = delete;

  std::vector<Report> reports;
  std::vector<int> beeps;  // the level of each beep
  int answer;
};

// A fresh empty folder under the system's temporary folder, removed with everything in it.
class TemporaryFolder {
 public:
  TemporaryFolder();
  ~TemporaryFolder();
  const std::string& Path() const { return path; }
  // Writes text into a file of the folder and returns the file's path.
  std::string Write(const std::string& name, const std::string& text) const;

 private:
  std::string path;
};

// A full disk for this process while it lives: no file may grow beyond bytes (a write that would
// fails with EFBIG, after writing what fits, instead of the signal that would end the process).
class FileSizeLimit {
 public:
  explicit FileSizeLimit(unsigned long long bytes);
  ~FileSizeLimit();
  FileSizeLimit(const FileSizeLimit&) = delete;
  FileSizeLimit& operator=(const FileSizeLimit&) = delete;

 private:
  unsigned long long savedSoft;
  void (*savedHandler)(int);
};

// Reads a whole file ("" when it is missing).
std::string ReadFile(const std::string& path);

// Makes the given folder the current one while it lives.
class CurrentFolder {
 public:
  explicit CurrentFolder(const std::string& folder);
  ~CurrentFolder();

 private:
  std::string saved;
};
