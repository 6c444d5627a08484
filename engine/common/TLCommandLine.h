// SPDX-FileCopyrightText: 2026 The Tessaloom and Cantovar authors
// SPDX-License-Identifier: Zlib
// What every program answers on its command line before it does anything else: -h or --help
// prints the program's help on standard output and --version its name and version (status 0);
// --verbose asks for the debug output (platform/debug/debug.h, which looks for it itself); an
// option the program does not take, an option without its value, or more arguments than the
// program takes, are refused with one line on standard error (status 2). "--" ends the options:
// what follows it are arguments, as "-" is.
#pragma once
#include <cstdio>
#include <map>
#include <string>
#include <vector>

// An option a program takes besides those every program takes: its name ("--record") and whether
// a value follows it.
struct TLOPTION {
  const char* name;
  bool takesValue;
};

struct TLPROGRAM {
  const char* name;  // as --version and the refusals print it
  const char* version;
  std::string help;  // printed by -h and --help
  std::vector<TLOPTION> options;
  int mostArguments = 0;  // arguments that are not options nor their values; -1 for any number
};

// The status the program ends with at once, or TLGoOn; the program's arguments, in order, without
// the options and their values; the options given, each with its value ("" for one that takes
// none; the last one given when an option comes twice): line.values.contains("--server"),
// line.values.at("--port").
inline constexpr int TLGoOn = -1;
struct TLCOMMANDLINE {
  int status = TLGoOn;
  std::vector<std::string> arguments;
  std::map<std::string, std::string> values;
};

inline TLCOMMANDLINE TLReadCommandLine(int argc, char** argv, const TLPROGRAM& program) {
  auto refuse = [&](const std::string& why) {
    std::fprintf(stderr, "%s: %s (%s --help tells what it takes)\n", program.name, why.c_str(), program.name);
    return TLCOMMANDLINE{2, {}, {}};
  };
  TLCOMMANDLINE line;
  bool optionsEnded = false;
  for (int i = 1; i < argc; ++i) {
    std::string argument = argv[i];
    if (optionsEnded || argument == "-" || argument.empty() || argument[0] != '-') {
      line.arguments.push_back(argument);
    } else if (argument == "--") {
      optionsEnded = true;
    } else if (argument == "-h" || argument == "--help") {
      std::fputs(program.help.c_str(), stdout);
      return {0, {}, {}};
    } else if (argument == "--version") {
      std::printf("%s %s\n", program.name, program.version);
      return {0, {}, {}};
    } else if (argument != "--verbose") {
      const TLOPTION* known = nullptr;
      for (const TLOPTION& option : program.options)
        if (argument == option.name) known = &option;
      if (!known) return refuse("unknown option " + argument);
      if (known->takesValue && ++i >= argc) return refuse(argument + " needs a value");
      line.values[argument] = known->takesValue ? argv[i] : "";
    }
  }
  if (program.mostArguments >= 0 && line.arguments.size() > static_cast<size_t>(program.mostArguments))
    return refuse("unexpected argument " + line.arguments[static_cast<size_t>(program.mostArguments)]);
  return line;
}
