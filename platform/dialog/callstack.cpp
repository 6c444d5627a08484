// SPDX-FileCopyrightText: 2026 The Tessaloom and Cantovar authors
// SPDX-License-Identifier: Zlib
// The call stack: the return addresses from the C library's backtrace, named from the symbol
// tables and the debug information of the modules loaded in this process.
#include <cxxabi.h>
#include <elfutils/libdwfl.h>
#include <execinfo.h>
#include <unistd.h>

#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/dialog/dialog.h"

namespace platform {

namespace {

std::string Demangle(const char* name) {
  int status = 0;
  char* demangled = abi::__cxa_demangle(name, nullptr, nullptr, &status);
  std::string text = status == 0 && demangled ? demangled : name;
  std::free(demangled);
  return text;
}

std::string Hex(std::uint64_t value) {
  char text[32];
  std::snprintf(text, sizeof text, "0x%" PRIx64, value);
  return text;
}

// The modules mapped into this process, read on demand while it lives.
class ProcessModules {
 public:
  ProcessModules() : dwfl(dwfl_begin(&callbacks)) {
    if (dwfl && (dwfl_linux_proc_report(dwfl, getpid()) != 0 || dwfl_report_end(dwfl, nullptr, nullptr) != 0)) {
      dwfl_end(dwfl);
      dwfl = nullptr;
    }
  }
  ~ProcessModules() { dwfl_end(dwfl); }
  ProcessModules(const ProcessModules&) = delete;
  ProcessModules& operator=(const ProcessModules&) = delete;

  // "function+0x1f at file:line [module+0x4a1f]"; the module offset is what addr2line takes.
  std::string Describe(Dwarf_Addr address) const {
    Dwfl_Module* module = dwfl ? dwfl_addrmodule(dwfl, address) : nullptr;
    if (!module) return "?? [" + Hex(address) + "]";
    Dwarf_Addr base = 0;
    const char* path = dwfl_module_info(module, nullptr, &base, nullptr, nullptr, nullptr, nullptr, nullptr);
    GElf_Off offset = 0;
    GElf_Sym symbol;
    const char* name = dwfl_module_addrinfo(module, address, &offset, &symbol, nullptr, nullptr, nullptr);
    std::string row = name ? Demangle(name) + "+" + Hex(offset) : "??";
    int line = 0;
    const char* file = nullptr;
    if (Dwfl_Line* source = dwfl_module_getsrc(module, address))
      file = dwfl_lineinfo(source, nullptr, &line, nullptr, nullptr, nullptr);
    if (file) row += " at " + std::string(file) + ":" + std::to_string(line);
    const char* slash = path ? std::strrchr(path, '/') : nullptr;
    return row + " [" + (slash ? slash + 1 : path ? path : "?") + "+" + Hex(address - base) + "]";
  }

 private:
  static inline char* debugInfoPath = nullptr;
  static inline const Dwfl_Callbacks callbacks = {dwfl_linux_proc_find_elf, dwfl_standard_find_debuginfo,
                                                  nullptr, &debugInfoPath};
  Dwfl* dwfl;
};

}  // namespace

std::vector<std::string> CallStack() {
  void* frames[64];
  int count = backtrace(frames, 64);
  ProcessModules modules;
  std::vector<std::string> rows;
  // Frame 0 is this function. The others are return addresses: one byte back is in the call.
  for (int i = 1; i < count; ++i) rows.push_back(modules.Describe(reinterpret_cast<Dwarf_Addr>(frames[i]) - 1));
  return rows;
}

}  // namespace platform
