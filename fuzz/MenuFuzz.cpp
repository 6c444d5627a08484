// SPDX-FileCopyrightText: 2026 The Tessaloom and Cantovar authors
// SPDX-License-Identifier: Zlib
// The key menus over arbitrary tables: the input is "table\0keys". The table becomes
// data/menu1.csv and is loaded as menu 1, which the keys then drive. Beyond the sanitizers' checks
// it stops when the menu's position leaves its table.
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <fstream>
#include <string>

#include "game/controls/Menus.h"

namespace {

void Require(bool condition) {
  if (!condition) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  char folder[] = "/tmp/menu-fuzz-XXXXXX";
  if (!mkdtemp(folder) || chdir(folder) != 0 || mkdir("data", 0700) != 0) __builtin_trap();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string bytes(reinterpret_cast<const char*>(data), size);
  size_t zero = bytes.find('\0');
  std::string table = bytes.substr(0, zero);
  std::string keys = zero == std::string::npos ? "" : bytes.substr(zero + 1);
  std::ofstream("data/menu1.csv", std::ios::binary | std::ios::trunc) << table;
  menus = {};
  LoadMenu(1);
  Require(menus.menuRows[1] <= menuRowCapacity);
  menus.currentMenu = 1;
  for (unsigned char key : keys) {
    int command = MoveThroughMenu(key);
    Require(menus.menuRow[1] >= 1 && menus.menuRow[1] <= menuRowCapacity);
    Require(menus.menuCol[1] >= 1 && menus.menuCol[1] < menuColumnCapacity);
    Require(command == 0 || (menus.menuRow[1] == 1 && menus.menuCol[1] == 1));
  }
  return 0;
}
