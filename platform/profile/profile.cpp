// SPDX-FileCopyrightText: 2026 The Tessaloom and Cantovar authors
// SPDX-License-Identifier: Zlib
#include "platform/profile/profile.h"

#include "platform/files/files.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace platform {
namespace {

struct Entry {
  std::string key;
  std::string value;
  std::size_t line;  // index into the file's lines
};

struct Section {
  std::string name;
  std::size_t header;  // line of the "[name]" header
  std::vector<Entry> entries;
};

struct IniFile {
  std::vector<std::string> lines;
  std::vector<Section> sections;
};

std::string_view Trim(std::string_view text) {
  const char* blanks = " \t\r";
  std::size_t first = text.find_first_not_of(blanks);
  if (first == std::string_view::npos) return {};
  std::size_t last = text.find_last_not_of(blanks);
  return text.substr(first, last - first + 1);
}

std::string_view Unquote(std::string_view value) {
  if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
      value.back() == value.front())
    return value.substr(1, value.size() - 2);
  return value;
}

bool SameName(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) ==
                  std::tolower(static_cast<unsigned char>(y));
         });
}

IniFile Load(const char* file) {
  IniFile ini;
  std::ifstream in(file, std::ios::binary);
  std::string line;
  while (std::getline(in, line)) {
    // Names and values are texts that end at a zero: what follows one on its line is not read,
    // so that a name holding a zero cannot end a list of names early.
    line.erase(std::min(line.find('\0'), line.size()));
    if (!line.empty() && line.back() == '\r') line.pop_back();
    ini.lines.push_back(line);
  }
  for (std::size_t i = 0; i < ini.lines.size(); ++i) {
    std::string_view text = Trim(ini.lines[i]);
    if (text.empty() || text.front() == ';') continue;
    if (text.front() == '[' && text.find(']') != std::string_view::npos) {
      std::string_view name = text.substr(1);
      name = Trim(name.substr(0, name.find(']')));
      ini.sections.push_back({std::string(name), i, {}});
      continue;
    }
    if (ini.sections.empty()) continue;  // keys before any section belong to none
    std::size_t equals = text.find('=');
    std::string_view key = Trim(text.substr(0, equals));
    if (key.empty()) continue;  // a nameless key would end the key list early
    std::string_view value =
        equals == std::string_view::npos ? std::string_view{} : Unquote(Trim(text.substr(equals + 1)));
    ini.sections.back().entries.push_back({std::string(key), std::string(value), i});
  }
  return ini;
}

Section* FindSection(IniFile& ini, const char* section) {
  if (!section) return nullptr;
  for (Section& s : ini.sections)
    if (SameName(s.name, section)) return &s;
  return nullptr;
}

Entry* FindEntry(Section& section, const char* key) {
  for (Entry& e : section.entries)
    if (SameName(e.key, key)) return &e;
  return nullptr;
}

std::size_t CopyCut(std::string_view text, char* buffer, std::size_t size) {
  if (size == 0) return 0;
  std::size_t length = std::min(text.size(), size - 1);
  std::memcpy(buffer, text.data(), length);
  buffer[length] = '\0';
  return length;
}

std::size_t CopyKeyList(const Section* section, char* buffer, std::size_t size) {
  if (size < 2) {
    if (size == 1) buffer[0] = '\0';
    return 0;
  }
  std::size_t used = 0;
  if (section) {
    for (const Entry& e : section->entries) {
      if (used + e.key.size() + 2 > size) {  // the name, its zero and the list's closing zero
        std::size_t room = size - 2 - used;
        std::memcpy(buffer + used, e.key.data(), room);
        buffer[size - 2] = buffer[size - 1] = '\0';
        return size - 2;
      }
      std::memcpy(buffer + used, e.key.data(), e.key.size());
      used += e.key.size();
      buffer[used++] = '\0';
    }
  }
  buffer[used] = '\0';
  return used;
}

// The line of a key: a value that would lose blanks at its ends or a pair of quotes on the way back
// is written in quotes, which the read takes off.
std::string EntryLine(const char* key, const char* value) {
  std::string_view text(value);
  if (Unquote(Trim(text)) != text) return std::string(key) + "=\"" + value + "\"";
  return std::string(key) + "=" + value;
}

// Deletes every line of key in the section, the later ones first so that line numbers hold.
void DeleteEntries(IniFile& ini, const Section& section, const char* key) {
  for (auto entry = section.entries.rbegin(); entry != section.entries.rend(); ++entry)
    if (SameName(entry->key, key)) ini.lines.erase(ini.lines.begin() + static_cast<std::ptrdiff_t>(entry->line));
}

// The file's lines, one line break after each.
std::string Text(const IniFile& ini) {
  std::string text;
  for (const std::string& l : ini.lines) text += l + '\n';
  return text;
}

}  // namespace

std::size_t GetProfileString(const char* section, const char* key, const char* defaultValue,
                             char* buffer, std::size_t size, const char* file) {
  IniFile ini = Load(file);
  Section* found = FindSection(ini, section);
  if (!key) return CopyKeyList(found, buffer, size);
  Entry* entry = found ? FindEntry(*found, key) : nullptr;
  return CopyCut(entry ? std::string_view(entry->value) : std::string_view(defaultValue ? defaultValue : ""),
                 buffer, size);
}

int GetProfileInt(const char* section, const char* key, int defaultValue, const char* file) {
  IniFile ini = Load(file);
  Section* found = FindSection(ini, section);
  Entry* entry = found && key ? FindEntry(*found, key) : nullptr;
  if (!entry || entry->value.empty()) return defaultValue;
  return static_cast<int>(std::strtol(entry->value.c_str(), nullptr, 10));
}

bool CanHoldSection(const char* section) {
  return section && !std::strpbrk(section, "]\n\r") && Trim(section).size() == std::strlen(section);
}

bool CanHoldKey(const char* key) {
  return key && *key && *key != ';' && *key != '[' && !std::strpbrk(key, "=\n\r") &&
         Trim(key).size() == std::strlen(key);
}

bool CanHoldValue(const char* value) { return value && !std::strpbrk(value, "\n\r"); }

std::error_code WriteProfileString(const char* section, const char* key, const char* value, const char* file,
                                   const char* baseFile) {
  if (!CanHoldSection(section) || !CanHoldKey(key) || (value && !CanHoldValue(value)))
    return std::make_error_code(std::errc::invalid_argument);
  std::error_code error;
  bool exists = std::filesystem::exists(file, error);
  IniFile ini = Load(exists || !baseFile ? file : baseFile);
  Section* found = FindSection(ini, section);
  if (!value) {
    if (!found || !FindEntry(*found, key)) return {};
    DeleteEntries(ini, *found, key);
  } else if (!found) {
    ini.lines.push_back("[" + std::string(section) + "]");
    ini.lines.push_back(EntryLine(key, value));
  } else if (Entry* entry = FindEntry(*found, key)) {
    ini.lines[entry->line] = EntryLine(key, value);
  } else {
    std::size_t last = found->entries.empty() ? found->header : found->entries.back().line;
    ini.lines.insert(ini.lines.begin() + static_cast<std::ptrdiff_t>(last + 1), EntryLine(key, value));
  }
  return WriteFileWhole(file, Text(ini));
}

}  // namespace platform
