// SPDX-FileCopyrightText: 2026 The Tessaloom and Cantovar authors
// SPDX-License-Identifier: Zlib
// The configuration store over arbitrary files: the input is "section\0key\0value\0file" (a
// missing section is "Game", a missing key or value a null text). The file becomes TLConfig.ini,
// then the value is saved under the key in the section. Beyond the sanitizers' checks it stops when a value the file can hold does not read
// back as saved, when the save changed any other key, or when a text the file cannot hold
// (a line break, say) was written instead of refused with a report.
#include <stdlib.h>
#include <unistd.h>

#include <cctype>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/config/TLConfig.h"
#include "engine/report/TLReportTesting.h"
#include "platform/profile/profile.h"

namespace {

constexpr const char* file = "./TLConfig.ini";
int reports = 0;

void Require(bool condition) {
  if (!condition) __builtin_trap();
}

int Count(const TLREPORT&) {
  ++reports;
  return 3;  // Continue
}

void Silent(int) {}

std::string ReadAll() {
  std::ifstream in(file, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

std::string Lower(std::string_view text) {
  std::string lower(text);
  for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return lower;
}

std::string_view Trim(std::string_view text) {
  size_t first = text.find_first_not_of(" \t\r");
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(" \t\r") - first + 1);
}

// Every value the file gives, by lowered section and key name: the sections are those its lines
// could open, the keys those each section lists.
std::map<std::pair<std::string, std::string>, std::string> Values(const std::string& text) {
  std::vector<std::string> sections = {""};
  for (size_t start = 0; start < text.size();) {
    size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    std::string_view line(text.data() + start, end - start);
    size_t open = line.find('['), close = line.find(']');
    if (open != std::string_view::npos && close != std::string_view::npos && open < close)
      sections.emplace_back(Trim(line.substr(open + 1, close - open - 1)));
    start = end + 1;
  }
  std::map<std::pair<std::string, std::string>, std::string> values;
  static std::vector<char> buffer(1 << 20);
  for (const std::string& section : sections) {
    if (section.find('\0') != std::string::npos) continue;
    platform::GetProfileString(section.c_str(), nullptr, "", buffer.data(), buffer.size(), file);
    std::vector<std::string> keys;
    for (const char* key = buffer.data(); *key; key += std::strlen(key) + 1) keys.emplace_back(key);
    for (const std::string& key : keys) {
      platform::GetProfileString(section.c_str(), key.c_str(), "", buffer.data(), buffer.size(), file);
      values.emplace(std::make_pair(Lower(section), Lower(key)), buffer.data());
    }
  }
  return values;
}

// The parts of the input split at zeros: three texts (nullptr when missing) and the file.
struct Input {
  const char* texts[3] = {};
  std::string file;
};

Input Split(std::string& bytes) {
  Input input;
  size_t start = 0;
  for (const char*& text : input.texts) {
    size_t zero = bytes.find('\0', start);
    if (zero == std::string::npos) return input;
    text = bytes.c_str() + start;
    start = zero + 1;
  }
  input.file = bytes.substr(start);
  return input;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  char folder[] = "/tmp/config-fuzz-XXXXXX";
  if (!mkdtemp(folder) || chdir(folder) != 0) __builtin_trap();
  TLReportSetDialogAnswer(Count);
  TLReportSetBeep(Silent);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string bytes(reinterpret_cast<const char*>(data), size);
  Input input = Split(bytes);
  auto [section, key, value] = input.texts;
  if (!section) section = "Game";
  std::ofstream(file, std::ios::binary | std::ios::trunc) << input.file;
  auto before = Values(input.file);

  reports = 0;
  TLConfig->SetSection(section);
  TLConfig->Save(key, value);
  std::string after = ReadAll();
  std::string kept = std::string(section).substr(0, 259);  // what the store keeps of a section name
  if (!key || !platform::CanHoldSection(kept.c_str()) || !platform::CanHoldKey(key) ||
      (value && (!platform::CanHoldValue(value) || std::strlen(value) > 1023))) {
    Require(reports == 1);  // refused, and said so
    Require(after == input.file);
    return 0;
  }
  Require(reports == 0);
  auto now = Values(after);
  auto saved = std::make_pair(Lower(kept), Lower(key));
  Require(value ? now.count(saved) == 1 && now[saved] == value : now.count(saved) == 0);
  before.erase(saved);
  now.erase(saved);
  for (const auto& [name, text] : before) Require(now.count(name) == 1 && now[name] == text);
  return 0;
}
