#include "game/world/TextFile.h"

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "engine/report/TLReport.h"

namespace {

const std::string noField;

}  // namespace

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

bool WriteTextFile(const std::string& path, const std::string& text) {
  // The text goes to a file beside the target first, so a failed write never leaves it cut short.
  std::string temporary = path + ".tmp";
  std::ofstream file(temporary, std::ios::binary | std::ios::trunc);
  file.write(text.data(), static_cast<std::streamsize>(text.size()));
  file.close();
  bool written = !file.fail();
  std::error_code error;
  if (written) std::filesystem::rename(temporary, path, error);
  if (!written || error) {
    std::filesystem::remove(temporary, error);
    TL_REPORT(1, "!written", "[Cantovar] The file could not be written; the old one is kept");
    return false;
  }
  return true;
}

bool FileExists(const std::string& path) {
  std::error_code error;
  if (std::filesystem::is_directory(path, error)) return false;
  return std::ifstream(path).is_open();
}

int FieldTable::Split(const std::string& text) {
  for (std::vector<std::string>& cells : lines) cells.clear();
  int line = 1, field = 1;
  size_t start = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    if (c != ';' && c != '\n') continue;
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
