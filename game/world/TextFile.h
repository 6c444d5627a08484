// SPDX-FileCopyrightText: 2026 The Tessaloom and Cantovar authors
// SPDX-License-Identifier: Zlib
// The small text-file helpers of the level files and the menu tables: whole-file reads and safe
// writes, and the field table that splits a text at ";" and line breaks.
#pragma once
#include <string>
#include <system_error>
#include <vector>

// Lines 1..fieldTableLines of fields 1..fieldTableFields each (enough for a complete level with
// every table full); fields beyond are dropped.
constexpr int fieldTableLines = 10;
constexpr int fieldTableFields = 6699;

// The whole file ("" when it cannot be read). Line ends written as "\r\n" read as "\n", as a
// text-mode read does.
std::string ReadText(const std::string& path);
// Replaces the file by the text, making its folder when there is none (see TLWriteFile). The old
// file stays whole when the new one cannot be written; the error then says why.
std::error_code WriteTextFile(const std::string& path, const std::string& text);
// Why the file cannot be opened for reading; no error when it can.
std::error_code ReadError(const std::string& path);
// True when the path names a file that can be opened for reading.
bool FileExists(const std::string& path);

// A text split into cells. Each reader keeps its own table, so that reading one file never
// disturbs the split of another.
class FieldTable {
 public:
  // Splits the text at every ";" (next field) and line break (next line); text after the last
  // separator is dropped. Returns the number of line breaks plus 1.
  int Split(const std::string& text);
  // A cell; "" beyond what was stored.
  const std::string& Field(int line, int field) const;

 private:
  std::vector<std::string> lines[fieldTableLines + 1];
};
