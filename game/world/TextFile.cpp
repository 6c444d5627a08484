// SPDX-FileCopyrightText: 2026 The Tessaloom and Cantovar authors
// SPDX-License-Identifier: Zlib
#include "game/world/TextFile.h"

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "engine/core/TLFolders.h"

namespace {

// A lasting empty string, so that Field can return a reference for a cell that was never stored.
const std::string noField;

std::error_code LastError() { return {errno, std::generic_category()}; }

}  // namespace

// Reads in binary so nothing is converted, then drops in place each \r directly before \n.
// "a\r\nb\r" becomes "a\nb\r", and a lone \r stays.
std::string ReadText(const std::string& path) {
  // A folder reads as an empty text, as a missing file does (the stream would throw on it).
  if (!FileExists(path)) return "";
  std::ifstream file(path, std::ios::binary);
  std::string text{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
  size_t kept = 0;
  for (size_t i = 0; i < text.size(); ++i)
    if (!(text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n')) text[kept++] = text[i];
  text.resize(kept);
  return text;
}

std::error_code WriteTextFile(const std::string& path, const std::string& text) { return TLWriteFile(path, text); }

// The error_code overload keeps is_directory from throwing; when the path's status cannot be read,
// control falls through to fopen, whose errno says why.
std::error_code ReadError(const std::string& path) {
  std::error_code error;
  if (std::filesystem::is_directory(path, error)) return std::make_error_code(std::errc::is_a_directory);
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (!file) return LastError();
  std::fclose(file);
  return {};
}

bool FileExists(const std::string& path) { return !ReadError(path); }

int FieldTable::Split(const std::string& text) {
  // The vectors are emptied rather than replaced, so the line vectors keep their capacity from
  // split to split.
  for (std::vector<std::string>& cells : lines) cells.clear();
  int line = 1, field = 1;
  size_t start = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    if (c != ';' && c != '\n') continue;
    // Past the limits the counting goes on, but nothing is stored.
    if (line <= fieldTableLines && field <= fieldTableFields) {
      std::vector<std::string>& cells = lines[line];
      if (cells.size() < static_cast<size_t>(field)) cells.resize(field);
      cells[field - 1].assign(text, start, i - start);
    }
    start = i + 1;
    if (c == ';') {
      if (field <= fieldTableFields) ++field;
    } else {
      field = 1;
      if (line < INT32_MAX) ++line;
    }
  }
  return line;
}

const std::string& FieldTable::Field(int line, int field) const {
  if (line < 1 || line > fieldTableLines || field < 1) return noField;
  const std::vector<std::string>& cells = lines[line];
  return static_cast<size_t>(field) <= cells.size() ? cells[field - 1] : noField;
}
