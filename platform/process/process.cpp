// SPDX-FileCopyrightText: 2026 The Tessaloom and Cantovar authors
// SPDX-License-Identifier: Zlib
#include "platform/process/process.h"

#include <cerrno>
#include <cstring>
#include <unistd.h>

namespace platform {

// path itself becomes argv[0], followed by the arguments and a terminating null. execv returns
// only on failure, so reaching the return always means errno describes why.
std::string RunInstead(const std::string& path, const std::vector<std::string>& arguments) {
  std::vector<char*> argv;
  argv.push_back(const_cast<char*>(path.c_str()));
  for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);
  execv(path.c_str(), argv.data());
  return std::strerror(errno);
}

}  // namespace platform
